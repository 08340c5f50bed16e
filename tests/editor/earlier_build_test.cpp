// The earlier build, ZemEdit: the behaviour in which it differs from ZemEdit32, through the real
// window built with its variant.
#include "files_testing.h"

#include "ZemFindDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <unistd.h>

using namespace zem;

// Runs the shared file tests' window as the earlier variant. Variant is the one switch: the tests
// drive the same form, prompts and helpers as the other file tests, so a differing result comes
// from the variant.
class Earlier : public FilesFixture {
protected:
    const TProgramVariant& Variant() override { return EarlierVariant(); }
    void TearDown() override {
        // The limits source is set through a free function rather than on the form, so it would
        // outlive the test that installed it. A null source clears it before the base fixture
        // tears down.
        SetPrintLimitsSource(nullptr);
        FilesFixture::TearDown();
    }
    std::pair<int, int> Selection() const { return {form->Memo->SelStart(), form->Memo->SelLength()}; }
};

TEST_F(Earlier, StatusLineHasNoPageNumbers) {
    // A limits source is in place here, so the wanted strings below lack page numbers even though
    // print limits can be had.
    SetPrintLimitsSource([] { return TPrintLimits{true, 0, 70, 0, 80, 1}; });
    struct Case {
        const char* name;
        bool modified;
        const char* form;  // tick
        // The text "abcd\r\nefghi" has 4 + 2 + 5 = 11 characters, CR LF counting as two, in 2
        // lines. Start 7 lies just after the "e" and gives "7/11:2". The last number is the count
        // of lines, not the caret's line, since start 0 shows 2 as well.
        int start, length;
        const char* file;
        const char* want;
    } cases[] = {
        {"DOS, modified, with a folder", true, "mnDosMerkit", 7, 0, "/teksti/a.txt", "* DOS   7/11:2  /teksti/"},
        {"HTML", false, "mnHTMLmerkit", 0, 0, "", "  HTML  0/11:2"},
        {"no form, a selection counts from its start", false, nullptr, 2, 5, "a.txt", "        2/11:2"},
    };
    form->Memo->SetText("abcd\r\nefghi");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->Memo->SetSelStart(c.start);
        // The length is set after the start. In the third case the selection covers 2 to 7 and the
        // status line must show 2, not the far end.
        form->Memo->SetSelLength(c.length);
        form->Memo->SetModified(c.modified);
        // Both ticks are set in each pass, so one left by the case before is cleared. The null
        // test comes first because a std::string must not be compared with a null pointer.
        for (const char* n : {"mnDosMerkit", "mnHTMLmerkit"}) Action(n)->setChecked(c.form && std::string(n) == c.form);
        form->FFileName = c.file;
        form->UpdateTitleAndStatus();
        EXPECT_EQ(StatusText(), c.want);
    }
}

TEST(EarlierRuler, OikeaLessVasenLessThree) {
    // Builds the wanted ruler on its own: n places between ">" and "<", with a "T" on each eighth.
    // For n = 18 the marks stand at 8 and 16; for n = -1 the loop does not run and the result is
    // "><".
    auto ruler = [](int n) {
        std::string r = ">";
        for (int i = 1; i <= n; ++i) r += i % 8 ? ' ' : 'T';
        return r + "<";
    };
    const int margin = EarlierVariant().rulerMargin;
    struct Case {
        // With one column, places is Oikea - Vasen - 3, so 0 and 80 give 77. Palstat 0 counts as
        // one column: 80 - 5 - 3 = 72. The last case gives 12 - 10 - 3 = -1, which must yield an
        // empty ruler and not a failure.
        int Vasen, Oikea, Palstat, places;
    } cases[] = {
        {0, 80, 1, 77},
        {5, 80, 0, 72},
        {0, 40, 2, 18},  // (40 - 0 - 3 - 2 + 1) div 2
        {0, 80, 3, 25},  // (80 - 0 - 3 - 3 + 1) div 3
        {10, 12, 1, -1},
    };
    for (const Case& c : cases) {
        TPrintLimits limits;
        limits.Vasen = c.Vasen;
        limits.Oikea = c.Oikea;
        limits.Palstat = c.Palstat;
        EXPECT_EQ(BuildRulerText(limits, nullptr, margin), ruler(c.places)) << c.Oikea << " " << c.Palstat;
    }
}

