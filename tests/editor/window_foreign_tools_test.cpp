// The text tools on a UTF-8 document with characters beyond Windows-1252: each keeps them
// whole and in place, through the real window and its keys.
#include "texttools_testing.h"

#include "ZemCodec.h"
#include "ZemFindDialog.h"
#include "ZemMemo.h"

#include <QLineEdit>
#include <QPushButton>

class WindowForeignTools : public TextToolsFixture {
protected:
    // A UTF-8 document: the text as UTF-8, its characters beyond Windows-1252 marked.
    void Utf8Document(const char* utf8) {
        const QString text = QString::fromUtf8(utf8);
        std::string bytes;
        zem::TForeign foreign;
        int replaced = 0;
        zem::platform::AppendAsDocumentBytes(bytes, &foreign, text, replaced);
        form->MnUTFMerkit->setChecked(true);
        form->Memo->SetText(bytes, foreign);
        form->UpdateTitleAndStatus();
    }
    std::string Shown() const {
        return form->Memo->TextRange(0, std::size_t(form->Memo->Length())).toUtf8().toStdString();
    }
};

TEST_F(WindowForeignTools, CaseChangesOnlyWindows1252Letters) {
    struct Case {
        int key;
        const char* text;
        const char* want;
    } cases[] = {
        // ó and Ó are no letters of the case table: they stay, as in any document.
        {Qt::Key_I, "Nuoli \xE2\x86\x92 ja \xC5\x82\xC3\xA4p\xC3\xA4\xC3\xB3",
         "NUOLI \xE2\x86\x92 JA \xC5\x82\xC3\x84P\xC3\x84\xC3\xB3"},
        {Qt::Key_P, "\xC5\x81\xC3\x84" "D\xC5\xB9 \xD0\x9F\xD0\xA0\xD0\x98 \xC3\x84\xE2\x80\x93",
         "\xC5\x81\xC3\xA4" "d\xC5\xB9 \xD0\x9F\xD0\xA0\xD0\x98 \xC3\xA4\xE2\x80\x93"},
        // A foreign letter begins the sentence: the letter after it stays small.
        {Qt::Key_N, "\xC5\x82\xC3\x84" "DZ ON. \xC4\x8D" "ESKY", "\xC5\x82\xC3\xA4" "dz on. \xC4\x8D" "esky"},
        // Quotes of a UTF-8 text are no DOS letters: ” stays ” (not ™), „ stays „.
        {Qt::Key_I, "\xE2\x80\x9Ekyl\xC3\xA4\xE2\x80\x9D", "\xE2\x80\x9EKYL\xC3\x84\xE2\x80\x9D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Utf8Document(c.text);
        SelectAll();
        Key(c.key, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(Shown(), c.want);
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Shown(), c.text);
    }
}

// The same rows as the same text with "a" for each ł: counted by bytes, ł would take two columns.
TEST_F(WindowForeignTools, WrapCountsAForeignCharacterAsOneColumn) {
    const auto wrapped = [&](const std::string& text, int key) {
        Utf8Document(text.c_str());
        SelectAll();
        Key(key, Qt::ControlModifier);
        return Shown();
    };
    const auto withL = [](std::string s) {
        for (std::size_t at = s.find('a'); at != std::string::npos; at = s.find('a', at + 2)) s.replace(at, 1, "\xC5\x82");
        return s;
    };
    Limits(0, 72, 0, 18);  // width 16
    const std::string plain = "aaaa aaaa aaaa aaaa aaaaaaaaaaaaaaaaaaaa";
    const std::string rows = wrapped(plain, Qt::Key_R);
    ASSERT_NE(rows.find("aaaa aaaa aaaa \r\n"), std::string::npos) << rows;
    EXPECT_EQ(wrapped(withL(plain), Qt::Key_R), withL(rows));
    EXPECT_EQ(wrapped(withL(rows), Qt::Key_Y), withL(wrapped(rows, Qt::Key_Y)));  // joined back
}

TEST_F(WindowForeignTools, LinesMoveWithTheirForeignCharacters) {
    Utf8Document("\xC5\xBC\r\na\xE2\x86\x92\r\n\xC5\x82\r\n");
    SelectAll();
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "a\xE2\x86\x92\r\n\xC5\x82\r\n\xC5\xBC\r\n");
    SelectAll();
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "\xC5\xBC\r\n\xC5\x82\r\na\xE2\x86\x92\r\n");
}

TEST_F(WindowForeignTools, FindMatchesOnlyTheMarkedCharacterAndReplaceKeepsMarks) {
    // Windows-1252 "Å‚" (C5 82) first, then a foreign ł with the same bytes.
    Utf8Document("\xC3\x85\xE2\x80\x9A \xC5\x82");
    Key(Qt::Key_F, Qt::ControlModifier);
    form->FindDialog->FindEdit->setText(QString::fromUtf8("\xC5\x82"));
    QTest::mouseClick(form->FindDialog->FindNextButton, Qt::LeftButton);
    EXPECT_EQ(form->Memo->SelStart(), 3);
    EXPECT_EQ(form->Memo->SelLength(), 2);
    form->FindDialog->close();

    Key(Qt::Key_K, Qt::ControlModifier);
    form->ReplaceDialog->FindEdit->setText(QString::fromUtf8("\xC5\x82"));
    form->ReplaceDialog->ReplaceEdit->setText(QString::fromUtf8("\xE2\x86\x92\xC5\xBC"));
    form->Memo->SetSelStart(0);
    prompts.Box(zem::IDOK);
    QTest::mouseClick(form->ReplaceDialog->ReplaceAllButton, Qt::LeftButton);
    EXPECT_EQ(Shown(), "\xC3\x85\xE2\x80\x9A \xE2\x86\x92\xC5\xBC");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "\xC3\x85\xE2\x80\x9A \xC5\x82");
}

TEST_F(WindowForeignTools, StatisticsCountAForeignCharacterOnce) {
    Utf8Document("\xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x86\x92 \xF0\x9F\x98\x80");
    prompts.Box(zem::IDOK);
    form->MnTilastoClick();
    EXPECT_NE(LastBoxText().find("merkkej\u00e4    8 kpl\n  sanoja       1 kpl"), std::string::npos) << LastBoxText();
}
