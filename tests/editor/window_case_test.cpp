// Letter case of the selection (Ctrl+Alt+I, P, N) through the real window.
#include "texttools_testing.h"

using WindowCase = TextToolsFixture;

// Normal case raises the selection's first letter and the first one after a full stop, here past
// the space and the 3; the ja after the exclamation mark and line break becomes small. The final Y
// lies outside the 26 selected characters.
TEST_F(WindowCase, ConvertTheSelectionAndLeaveTheCaretAfterIt) {
    struct Case {
        int key;
        std::string text;
        int start, length;
        std::string want;
    } cases[] = {
        {Qt::Key_I, "x \xE4iti ja \xD6ljy", 2, 12, "x \xC4ITI JA \xD6LJY"},
        {Qt::Key_P, "x \xE4iti ja \xD6ljy", 2, 12, "x \xE4iti ja \xF6ljy"},
        {Qt::Key_N, "x \xE4iti ja \xD6ljy", 2, 12, "x \xC4iti ja \xF6ljy"},
        {Qt::Key_N, "xHEI. 3 OMENAA!\r\nJA P\xC4\xC4RYN\xC4 Y", 1, 26, "xHei. 3 Omenaa!\r\nja p\xE4\xE4ryn\xE4 Y"},
        {Qt::Key_I, "stra\xDF" "e", 0, 6, "STRA\xDF" "E"},
        {Qt::Key_I, "a\x84\x94", 1, 2, "a\x8E\x99"},  // DOS-form letters, also in a Windows-1252 text
    };
    zem::platform::SetClipboardText("keep");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        Document(c.text);
        Select(c.start, c.length);
        Key(c.key, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(form->Memo->Text(), c.want);
        // Conversion keeps the length, even for \xDF, which stays as it is, so the caret lands at
        // 2 + 12 = 14 in the first case.
        EXPECT_EQ(form->Memo->SelStart(), c.start + c.length);
        EXPECT_EQ(form->Memo->SelLength(), 0);
        EXPECT_EQ(Clipboard(), "keep");
        ExpectUndoSteps(c.text);
    }
}

TEST_F(WindowCase, NothingSelectedChangesNothing) {
    for (int key : {Qt::Key_I, Qt::Key_P, Qt::Key_N}) {
        form->Memo->SetText("abc");
        // Cleared here so that a set flag afterwards can come only from the command.
        form->Memo->SetModified(false);
        form->Memo->SetSelStart(1);
        Key(key, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(form->Memo->Text(), "abc");
        EXPECT_FALSE(form->Memo->Modified());
    }
}