TEST_F(Earlier, F3FindsAgainAndFindIsAlwaysExact) {
    form->Memo->SetText("x Kissa kissa kissa");
    Key(Qt::Key_F, Qt::ControlModifier);
    platform::TFindDialog* dialog = form->FindDialog;
    dialog->FindEdit->setText(QStringLiteral("kissa"));
    dialog->MatchCaseBox->setChecked(false);  // ignored: "Kissa" is no match
    QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);
    // "Kissa" starts at 2 and the two exact words at 8 and 14. A search that ignored case would
    // stop at 2.
    EXPECT_EQ(Selection(), std::make_pair(8, 5));
    Key(Qt::Key_F3);
    EXPECT_EQ(Selection(), std::make_pair(14, 5));
    // With the caret back at the start, F3 must find 8 again: it searches onward from the caret
    // with the text last given to the dialog.
    form->Memo->SetSelStart(0);
    Key(Qt::Key_F3);
    EXPECT_EQ(Selection(), std::make_pair(8, 5));
    dialog->hide();
}

TEST_F(Earlier, ReplaceAllIsExactToo) {
    form->Memo->SetText("Kissa kissa");
    Key(Qt::Key_K, Qt::ControlModifier);
    platform::TFindDialog* dialog = form->ReplaceDialog;
    dialog->FindEdit->setText(QStringLiteral("kissa"));
    dialog->ReplaceEdit->setText(QStringLiteral("koira"));
    dialog->MatchCaseBox->setChecked(false);
    // Starting from 0 makes the search pass over "Kissa" first. If case were ignored, the result
    // would be "koira koira".
    form->Memo->SetSelStart(0);
    prompts.Box(IDOK);  // the closing "not found"
    QTest::mouseClick(dialog->ReplaceAllButton, Qt::LeftButton);
    EXPECT_EQ(form->Memo->Text(), "Kissa koira");
    dialog->hide();
}

TEST_F(Earlier, OnlyTheMainKeyboardsPlusAndMinusChangeTheFontSize) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int from, to;
    } cases[] = {
        {Qt::Key_Plus, Qt::ControlModifier, 11, 12},
        {Qt::Key_Equal, Qt::ControlModifier, 11, 12},
        {Qt::Key_Minus, Qt::ControlModifier, 11, 10},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 11, 11},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 11, 11},
    };
    for (const Case& c : cases) {
        // The size is put back to 11 for each case, so no result builds on the one before. The two
        // keypad cases differ from their pairs only in KeypadModifier and must leave 11 as it is.
        QFont f = form->Memo->font();
        f.setPointSize(c.from);
        form->Memo->setFont(f);
        Key(c.key, c.mods);
        EXPECT_EQ(form->Memo->font().pointSize(), c.to) << "key " << c.key << " mods " << int(c.mods);
    }
}

TEST_F(Earlier, NoChangeWatchOnActivation) {
    const std::string path = Path("a.txt");
    WriteBytes(path, "x\r\n");
    form->OpenFile(path);
    WriteBytes(path, "changed by another program\r\n");
    platform::Activate();
    // The file is first changed and then removed, with an activation after each. Neither may raise
    // a question or touch the text that was loaded.
    unlink(path.c_str());
    platform::Activate();
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(form->Memo->Text(), "x\r\n");
}

TEST_F(Earlier, ActivationKeepsTheWindowOnTheScreen) {
    form->move(3000, 2000);  // beyond the right and bottom edges of 1920 x 1080
    platform::Activate();
    // The window is pulled back until 2 pixels remain between it and the edge: a form 600 wide
    // would end up at x = 1920 - 600 - 2 = 1318.
    EXPECT_EQ(form->x(), 1920 - form->width() - 2);
    EXPECT_EQ(form->y(), 1080 - form->height() - 2);
}

TEST_F(Earlier, OpeningTestsTheExactNameNotAPattern) {
    WriteBytes(Path("xa.txt"), std::string(40000, 'a'));  // large: the full build would ask first
    // Taken as a pattern, "x?.txt" would match xa.txt and load its 40000 bytes. Taken as a name it
    // matches no file, so an empty document opens under it.
    form->OpenFile(Path("x?.txt"));
    EXPECT_TRUE(prompts.asked.empty());  // no large-file question, no read error
    EXPECT_EQ(TabCaption(0), "x?.txt");
    EXPECT_EQ(form->Memo->Text(), "");
}

