// Keys sent to the edit control: menu shortcuts first, then the window's and the memo's handlers.
#include "WindowFixture.h"

#include <map>

using WindowKeys = WindowFixture;

// Each key must fire exactly its own action and nothing else. Many of these keys, such as Ctrl+X,
// Ctrl+V and Ctrl+A, also mean something to an ordinary edit control, so unchanged text, caret and
// selection show that the key never got that far.
TEST_F(WindowKeys, EveryMenuShortcutRunsItsCommandAndNotTheEditControls) {
    struct Case {
        const char* action;
        int key;
        Qt::KeyboardModifiers mods;
    } cases[] = {
        {"MnUusi", Qt::Key_N, Qt::ControlModifier},        {"MnAvaa", Qt::Key_O, Qt::ControlModifier},
        {"MnTallenna", Qt::Key_S, Qt::ControlModifier},    {"SuljeMn", Qt::Key_W, Qt::ControlModifier},
        {"MnTulosta", Qt::Key_P, Qt::ControlModifier},     {"mnLeikkaa", Qt::Key_X, Qt::ControlModifier},
        {"mnKopioi", Qt::Key_C, Qt::ControlModifier},      {"mnLiita", Qt::Key_V, Qt::ControlModifier},
        {"mnLiitahref", Qt::Key_H, Qt::ControlModifier},   {"mnEtsi", Qt::Key_F, Qt::ControlModifier},
        {"mnEtsiuudelleen", Qt::Key_F3, Qt::NoModifier},   {"mnKorvaa", Qt::Key_K, Qt::ControlModifier},
        {"mnRivita", Qt::Key_R, Qt::ControlModifier},      {"mnYhdista", Qt::Key_Y, Qt::ControlModifier},
        {"mnAakkosta", Qt::Key_A, Qt::ControlModifier},    {"mnTransponoi", Qt::Key_T, Qt::ControlModifier},
        {"mnKaannaRivit", Qt::Key_B, Qt::ControlModifier}, {"mnErikoismerkki", Qt::Key_Q, Qt::ControlModifier},
        {"mnISOKSI", Qt::Key_I, Qt::ControlModifier | Qt::AltModifier},
        {"mnPieneksi", Qt::Key_P, Qt::ControlModifier | Qt::AltModifier},
        {"mnNormaaliksi", Qt::Key_N, Qt::ControlModifier | Qt::AltModifier},
    };
    std::map<std::string, int> fired;
    for (QAction* a : form->findChildren<QAction*>()) {
        // Cutting the form's own slots keeps the commands from running, so no dialog opens and no
        // document closes; the counter connected next is all that is left.
        QObject::disconnect(a, &QAction::triggered, form.get(), nullptr);  // only the key is under test
        QObject::connect(a, &QAction::triggered, [&fired, a] { ++fired[a->objectName().toStdString()]; });
    }

    for (const Case& c : cases) {
        form->Memo->SetText("keep\r\nthis");
        form->Memo->SetSelStart(2);
        form->Memo->SetModified(false);
        fired.clear();
        Key(c.key, c.mods);
        // Comparing the whole map also catches a second action fired by the same key, or the right
        // one fired twice.
        EXPECT_EQ(fired, (std::map<std::string, int>{{c.action, 1}})) << c.action;
        EXPECT_EQ(form->Memo->Text(), "keep\r\nthis") << c.action;
        EXPECT_EQ(form->Memo->SelStart(), 2) << c.action;
        EXPECT_EQ(form->Memo->SelLength(), 0) << c.action;
    }
}

// Return is stored as \r\n, and the typed ä, two bytes in UTF-8, becomes the single byte E4 in the
// memo. Shift+Left then selects that one character.
TEST_F(WindowKeys, OrdinaryKeysReachTheEditControl) {
    Type("ab");
    Key(Qt::Key_Tab);
    Key(Qt::Key_Return);
    Type("\xC3\xA4");  // ä
    EXPECT_EQ(form->Memo->Text(), "ab\t\r\n\xE4");
    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(form->Memo->SelText(), "\xE4");
}

