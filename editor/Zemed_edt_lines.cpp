// TTextForm: sorting, transposing and reversing the selected lines.
#include "Zemed_edt.h"

#include "BigBlock.h"
#include "ZemLocale.h"
#include "ZemMemo.h"
#include "Zemed_lib_lines.h"
#include "Zemed_lib_paragraphs.h"

namespace zem {

void TTextForm::mnAakkostaClick() { SortSelection(); }
void TTextForm::mnTransponoiClick() { TransposeSelection(); }
void TTextForm::mnKaannaRivitClick() { ReverseSelection(); }

void TTextForm::SortSelection() {
    SetShortDateFormat(platform::SystemShortDateFormat());  // dates sort by the user's own format
    if (MnSuomalainenJarjestys->isChecked()) {
        RearrangeSelectedLines([](std::vector<std::string>& list) { SortLines(list, 0, -1, TTextOrder::Finnish); },
                               [](std::string_view text, TForeignView foreign) {
                                   return SortMarkedLines(text, foreign, TTextOrder::Finnish);
                               });
    } else {
        RearrangeSelectedLines([](std::vector<std::string>& list) { SortLines(list, 0, -1); }, &SortMarkedLines);
    }
}

void TTextForm::TransposeSelection() { RearrangeSelectedLines(&TransposeTable, &TransposeMarkedLines); }
void TTextForm::ReverseSelection() { RearrangeSelectedLines(&ReverseLines, &ReverseMarkedLines); }

// A final line break of the selection is left out of it, so that whole selected lines keep
// their break. The selection before the command stays on the clipboard; the result is selected.
void TTextForm::RearrangeSelectedLines(void (*rearrange)(std::vector<std::string>& list),
                                       TMarkedText (*marked)(std::string_view text, TForeignView foreign)) {
    // The memo's own bytes are read in place: the result is made before the text changes.
    std::string_view text = Memo->TextView().substr(Memo->SelStart(), Memo->SelLength());
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
        Memo->SetSelLength(Memo->SelLength() - 2);
    }
    if (text.empty()) return;
    // Foreign characters move with their lines or cells: the marked job, whose result is one
    // more copy of the selection.
    if (const TForeign foreign = Memo->SelForeign(); !foreign.empty()) {
        const TMarkedText result = marked(text, foreign);
        Memo->ReplaceAndSelectCopyingOld(result.bytes, result.foreign);
        UpdateTitleAndStatus();
        return;
    }
    std::vector<std::string> list;
    SplitLines(text, list);
    rearrange(list);
    // Selected from the start to the end (but for the final line break): the memo takes the
    // whole new text over as it is.
    const std::size_t rest = std::size_t(Memo->Length() - Memo->SelLength());
    if (Memo->SelStart() == 0 && (rest == 0 || (rest == 2 && Memo->TextView().ends_with("\r\n")))) {
        TByteBlock whole;
        JoinLines(list, whole);
        std::vector<std::string>().swap(list);
        whole.Append(rest ? "\r\n" : "");
        Memo->ReplaceWhole(whole, 0, rest, true);
    } else {
        const std::string result = JoinLines(list);
        std::vector<std::string>().swap(list);
        Memo->ReplaceAndSelectCopyingOld(result);
    }
    UpdateTitleAndStatus();
}

}  // namespace zem
