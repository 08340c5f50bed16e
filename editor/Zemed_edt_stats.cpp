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
    if (Memo->SelLength() > 0) {
        const std::string_view selected = Memo->TextView().substr(Memo->SelStart(), Memo->SelLength());
        CountBlock(selected, ala, counts);
        characters = (long long)selected.size();
        lines = CountOf("\n", selected) + 1;
        label = StatsLabelSelection;
    } else {
        Memo->ForEachReportedLine([&](std::string_view line) {
            CountBlock(line, ala, counts);
            ++lines;
        });
        characters = Memo->Length();
        label = StatsLabelText;
    }
    InfoBox("", message(label, characters, lines, counts));
}

}  // namespace zem