// Ctrl+Q arms the prefix, and the next Ctrl+letter types the letter's number in the alphabet: L is
// 12, the form feed, and Z is 26 instead of an undo. A key that types or is handled by the window
// disarms it, while the menu shortcut Ctrl+S leaves it armed.
TEST_F(WindowKeys, SpecialCharacterPrefix) {
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, none = Qt::NoModifier;
    struct Case {
        const char* name;
        std::vector<Step> keys;
        std::string text;
        // The state of FSpecialPending after the last key of the row.
        bool armed;
    } cases[] = {
        {"form feed", {{Qt::Key_Q, ctrl}, {Qt::Key_L, ctrl}}, "\f", false},
        {"Ctrl alone keeps it armed", {{Qt::Key_Q, ctrl}, {Qt::Key_Control, none}, {Qt::Key_L, ctrl}}, "\f", false},
        {"twice gives 17", {{Qt::Key_Q, ctrl}, {Qt::Key_Q, ctrl}}, "\x11", false},
        {"plain letter types and disarms", {{Qt::Key_Q, ctrl}, {Qt::Key_A, none}}, "a", false},
        {"shortcut leaves it armed", {{Qt::Key_Q, ctrl}, {Qt::Key_S, ctrl}}, "", true},
        {"Ctrl+Z gives 26", {{Qt::Key_Q, ctrl}, {Qt::Key_Z, ctrl}}, "\x1A", false},
        {"Ctrl+D gives 4", {{Qt::Key_Q, ctrl}, {Qt::Key_D, ctrl}}, "\x04", false},
        {"Ctrl+Shift+L only disarms", {{Qt::Key_Q, ctrl}, {Qt::Key_L, ctrl | Qt::ShiftModifier}}, "", false},
        {"not armed: Ctrl+L types nothing", {{Qt::Key_L, ctrl}}, "", false},
        {"F2 saves and disarms", {{Qt::Key_Q, ctrl}, {Qt::Key_F2, none}, {Qt::Key_L, ctrl}}, "", false},
        {"Ctrl+F4 closes and disarms", {{Qt::Key_Q, ctrl}, {Qt::Key_F4, ctrl}, {Qt::Key_L, ctrl}}, "", false},
    };
    for (const Case& c : cases) {
        form->Memo->SetText("");
        form->Memo->SetModified(false);  // Ctrl+F4 closes without a question
        // The Ctrl+S row ends armed, so without this reset the next row would start in the wrong
        // state.
        form->FSpecialPending = false;
        // Ctrl+S and F2 both ask for a name, as the document has none. The armed flag picks out
        // the Ctrl+S row, and the size test comes first because one row has a single key and no
        // keys[1].
        if (c.armed || (c.keys.size() > 1 && c.keys[1].key == Qt::Key_F2)) prompts.Save(std::nullopt);  // asks for a name: cancelled
        for (const Step& s : c.keys) Key(s.key, s.mods);
        EXPECT_EQ(form->Memo->Text(), c.text) << c.name;
        EXPECT_EQ(form->FSpecialPending, c.armed) << c.name;
    }
}

// The control character goes in like typed text: with b selected in "abc", the form feed takes its
// place.
TEST_F(WindowKeys, ControlCharacterReplacesTheSelection) {
    form->Memo->SetText("abc");
    form->Memo->SetSelStart(1);
    form->Memo->SetSelLength(1);
    Key(Qt::Key_Q, Qt::ControlModifier);
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(form->Memo->Text(), "a\fc");
}

// The step depends on the size: 19 goes to 20, but 20 goes to 22 and 22 back to 20. The smallest
// size is 4, where minus has no effect. The keypad keys count as well, while Shift with the plus
// key changes nothing.
TEST_F(WindowKeys, CtrlPlusAndMinusChangeTheFontSize) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int from, to;
    } cases[] = {
        {Qt::Key_Plus, Qt::ControlModifier, 19, 20},
        {Qt::Key_Plus, Qt::ControlModifier, 20, 22},
        {Qt::Key_Plus, Qt::ControlModifier, 9, 10},
        {Qt::Key_Equal, Qt::ControlModifier, 11, 12},  // the plus key of a US layout
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 11, 12},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 11, 11},
        {Qt::Key_Minus, Qt::ControlModifier, 22, 20},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 5, 4},
        {Qt::Key_Minus, Qt::ControlModifier, 4, 4},
    };
    for (const Case& c : cases) {
        // Changing a copy of the current font keeps its other properties, so only the size differs
        // between rows.
        QFont f = form->Memo->font();
        f.setPointSize(c.from);
        form->Memo->setFont(f);
        form->Memo->SetText("");
        Key(c.key, c.mods);
        EXPECT_EQ(form->Memo->font().pointSize(), c.to) << c.from << " key " << c.key;
    }
}

// Rows run in order from tab 2, each starting where the last one ended. Going forward from the
// last tab or back from the first stays put instead of wrapping round. Ctrl+Shift+Tab arrives as
// Key_Backtab, hence the different key code.
TEST_F(WindowKeys, CtrlTabSwitchesTabsWithoutWrapping) {
    form->NewDocument();
    form->NewDocument();
    ASSERT_EQ(form->Kielekkeet->currentIndex(), 2);
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int tab;
    } cases[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 2},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::Key_Tab, Qt::ControlModifier, 1},
    };
    for (const Case& c : cases) {
        Key(c.key, c.mods);
        EXPECT_EQ(form->Kielekkeet->currentIndex(), c.tab);
        // The tab index and the current memo have to change together, or typing would go to a
        // hidden document.
        EXPECT_EQ(form->Memo, form->FDocuments[std::size_t(c.tab)].memo);
        EXPECT_TRUE(form->Memo->isVisible());
    }
    EXPECT_EQ(form->Memo->Text(), "");  // no tab character was typed
}

// Ctrl+F4 closes the second, unmodified document without a question. F2 then opens the save
// dialog, which is cancelled. Shift+F2 must not open another, so the number of prompts stays at 1.
TEST_F(WindowKeys, CtrlF4ClosesAndF2Saves) {
    form->NewDocument();
    Key(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(form->Kielekkeet->count(), 1);
    prompts.Save(std::nullopt);  // a new document asks for its name
    Key(Qt::Key_F2);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].kind, zem::platform::TScriptedPrompts::Kind::Save);
    Key(Qt::Key_F2, Qt::ShiftModifier);  // not F2 alone: nothing
    EXPECT_EQ(prompts.asked.size(), 1u);
}