TEST_F(Earlier, RecognitionKnowsOnlyDosAndHtmlAndAsksWithoutTheSample) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* question;  // nullptr: opened as it is, nothing asked
    } cases[] = {
        {"UTF-8 is plain text", "p\xC3\xA4iv\xC3\xA4\r\n", nullptr},
        {"a UTF-8 byte does not hide a later DOS one", "\xC3\xA4\r\nHyv\x84\x84\r\n",
         "Muutetaan muokkausta varten DOS-ääkköset ISO-ääkkösiksi\nja tallennuksessa takaisin DOS-ääkkösiksi"},
        {"RTF is plain text", "{\\rtf1 a\\'e4}\r\n", nullptr},
        {"HTML", "<p>a</p>\r\n",
         "Muutetaan muokkausta varten HTML-ääkköset ISO-ääkkösiksi\nja tallennuksessa takaisin HTML-ääkkösiksi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("t.txt");
        WriteBytes(path, c.bytes);
        // The list is emptied because the checks below look at its first entry and its size for
        // this case alone.
        prompts.asked.clear();
        if (c.question) prompts.Box(IDOK);  // converted for editing and back on saving
        form->OpenFile(path);
        if (c.question) {
            // An assertion, because the next line reads entry 0 and must not run on an empty list.
            ASSERT_EQ(prompts.asked.size(), 1u);
            EXPECT_EQ(prompts.asked[0].text, c.question);
        } else {
            EXPECT_TRUE(prompts.asked.empty());
        }
        // Saving must give back the first bytes in each case: a converted text is turned back to
        // its form, and a text that was not recognised passes through untouched.
        form->SaveFile(path);
        EXPECT_EQ(ReadBytes(path), c.bytes);
        form->SuljeMnClick();
    }
}

TEST_F(Earlier, RtfNamesAreLoadedAndSavedAsPlainText) {
    const std::string path = Path("a.rtf");
    WriteBytes(path, "{\\rtf1 \\'e4}\r\n");
    form->OpenFile(path);
    EXPECT_EQ(form->Memo->Text(), "{\\rtf1 \\'e4}\r\n");
    // The same kind of text, a letter above ASCII and braces, that an RTF save would write as
    // escapes. Here the bytes must reach the file as they are.
    form->Memo->SetText("\xE4ksy {x}\r\n");
    form->SaveFile(path);  // no RTF question, header or escapes
    EXPECT_EQ(ReadBytes(path), "\xE4ksy {x}\r\n");
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(Earlier, TabsBelowTheTextWithoutHints) {
    form->MnSarkainasteikko->setChecked(true);
    // setChecked emits toggled but not triggered; the direct call brings the panel in line with
    // the tick whichever of them the form listens to.
    form->UpdateRulerPanel();
    const int rulerTop = form->TabPanel->geometry().top(), textTop = form->Panel->geometry().top();
    const int tabsTop = form->Kielekkeet->geometry().top(), statusTop = form->StatusPanel->geometry().top();
    EXPECT_LT(rulerTop, textTop);
    // QRect::bottom() is top + height - 1, so the + 1 means that the tabs start on the very next
    // pixel row, with neither gap nor overlap.
    EXPECT_EQ(tabsTop, form->Panel->geometry().bottom() + 1);
    EXPECT_EQ(statusTop, form->Kielekkeet->geometry().bottom() + 1);
    EXPECT_TRUE(form->Kielekkeet->toolTip().isEmpty());
    EXPECT_TRUE(form->TabLb->toolTip().isEmpty());
}

TEST_F(Earlier, ManyTabsStayInOneRowWithScrollArrows) {
    form->resize(400, 300);
    for (int i = 0; i < 20; ++i) form->NewDocument();
    // Lets pending layout and show events run, since row count and button visibility are read
    // straight afterwards.
    QApplication::processEvents();
    EXPECT_EQ(form->Kielekkeet->RowCount(), 1);
    bool arrows = false;
    for (const QToolButton* a : form->Kielekkeet->findChildren<QToolButton*>()) arrows |= a->isVisible();
    EXPECT_TRUE(arrows);
}

TEST_F(Earlier, WordWrapOnAndOffDoesNotKeepTheCaret) {
    form->Memo->SetText("abc\r\ndef");
    for (bool wrap : {true, false}) {
        // The caret is set anew in each pass, just after the "d" (3 + 2 + 1 = 6). Left at 0 by the
        // first switch, it would prove nothing about the second.
        form->Memo->SetSelStart(6);
        form->MnTekstinkierratys->trigger();
        EXPECT_EQ(form->Memo->WordWrap(), wrap);
        EXPECT_EQ(form->Memo->SelStart(), 0);
        EXPECT_EQ(form->Memo->Text(), "abc\r\ndef");
    }
}
