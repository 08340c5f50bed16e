// Wrap (Ctrl+R) and join (Ctrl+Y) on the selection through the real window.
#include "texttools_testing.h"

using WindowParagraphs = TextToolsFixture;

// Joining treats a hyphen at the end of a line in two ways: "kirjoitta-" and "minen" become
// "kirjoittaminen", while "linja-" and "auto" keep theirs as "linja-auto". Wrapping leaves the
// space at the break on the upper row and ends the last row with a line break even where the text
// had none.
TEST_F(WindowParagraphs, JoinAndWrapReplaceTheSelectionKeepTheOldOnTheClipboardAndSelectTheResult) {
    struct Case {
        const char* name;
        int key;
        int right;  // Oikea; the wrap width is Oikea - Vasen - 2
        std::string text;
        int start, length;
        std::string want;  // the result is selected: all of it but what lay outside the selection
    } cases[] = {
        {"paragraphs joined", Qt::Key_Y, 80,
         "T\xE4m\xE4 on kappale, joka jatkuu\r\nseuraavalle riville ja viel\xE4\r\nkolmannelle.\r\n\r\nToinen kappale.",
         0, -1,
         "T\xE4m\xE4 on kappale, joka jatkuu seuraavalle riville ja viel\xE4 kolmannelle.\r\n\r\nToinen kappale."},
        {"final line break of the selection stays in it", Qt::Key_Y, 80,
         "x\r\nkirjoitta-\r\nminen\r\nlinja-\r\nauto\r\ny", 3, 33, "x\r\nkirjoittaminen linja-auto\r\ny"},
        {"hanging indentation at width 30, a last line without a break", Qt::Key_R, 32,
         "1. Ensimm\xE4inen kohta, joka on niin pitk\xE4 ett\xE4 se t\xE4ytyy rivitt\xE4\xE4 useammalle riville.", 0, -1,
         "1. Ensimm\xE4inen kohta, joka on \r\n   niin pitk\xE4 ett\xE4 se t\xE4ytyy \r\n   rivitt\xE4\xE4 useammalle "
         "\r\n   riville.\r\n"},
        {"width 0 gives every character a row", Qt::Key_R, 2, "abc\r\nd", 0, 3, "a\r\nb\r\nc\r\n\r\nd"},
        {"a word longer than the width is cut", Qt::Key_R, 32, std::string(41, 'a'), 0, -1,
         std::string(30, 'a') + "\r\n" + std::string(11, 'a') + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last two arguments are Vasen and Oikea, so 80, 32 and 2 give the widths 78, 30 and
        // 0.
        Limits(0, 72, 0, c.right);
        Document(c.text);
        Select(c.start, c.length < 0 ? form->Memo->Length() : c.length);
        // Read before the key is pressed, because afterwards the selection holds the result.
        const std::string selected = form->Memo->SelText();
        Key(c.key, Qt::ControlModifier);
        EXPECT_EQ(form->Memo->Text(), c.want);
        EXPECT_EQ(form->Memo->SelStart(), c.start);
        // In the hyphen case 37 - 33 = 4 characters lie outside the selection, and 31 - 4 = 27 are
        // selected afterwards, final line break included.
        EXPECT_EQ(form->Memo->SelLength(), int(c.want.size() - (c.text.size() - selected.size())));
        EXPECT_EQ(Clipboard(), Lf(selected));
        EXPECT_TRUE(form->Memo->Modified());
        ExpectUndoSteps(c.text);
    }
}

TEST_F(WindowParagraphs, WrapWidthFollowsThePrintLimitsAndDefaultsTo78) {
    const std::string words = "sana sana sana sana sana sana sana sana sana sana sana sana sana sana sana sana sana";
    form->Memo->SetText(words);  // 84 characters
    SelectAll();
    Key(Qt::Key_R, Qt::ControlModifier);  // no print settings yet: 80 - 0 - 2
    // Fifteen words with their spaces make 75 characters; a sixteenth would end at 79, one past
    // the width of 78.
    EXPECT_EQ(form->Memo->Text(), words.substr(0, 75) + "\r\n" + words.substr(75) + "\r\n");
    Limits(0, 72, 10, 30);  // width 18
    form->Memo->SetText("aaaa bbbb cccc dddd");
    SelectAll();
    Key(Qt::Key_R, Qt::ControlModifier);
    // The text has 19 characters and the width is 30 - 10 - 2 = 18, so the last word just fails to
    // fit.
    EXPECT_EQ(form->Memo->Text(), "aaaa bbbb cccc \r\ndddd\r\n");
}

TEST_F(WindowParagraphs, NothingSelectedChangesNothing) {
    zem::platform::SetClipboardText("keep");
    for (int key : {Qt::Key_R, Qt::Key_Y}) {
        form->Memo->SetText("a\r\nb");
        form->Memo->SetModified(false);
        form->Memo->SetSelStart(1);
        Key(key, Qt::ControlModifier);
        EXPECT_EQ(form->Memo->Text(), "a\r\nb");
        EXPECT_EQ(form->Memo->SelStart(), 1);
        EXPECT_FALSE(form->Memo->Modified());
        // SetText() leaves no undo step behind, so a step found here would have come from the key.
        EXPECT_FALSE(form->Memo->IsUndoAvailable());
        EXPECT_EQ(Clipboard(), "keep");
    }
}
