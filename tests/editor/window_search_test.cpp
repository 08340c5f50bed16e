// Find (Ctrl+F), find again (F3) and replace (Ctrl+K) through the real window and the real
// widgets of the find and replace dialogs.
#include "texttools_testing.h"

#include "ZemFindDialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>

using zem::platform::TFindDialog;

class WindowSearch : public TextToolsFixture {
protected:
    // Presses the shortcut in the main window and fills in the dialog that belongs to it: Ctrl+K
    // means the replace dialog, any other key the find dialog. Text and check box are set on each
    // call, so nothing carries over from the case before. The search text is given as UTF-8,
    // unlike the single-byte text of the memo.
    TFindDialog* Open(int key, const char* find, bool matchCase = false) {
        Key(key, Qt::ControlModifier);
        TFindDialog* dialog = key == Qt::Key_K ? form->ReplaceDialog : form->FindDialog;
        dialog->FindEdit->setText(QString::fromUtf8(find));
        dialog->MatchCaseBox->setChecked(matchCase);
        return dialog;
    }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Find-next expected to find nothing: the one box it shows.
    void ClickNotFound(QPushButton* button) {
        // Counted first so that the helper also works after earlier boxes. The answer has to be
        // queued before the click, because the box is shown and answered while the click is being
        // handled.
        const std::size_t asked = prompts.asked.size();
        prompts.Box(zem::IDOK);
        Click(button);
        ASSERT_EQ(prompts.asked.size(), asked + 1);
        EXPECT_EQ(prompts.asked.back().text, "Ei löytynyt enempää");
        EXPECT_EQ(prompts.asked.back().flags, zem::MB_OK | zem::MB_ICONINFORMATION);
        // -1 means that the next search begins at the top of the text and not at the caret.
        EXPECT_EQ(form->FSearchPos, -1);
    }
    std::pair<int, int> Selection() const { return {form->Memo->SelStart(), form->Memo->SelLength()}; }
};

TEST_F(WindowSearch, FindDialogFindsOnwardsThenReportsTheEndAndStartsAgainAtTheTop) {
    form->Memo->SetText("abc abc");
    TFindDialog* dialog = Open(Qt::Key_F, "abc");
    EXPECT_TRUE(dialog->isVisible());
    // The dialog must leave the main window usable, as F3 is pressed there further down while the
    // dialog is still open.
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->parentWidget(), form.get());
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Etsi");
    Click(dialog->FindNextButton);
    EXPECT_EQ(Selection(), std::make_pair(0, 3));
    QTest::keyClick(dialog->FindEdit, Qt::Key_Return);  // Enter finds the next match
    EXPECT_EQ(Selection(), std::make_pair(4, 3));
    ClickNotFound(dialog->FindNextButton);
    EXPECT_EQ(Selection(), std::make_pair(4, 3));
    // The failed search has reset the position, so although the second match is still selected, F3
    // goes round to the first one at 0.
    Key(Qt::Key_F3);
    EXPECT_EQ(Selection(), std::make_pair(0, 3));
    QTest::keyClick(dialog->FindEdit, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(form->Memo->Text(), "abc abc");
}

// The search goes on one character after the start of the last match, not after its end, which is
// why "aa" is found in "aaa" at both 0 and 1. Without match case only A to Z are folded: "\xC4"
// and "\xE4" stay different letters. An empty list of starts means that the first click already
// reports no match.
TEST_F(WindowSearch, MatchesOverlapReachTheLastCharacterAndFoldOnlyAToZ) {
    struct Case {
        const char* text;
        const char* find;
        bool matchCase;
        std::vector<int> starts;
    } cases[] = {
        {"aaa", "aa", false, {0, 1}},
        {"xx abc", "abc", false, {3}},
        {"x\r\nKissa", "kissa", false, {3}},
        {"x\r\nKissa", "kissa", true, {}},
        {"\xC4iti", "äiti", false, {}},
        {"\xC4iti \xE4iti", "äiti", true, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.find);
        form->Memo->SetText(c.text);
        TFindDialog* dialog = Open(Qt::Key_F, c.find, c.matchCase);
        for (int start : c.starts) {
            Click(dialog->FindNextButton);
            EXPECT_EQ(form->Memo->SelStart(), start);
            // The length is counted in the memo's own bytes, where "äiti" takes 4, and not in the
            // 5 bytes of its UTF-8 form in the table.
            EXPECT_EQ(form->Memo->SelLength(), int(zem::platform::QStringToBytes(dialog->FindEdit->text()).size()));
        }
        // Besides checking that no match is left over, this returns the search to the top for the
        // next case.
        ClickNotFound(dialog->FindNextButton);
    }
}

