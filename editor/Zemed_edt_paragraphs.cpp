// TTextForm: wrapping and joining the paragraphs of the selection.
#include "Zemed_edt.h"

#include "BigBlock.h"
#include "ZemHyphen.h"
#include "ZemMemo.h"
#include "Zemed_lib_paragraphs.h"

namespace zem {

void TTextForm::mnRivitaClick() { ReflowSelection(true); }
void TTextForm::mnYhdistaClick() { ReflowSelection(false); }

// The selection is taken as it is (a final line break stays part of it); the text before the
// command stays on the clipboard and the result is selected.
void TTextForm::ReflowSelection(bool Wrap) {
    if (Memo->SelLength() == 0) return;
    const TPrintLimits limits = PrintLimits();
    const int width = limits.Oikea - limits.Vasen - 2;
    const THyphenPoints* hyphens = Wrap && MnTavutus->isChecked() ? &FinnishHyphenator() : nullptr;
    // The memo's own bytes are read in place: the result is made before the text changes.
    const std::string_view selection = Memo->TextView().substr(Memo->SelStart(), Memo->SelLength());
    // Foreign characters count one column each and are never broken; their marks follow them.
    if (const TForeign foreign = Memo->SelForeign(); !foreign.empty()) {
        if (selection.size() == std::size_t(Memo->Length())) {
            TByteBlock result;
            TForeign resultForeign;
            ReflowText(selection, foreign, Wrap, width, result, resultForeign, hyphens);
            Memo->ReplaceWhole(result, 0, 0, true, std::move(resultForeign));
        } else {
            const TMarkedText result = ReflowText(selection, foreign, Wrap, width, hyphens);
            Memo->ReplaceAndSelectCopyingOld(result.bytes, result.foreign);
        }
        UpdateTitleAndStatus();
        return;
    }
    if (selection.size() == std::size_t(Memo->Length())) {
        TByteBlock result;  // the whole text: the memo takes the result over as it is
        ReflowText(selection, Wrap, width, result, hyphens);
        Memo->ReplaceWhole(result, 0, 0, true);
    } else {
        Memo->ReplaceAndSelectCopyingOld(ReflowText(selection, Wrap, width, hyphens));
    }
    UpdateTitleAndStatus();
}

}  // namespace zem
