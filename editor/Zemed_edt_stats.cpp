// TTextForm: the statistics of the text or of the selection.
#include "Zemed_edt.h"

#include "ZemMemo.h"
#include "ZemString.h"
#include "ZemWin.h"
#include "Zemed_lib_stats.h"

namespace zem {

// The selection is one block; without one, every line as the control reports it (its screen
// lines while it wraps) is a block. Pages follow the print settings' rows per page.
// The earlier build's "Laske &sanat" counts the same, with the shorter message.
void TTextForm::MnTilastoClick() { ShowTextCounts(StatisticsMessage); }
void TTextForm::mnLaskesanatClick() { ShowTextCounts(WordCountMessage); }

void TTextForm::ShowTextCounts(TCountsMessage message) {
    const int ala = PrintLimits().Ala;
    TTextCounts counts;
    long long characters = 0, lines = 0;
    std::string_view label;
    // A foreign character counts as one character: its bytes beyond the first are taken off.
    if (Memo->SelLength() > 0) {
        const std::string_view selected = Memo->TextView().substr(Memo->SelStart(), Memo->SelLength());
        const TForeign foreign = Memo->SelForeign();
        CountBlock(selected, foreign, ala, counts);
        characters = (long long)CharacterCount(selected, foreign);
        lines = CountOf("\n", selected) + 1;
        label = StatsLabelSelection;
    } else {
        // With the text in one piece the lines are views into it: a line's offset finds its marks.
        const char* text = Memo->HasForeign() ? Memo->TextView().data() : nullptr;
        characters = Memo->Length();
        Memo->ForEachReportedLine([&](std::string_view line) {
            if (text) {
                const std::size_t at = std::size_t(line.data() - text);
                const TForeign marks = Memo->ForeignOf(at, at + line.size());
                CountBlock(line, marks, ala, counts);
                characters -= (long long)(line.size() - CharacterCount(line, marks));
            } else {
                CountBlock(line, ala, counts);
            }
            ++lines;
        });
        label = StatsLabelText;
    }
    InfoBox("", message(label, characters, lines, counts));
}

}  // namespace zem
