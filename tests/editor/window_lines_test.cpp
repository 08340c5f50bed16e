// Sort (Ctrl+A), transpose (Ctrl+T) and reverse (Ctrl+B) of the selected lines through the real window.
#include "texttools_testing.h"

#include "ZemLocale.h"

using WindowLines = TextToolsFixture;

// Each case runs one key over one selection and then checks text, selection, clipboard and undo
// together. In the partly selected case, 7 characters from offset 2 of "xx1\r\n2\r\n3yy" cover
// "1\r\n2\r\n3", so only those characters change places while "xx" and "yy" stay at the ends.
TEST_F(WindowLines, RearrangeTheSelectedLinesKeepTheOldOnTheClipboardAndSelectTheResult) {
    struct Case {
        const char* name;
        int key;
        std::string text;
        int start, length;  // length -1: to the end
        std::string want;
        std::string copied;  // the selection without its final line break
    } cases[] = {
        {"blank lines sort last", Qt::Key_A, "b\r\n\r\na\r\n \r\nB", 0, -1, "a\r\nB\r\nb\r\n\r\n ", "b\r\n\r\na\r\n \r\nB"},
        {"numbers by value", Qt::Key_A, "10\r\n9\r\nx", 0, -1, "x\r\n9\r\n10", "10\r\n9\r\nx"},
        {"whole lines keep their final break", Qt::Key_A, "3\r\n1\r\n2\r\nz", 0, 9, "1\r\n2\r\n3\r\nz", "3\r\n1\r\n2"},
        {"partly selected lines take part with their selected characters", Qt::Key_B, "xx1\r\n2\r\n3yy", 2, 7,
         "xx3\r\n2\r\n1yy", "1\r\n2\r\n3"},
        {"reverse", Qt::Key_B, "1\r\n2\r\n3", 0, -1, "3\r\n2\r\n1", "1\r\n2\r\n3"},
        {"transpose", Qt::Key_T, "a\tb\tc\r\nd\te\tf\r\n", 0, -1, "a\td\r\nb\te\r\nc\tf\r\n", "a\tb\tc\r\nd\te\tf"},
        {"transpose a ragged table", Qt::Key_T, "a\tb\tc\r\nd\te\r\ng\th\ti", 0, -1, "a\td\tg\r\nb\te\th\r\nc\ti",
         "a\tb\tc\r\nd\te\r\ng\th\ti"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document(c.text);
        Select(c.start, c.length < 0 ? form->Memo->Length() : c.length);
        Key(c.key, Qt::ControlModifier);
        EXPECT_EQ(form->Memo->Text(), c.want);
        EXPECT_EQ(form->Memo->SelStart(), c.start);
        // What lies outside the rearranged part keeps its size, so the selection is the new text
        // less that. For "3\r\n1\r\n2\r\nz" the sizes are 10 and 7, which leaves 3 outside (the
        // last break and "z"), and 10 - 3 = 7 characters are selected: "1\r\n2\r\n3".
        EXPECT_EQ(form->Memo->SelText(), c.want.substr(c.start, c.want.size() - (c.text.size() - c.copied.size())));
        EXPECT_EQ(Clipboard(), Lf(c.copied));
        ExpectUndoSteps(c.text);
    }
}

TEST_F(WindowLines, DatesSortByTheShortDateFormat) {
    if (zem::platform::SystemShortDateFormat().Separator != '.') GTEST_SKIP() << "the locale's dates are not d.m.y";
    form->Memo->SetText("15.1.2020\r\n1.2.2020\r\n3.12.2019");
    SelectAll();
    Key(Qt::Key_A, Qt::ControlModifier);
    // Sorted as plain text the order would be the exact opposite, with "1.2.2020" first and
    // "3.12.2019" last, so this result can only come from comparing the values of the dates.
    EXPECT_EQ(form->Memo->Text(), "3.12.2019\r\n15.1.2020\r\n1.2.2020");
}

TEST_F(WindowLines, NothingSelectedOrOnlyALineBreakChangesNothing) {
    zem::platform::SetClipboardText("keep");
    for (int key : {Qt::Key_A, Qt::Key_T, Qt::Key_B}) {
        // From offset 1 in "b\r\na", length 0 is a bare caret and length 2 covers just the "\r\n".
        for (int length : {0, 2}) {
            form->Memo->SetText("b\r\na");
            form->Memo->SetModified(false);
            Select(1, length);
            Key(key, Qt::ControlModifier);
            EXPECT_EQ(form->Memo->Text(), "b\r\na");
            EXPECT_EQ(form->Memo->SelStart(), 1);
            EXPECT_FALSE(form->Memo->Modified());
            EXPECT_EQ(Clipboard(), "keep");
        }
    }
}

// A big rearrangement shares the replaced text between the undo step and the clipboard: the
// clipboard still reads the text before the command after the history is gone.
TEST_F(WindowLines, ABigSelectionReachesTheClipboardWholeAndStaysThere) {
    std::string text;
    for (int i = 0; i < 120000; ++i) text += "rivi " + std::to_string(i) + " \xE4\r\n";
    Document(text);
    Select(0, form->Memo->Length());
    Key(Qt::Key_B, Qt::ControlModifier);
    // The final "\r\n" is selected but does not belong to the copy.
    const std::string copied = text.substr(0, text.size() - 2);
    // Compared inside ASSERT_TRUE because ASSERT_EQ would print both texts on failure, and each
    // holds over a million characters.
    ASSERT_TRUE(Clipboard() == Lf(copied));
    ASSERT_TRUE(form->Memo->Text().starts_with("rivi 119999 \xE4\r\nrivi 119998"));
    form->Memo->SetText("uusi");  // the history goes
    EXPECT_TRUE(Clipboard() == Lf(copied));
}