TEST_F(WindowSearch, FindAgainSearchesFromTheCaretAndAlwaysFoldsCase) {
    form->Memo->SetText("x kissa Kissa abc");
    Key(Qt::Key_F3);  // nothing searched yet: no box
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    TFindDialog* dialog = Open(Qt::Key_F, "kissa", true);
    Click(dialog->FindNextButton);
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
    // Match case is ticked in the dialog, yet F3 goes from "kissa" at 2 to "Kissa" at 8, so it
    // does not follow the check box.
    Key(Qt::Key_F3);
    EXPECT_EQ(Selection(), std::make_pair(8, 5));
    // Moving the caret moves the starting point of F3 as well: from 1 the first match is again the
    // one at 2, not something after 8.
    form->Memo->SetSelStart(1);
    Key(Qt::Key_F3);
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
    dialog->FindEdit->clear();
    Click(dialog->FindNextButton);  // an empty search text finds nothing and says nothing
    Key(Qt::Key_F3);
    EXPECT_EQ(Selection(), std::make_pair(2, 5));
}

TEST_F(WindowSearch, ReplaceReplacesTheSelectedMatchAsOneUndoStep) {
    Document("kissa ja kissa");
    TFindDialog* dialog = Open(Qt::Key_K, "kissa");
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Korvaa");
    dialog->ReplaceEdit->setText(QStringLiteral("koira"));
    Click(dialog->FindNextButton);
    Click(dialog->ReplaceButton);
    EXPECT_EQ(form->Memo->Text(), "koira ja kissa");
    // The inserted word stays selected, and the next search goes on from there to the match at 9.
    EXPECT_EQ(Selection(), std::make_pair(0, 5));
    Click(dialog->FindNextButton);
    EXPECT_EQ(Selection(), std::make_pair(9, 5));
    Click(dialog->ReplaceButton);
    EXPECT_EQ(form->Memo->Text(), "koira ja koira");
    ClickNotFound(dialog->FindNextButton);
    // One undo takes back only the second replacement, so each click on the replace button is a
    // step of its own.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->Memo->Text(), "koira ja kissa");
    ExpectUndoSteps("kissa ja kissa");
}

