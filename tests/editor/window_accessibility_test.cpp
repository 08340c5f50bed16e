// The main window as a screen reader meets it: the text area named after its tab (also after a
// switch), the status line spelled out, and every text command told to the reader.
#include "AccessibleEvents.h"
#include "texttools_testing.h"

#include "ZemFindDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include <fstream>
#include <functional>

class WindowAccessibility : public TextToolsFixture {
protected:
    QString Name(QWidget* w) const { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }
    std::string StatusDescription() const {
        return QAccessible::queryAccessibleInterface(form->Status)->text(QAccessible::Description).toStdString();
    }
};

TEST_F(WindowAccessibility, TheTextAreaIsNamedAfterItsTabAndTheStatusLineInWords) {
    EXPECT_EQ(Name(form->Memo), QStringLiteral("~uusi.txt"));
    EXPECT_EQ(Name(form->Status), QStringLiteral("Tilarivi"));
    EXPECT_EQ(StatusDescription(), "ei muutoksia, sarake 0, sivun rivi 1, sivu 1, sivuja 1, rivi 1, rivejä 1, kohta 0, merkkejä 0");
    Type("ab");
    Key(Qt::Key_Return);
    Type("c");  // without print settings a page is one line
    EXPECT_EQ(StatusDescription(), "muokattu, sarake 1, sivun rivi 1, sivu 2, sivuja 2, rivi 2, rivejä 2, kohta 5, merkkejä 5");

    const std::string path = Path("kirje.txt");
    std::ofstream(path, std::ios::binary) << "Hei\r\n";
    form->OpenFile(path);
    ASSERT_EQ(form->Kielekkeet->count(), 2);
    EXPECT_EQ(Name(form->Memo), QStringLiteral("kirje.txt"));
    const std::string description = StatusDescription();
    EXPECT_EQ(description.substr(description.find(", kansio")), ", kansio " + zem::ExtractDir(path));
    // A tab switch puts the focus on a text area that carries the other document's name.
    Key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->Kielekkeet->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form->Memo);
    EXPECT_EQ(Name(form->Memo), QStringLiteral("~uusi.txt"));
    EXPECT_EQ(StatusDescription().substr(0, 9), "muokattu,");
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Name(form->Memo), QStringLiteral("kirje.txt"));
    EXPECT_EQ(QApplication::focusWidget(), form->Memo);
}

// Each text command is told as the change it made: a reader's copy of the text kept by the
// events alone equals the text afterwards.
TEST_F(WindowAccessibility, EveryTextCommandIsTold) {
    using zem::platform::TFindDialog;
    const auto replaceAll = [this] {
        Key(Qt::Key_K, Qt::ControlModifier);
        TFindDialog* dialog = form->ReplaceDialog;
        dialog->FindEdit->setText(QStringLiteral("b"));
        dialog->ReplaceEdit->setText(QString::fromUtf8("\xC3\xA5"));
        prompts.Box(zem::IDOK);  // nothing more found
        QTest::mouseClick(dialog->ReplaceAllButton, Qt::LeftButton);
        dialog->hide();
    };
    struct Case {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"wrap", [this] { Action("mnRivita")->trigger(); }},
        {"join", [this] { Action("mnYhdista")->trigger(); }},
        {"sort", [this] { Action("mnAakkosta")->trigger(); }},
        {"transpose", [this] { Action("mnTransponoi")->trigger(); }},
        {"reverse", [this] { Action("mnKaannaRivit")->trigger(); }},
        {"upper case", [this] { Action("mnISOKSI")->trigger(); }},
        {"lower case", [this] { Action("mnPieneksi")->trigger(); }},
        {"normal case", [this] { Action("mnNormaaliksi")->trigger(); }},
        {"cut", [this] { Action("mnLeikkaa")->trigger(); }},
        {"paste", [this] { Action("mnLiita")->trigger(); }},
        {"paste as a hyperlink", [this] { Action("mnLiitahref")->trigger(); }},
        {"replace all", replaceAll},
        {"undo", [this] { Key(Qt::Key_Z, Qt::ControlModifier); }},
    };
    Limits(0, 72, 0, 12);
    Recorder told;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document("b a\tc\r\nB\xE4\r\nabba ja b\xE4\xE4 ja b\r\n");
        zem::platform::SetClipboardText("b\r\nx");
        SelectAll();
        std::u32string copy = QAccessible::queryAccessibleInterface(form->Memo)->text(QAccessible::Value).toStdU32String();
        told.Clear();
        c.act();
        EXPECT_FALSE(told.changes.empty());
        told.Apply(copy);
        EXPECT_EQ(QString::fromStdU32String(copy), QAccessible::queryAccessibleInterface(form->Memo)->text(QAccessible::Value));
        EXPECT_NE(form->Memo->Text(), "b a\tc\r\nB\xE4\r\nabba ja b\xE4\xE4 ja b\r\n");
    }
}

// The earlier build's status line has no columns or pages; its description has none either.
class EarlierWindowAccessibility : public WindowAccessibility {
protected:
    const zem::TProgramVariant& Variant() override { return zem::EarlierVariant(); }
};

TEST_F(EarlierWindowAccessibility, TheStatusLineInWordsWithoutPages) {
    Type("ab");
    EXPECT_EQ(StatusDescription(), "muokattu, rivejä 1, kohta 2, merkkejä 2");
    EXPECT_EQ(Name(form->Memo), QStringLiteral("~uusi.txt"));
}
