// Statistics ("T&ilasto") of the text or of the selection through the real window.
#include "texttools_testing.h"

#include <QScrollBar>

#include <string>

namespace {

// The box text is compared with this string exactly, so the spaces and breaks inside the literals
// count too. Clauses and sentences carry "<=" because those two figures are upper bounds.
std::string Message(const char* label, int characters, int words, int clauses, int sentences, int lines, int pages) {
    auto n = [](int v) { return std::to_string(v); };
    return std::string(label) + " on \n  merkkejä    " + n(characters) + " kpl\n  sanoja       " + n(words) +
           " kpl\n  lauseita  <=" + n(clauses) + " kpl\n  virkkeitä <=" + n(sentences) + " kpl\n  rivejä        " +
           n(lines) + " kpl\n  sivuja        " + n(pages) + " kpl";
}

// The last line gets no break, so there are 4 characters per line and 2 per break between lines: 6
// * count - 2, or 430 for 72 lines. Zero gives an empty text.
std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += i ? "\r\nrivi" : "rivi";
    return text;
}

}  // namespace

class WindowStats : public TextToolsFixture {
protected:
    // The answer is queued before the trigger because the menu item opens its box during that
    // call; asked.back() is then this box. Callers set the limits, text and selection first.
    std::string Statistics() {
        prompts.Box(zem::IDOK);
        form->MnTilasto->trigger();
        EXPECT_EQ(prompts.asked.back().caption, zem::ApplicationTitle());
        EXPECT_EQ(prompts.asked.back().flags, zem::MB_OK | zem::MB_ICONINFORMATION);
        return LastBoxText();
    }
};

// With a limit of 72, 71 lines make one page but 72 make two, and even an empty text has one page.
// With limit 0 a hundred lines stay on one page, while a form feed still starts another. A line
// break counts as two characters.
TEST_F(WindowStats, TheTextOrTheSelectionCounted) {
    struct Case {
        const char* name;
        std::string text;
        int start, length;
        int ala;
        std::string want;
    } cases[] = {
        {"one line", "Hei, maailma. Toinen virke!", 0, 0, 72, Message("Tekstissä", 27, 4, 3, 2, 1, 1)},
        {"one letter", "a", 0, 0, 72, Message("Tekstissä", 1, 1, 0, 0, 1, 1)},
        {"empty", "", 0, 0, 72, Message("Tekstissä", 0, 0, 0, 0, 0, 1)},
        {"the empty line after a final break is no line", "a\r\n", 0, 0, 72, Message("Tekstissä", 3, 1, 0, 0, 1, 1)},
        {"two lines", "Yksi.\r\nKaksi kolme", 0, 0, 72, Message("Tekstissä", 18, 3, 1, 1, 2, 1)},
        {"the same selected: CR follows the full stop", "Yksi.\r\nKaksi kolme", 0, 18, 72,
         Message("Valittuna", 18, 3, 0, 0, 2, 1)},
        {"71 lines of 72", Lines(71), 0, 0, 72, Message("Tekstissä", 71 * 6 - 2, 71, 0, 0, 71, 1)},
        {"72 lines of 72", Lines(72), 0, 0, 72, Message("Tekstissä", 72 * 6 - 2, 72, 0, 0, 72, 2)},
        {"a form feed starts a page", "a\r\n\f\r\nb", 0, 0, 0, Message("Tekstissä", 7, 2, 0, 0, 3, 2)},
        {"no page length", Lines(100), 0, 0, 0, Message("Tekstissä", 100 * 6 - 2, 100, 0, 0, 100, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Limits(0, c.ala, 0, 80);
        form->Memo->SetText(c.text);
        // Length 0 selects nothing, so the whole text is counted and the heading is "Tekstissä"
        // instead of "Valittuna". The offsets belong to the text just set, so this has to follow
        // SetText.
        Select(c.start, c.length);
        EXPECT_EQ(Statistics(), c.want);
        EXPECT_EQ(form->Memo->Text(), c.text);
    }
}

TEST_F(WindowStats, WithWordWrapTheScreenLinesAreCounted) {
    Limits(0, 72, 0, 80);
    form->Memo->SetText(std::string(400, 'x') + "\r\nlyhyt");
    form->MnTekstinkierratys->trigger();
    ASSERT_TRUE(form->Memo->WordWrap());
    // The screen lines as drawn: the caret at the end of the text stands on the last of them.
    form->Memo->SetSelStart(form->Memo->Length());
    const QRect caret = form->Memo->CaretRect();
    // The caret's top is measured from the visible top, so the row computed below holds only while
    // the view is not scrolled.
    ASSERT_EQ(form->Memo->verticalScrollBar()->value(), 0);
    // Integer division gives a zero-based row and drops a small top margin: with rows 16 high, a
    // top of 82 gives 5, thus the sixth line.
    const int lines = caret.top() / caret.height() + 1;
    ASSERT_GT(lines, 3) << "the long line should take several screen lines";
    // Each screen line is examined on its own: every piece of the long word counts as a word.
    EXPECT_EQ(Statistics(), Message("Tekstissä", 407, lines, 0, 0, lines, 1));
}

// The earlier build's "Laske &sanat": the same counts without clauses and sentences, in its
// own shorter message.
class EarlierWordCount : public WindowStats {
    const zem::TProgramVariant& Variant() override { return zem::EarlierVariant(); }
};

// Statistics() cannot serve here, since it triggers MnTilasto and this count is on mnLaskesanat.
// The limit stays at 72 for every case, so 72 lines again make two pages.
TEST_F(EarlierWordCount, TheTextOrTheSelectionCounted) {
    struct Case {
        const char* name;
        std::string text;
        int start, length;
        std::string want;
    } cases[] = {
        {"the text", "Hei, maailma. Toinen virke!", 0, 0,
         "Tekstissä on \n  merkkejä 27 kpl\n  sanoja   4 kpl\n  rivejä   1 kpl\n  sivuja   1 kpl"},
        {"a selection", "Yksi.\r\nKaksi kolme", 0, 18,
         "Valittuna on \n  merkkejä 18 kpl\n  sanoja   3 kpl\n  rivejä   2 kpl\n  sivuja   1 kpl"},
        {"pages by the print limits", Lines(72), 0, 0,
         "Tekstissä on \n  merkkejä 430 kpl\n  sanoja   72 kpl\n  rivejä   72 kpl\n  sivuja   2 kpl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Limits(0, 72, 0, 80);
        form->Memo->SetText(c.text);
        Select(c.start, c.length);
        prompts.Box(zem::IDOK);
        form->mnLaskesanat->trigger();
        EXPECT_EQ(prompts.asked.back().flags, zem::MB_OK | zem::MB_ICONINFORMATION);
        EXPECT_EQ(LastBoxText(), c.want);
        EXPECT_EQ(form->Memo->Text(), c.text);
    }
}
