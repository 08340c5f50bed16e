// Clipboard commands and the hyperlink paste.
#include "WindowFixture.h"

using WindowClipboard = WindowFixture;

// The paste replaces the selection with an empty link around the clipboard text, and the selected
// text is dropped, not kept as the link's content. The caret ends between the opening and closing
// tags, ready for the link text: in the first case 2 characters before the link, 9 for <a href=",
// 6 for the address and 3 for the closing quote, space and bracket give 20. With an empty
// clipboard and text the same sum is 9 + 0 + 3 = 12.
TEST_F(WindowClipboard, HyperlinkPaste) {
    struct Case {
        const char* clipboard;
        const char* text;
        int start, length;
        const char* want;
        int caret;
    } cases[] = {
        {"osoite", "a sivu b", 2, 4, "a <a href=\"osoite\" ></a> b", 20},
        {"", "", 0, 0, "<a href=\"\" ></a>", 12},
    };
    for (const Case& c : cases) {
        zem::platform::SetClipboardText(c.clipboard);
        form->Memo->SetText(c.text);
        form->Memo->SetSelStart(c.start);
        form->Memo->SetSelLength(c.length);
        Key(Qt::Key_H, Qt::ControlModifier);
        EXPECT_EQ(form->Memo->Text(), c.want);
        EXPECT_EQ(form->Memo->SelStart(), c.caret);
        EXPECT_EQ(form->Memo->SelLength(), 0);
        EXPECT_TRUE(form->Memo->Modified());
    }
}

TEST_F(WindowClipboard, CutCopyPasteByKeys) {
    form->Memo->SetText("yksi kaksi");
    // Offset 5 is the k of "kaksi", so the cut leaves the space before it.
    form->Memo->SetSelStart(5);
    form->Memo->SetSelLength(5);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(form->Memo->Text(), "yksi ");
    EXPECT_EQ(zem::platform::ClipboardText(), "kaksi");
    form->Memo->SetSelStart(0);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Memo->Text(), "kaksiyksi ");
    form->Memo->SetSelStart(0);
    form->Memo->SetSelLength(2);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(zem::platform::ClipboardText(), "ka");
}