// After each replacement the search goes on behind the inserted text; otherwise replacing "a" with
// "aa" would never end. The caret stops after the last replacement: "jaa\r\njaa jaa" gives 3 + 2 +
// 3 + 1 + 3 = 12. In "xyz a" the selected "xyz" becomes "b" although it does not match, and then
// the real match is replaced too.
TEST_F(WindowSearch, ReplaceAllInOneStepNeverSearchingTheInsertedText) {
    struct Case {
        const char* text;
        int start, length;  // the selection, replaced first whatever it holds
        const char* find;
        const char* replacement;
        bool matchCase;
        const char* want;
        int caret;
    } cases[] = {
        {"a a", 0, 0, "a", "aa", false, "aa aa", 5},
        {"aaa", 0, 0, "a", "", false, "", 0},
        {"ja\r\nJA ja", 0, 0, "ja", "jaa", false, "jaa\r\njaa jaa", 12},
        {"ja\r\nJA ja", 0, 0, "ja", "jaa", true, "jaa\r\nJA jaa", 11},
        {"xyz a", 0, 3, "a", "b", false, "b b", 3},
        // a new search starts at the top, wherever the caret is
        {"xa\r\n\r\nya", 2, 0, "a", "\xC3\xA4", false, "x\xE4\r\n\r\ny\xE4", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Document(c.text);
        TFindDialog* dialog = Open(Qt::Key_K, c.find, c.matchCase);
        dialog->ReplaceEdit->setText(QString::fromUtf8(c.replacement));
        Select(c.start, c.length);
        // Replacing everything runs until no match is left, so the box appears even when
        // replacements were made.
        ClickNotFound(dialog->ReplaceAllButton);
        EXPECT_EQ(form->Memo->Text(), c.want);
        EXPECT_EQ(Selection(), std::make_pair(c.caret, 0));
        ExpectUndoSteps(c.text);
    }
}

// On a big text the control takes the replaced text over instead of copying it: the result,
// the caret after the last replacement and the undo step are the same as on a small one.
TEST_F(WindowSearch, ReplaceAllOnABigText) {
    std::string text, want;
    for (int i = 0; i < 100000; ++i) {
        text += "kissa ja " + std::to_string(i) + "\r\n";
        want += "kissa jaa " + std::to_string(i) + "\r\n";
    }
    Document(text);
    TFindDialog* dialog = Open(Qt::Key_K, "ja", true);
    dialog->ReplaceEdit->setText(QStringLiteral("jaa"));
    ClickNotFound(dialog->ReplaceAllButton);
    ASSERT_TRUE(form->Memo->Text() == want);
    // The caret belongs after the last "jaa" and not at the end of the text, where the number and
    // the line break still follow.
    const int last = int(want.rfind("jaa") + 3);
    EXPECT_EQ(Selection(), std::make_pair(last, 0));
    // A single undo has to bring back all 100000 replacements.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form->Memo->Text() == text);
}

TEST_F(WindowSearch, ReplaceAllWithNothingToReplaceLeavesTheTextAlone) {
    form->Memo->SetText("abc");
    form->Memo->SetModified(false);
    TFindDialog* dialog = Open(Qt::Key_K, "z");
    dialog->ReplaceEdit->setText(QStringLiteral("y"));
    ClickNotFound(dialog->ReplaceAllButton);
    EXPECT_EQ(form->Memo->Text(), "abc");
    EXPECT_FALSE(form->Memo->Modified());
    EXPECT_FALSE(form->Memo->IsUndoAvailable());

    dialog->FindEdit->clear();  // an empty search text: only the selection is replaced, silently
    Select(1, 1);
    // A plain click, as no box is expected here. The selected "b" is replaced by "y", and with
    // nothing to search for the rest stays as it is.
    Click(dialog->ReplaceAllButton);
    EXPECT_EQ(form->Memo->Text(), "ayc");
}

// The dialog does not cover the match it selects: placed over it, it moves below the match, or
// above it where the screen has no room below.
TEST_F(WindowSearch, TheDialogMovesOffTheMatchItSelects) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    form->setGeometry(screen.left(), screen.top(), screen.width() * 3 / 4, screen.height() - 40);
    std::string text;
    for (int i = 1; i <= 200; ++i) text += "rivi\r\n";
    struct Case {
        const char* name;
        int line;          // where the match is
        bool movesAbove;   // no room below it
    } cases[] = {{"match high in the window", 3, false}, {"match low in the window", 199, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string withMatch = text;
        withMatch.replace(std::size_t(c.line) * 6, 4, "kala");
        form->Memo->SetText(withMatch);
        form->Memo->SetSelStart(0);
        QApplication::setActiveWindow(form.get());
        TFindDialog* dialog = Open(Qt::Key_F, "kala");
        QApplication::processEvents();
        ASSERT_TRUE(dialog->isVisible());
        // The user has put the dialog where the match will show.
        const QRect place = form->Memo->viewport()->rect();
        const QPoint centre = form->Memo->viewport()->mapToGlobal(
            QPoint(place.left() + 10, c.movesAbove ? place.bottom() - 20 : place.top() + 40));
        // move() places the top left corner of the frame, so half the height is taken off to put
        // the middle of the dialog at the height where the match is expected.
        dialog->move(centre - QPoint(0, dialog->frameGeometry().height() / 2));
        Click(dialog->FindNextButton);
        ASSERT_EQ(form->Memo->SelText(), "kala");
        const QRect sel = form->Memo->SelectionRect();
        ASSERT_TRUE(form->Memo->viewport()->rect().contains(sel)) << "the match is scrolled into view";
        // The selection is given in viewport coordinates and the dialog's frame in screen
        // coordinates, so the match is mapped before the two are compared.
        const QRect match(form->Memo->viewport()->mapToGlobal(sel.topLeft()), sel.size());
        const QRect frame = dialog->frameGeometry();
        EXPECT_FALSE(frame.intersects(match));
        // Below the match is expected in the first case and not in the second, where the match is
        // near the bottom of the window.
        EXPECT_EQ(frame.top() > match.bottom(), !c.movesAbove);
        EXPECT_TRUE(screen.contains(frame));
        dialog->close();
    }
}
