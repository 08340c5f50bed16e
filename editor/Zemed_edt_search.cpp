// TTextForm: find, find again and replace, with the modeless find and replace dialogs.
#include "Zemed_edt.h"

#include "BigBlock.h"
#include "ZemApplication.h"
#include "ZemFindDialog.h"
#include "ZemMemo.h"
#include "ZemWin.h"
#include "Zemed_edt_texts.h"
#include "Zemed_lib_search.h"

#include <algorithm>

namespace zem {

using platform::TFindDialog;

namespace {

// The part of `before` that `after` changed: bytes [head, before.size() - tail) of `before`
// became bytes [head, after.size() - tail) of `after`. A CR LF is never cut in two.
struct TChangedSpan {
    std::size_t head = 0, tail = 0;
};

TChangedSpan ChangedSpan(std::string_view before, std::string_view after) {
    TChangedSpan span;
    const std::size_t common = std::min(before.size(), after.size());
    while (span.head < common && before[span.head] == after[span.head]) ++span.head;
    if (span.head > 0 && before[span.head - 1] == '\r') --span.head;
    while (span.tail < common - span.head &&
           before[before.size() - 1 - span.tail] == after[after.size() - 1 - span.tail])
        ++span.tail;
    if (span.tail > 0 && before[before.size() - span.tail] == '\n') --span.tail;
    return span;
}

}  // namespace

TFindDialog* TTextForm::SearchDialog(bool withReplace) {
    TFindDialog*& dialog = withReplace ? ReplaceDialog : FindDialog;
    if (!dialog) {
        dialog = new TFindDialog(this, withReplace);
        if (withReplace) {
            dialog->OnFind = [this] { platform::RunCommand([this] { ReplaceDialogFind(); }); };
            dialog->OnReplace = [this] { platform::RunCommand([this] { ReplaceDialogReplace(); }); };
        } else {
            dialog->OnFind = [this] { platform::RunCommand([this] { FindDialogFind(); }); };
        }
    }
    return dialog;
}

void TTextForm::mnEtsiClick() {
    FSearchPos = 0;
    SearchDialog(false)->Execute();
}

void TTextForm::mnKorvaaClick() {
    FSearchPos = 0;
    SearchDialog(true)->Execute();
}

// After a search that found nothing the position stays -1, so F3 starts again from the top.
void TTextForm::mnEtsiuudelleenClick() {
    if (FSearchPos >= 0) FSearchPos = Memo->SelStart() + 1;
    if (!SearchText.empty()) FindNext(nullptr);
}

void TTextForm::FindDialogFind() { FindNext(FindDialog); }
void TTextForm::ReplaceDialogFind() { FindNext(ReplaceDialog); }

// Searches from one character after the last match start, so matches may overlap. Only the
// dialog's match-case option makes the comparison exact; F3 always folds a-z. The earlier build
// always compares exactly.
bool TTextForm::FindNext(TFindDialog* dialog) {
    if (dialog) SearchText = dialog->FindText();
    if (SearchText.empty()) return false;
    const bool matchCase = Variant.findAlwaysExactCase || (dialog && dialog->MatchCase());
    const int found = FindNextPosition(Memo->TextView(), SearchText, FSearchPos, matchCase);
    if (found > 0) {
        FSearchPos = found;
        Memo->SetSelStart(found - 1);
        Memo->SetSelLength(int(SearchText.size()));
        UpdateTitleAndStatus();
        return true;
    }
    InfoBox("", texts::kNotFoundText);
    FSearchPos = -1;
    return false;
}

void TTextForm::ReplaceDialogReplace() {
    const std::string replacement = ReplaceDialog->ReplaceText();
    if (!ReplaceDialog->ReplaceAll()) {
        if (Memo->SelLength() == 0) return;
        Memo->ReplaceAndSelect(replacement);
        UpdateTitleAndStatus();
        return;
    }
    // Every match is replaced in one pass over the text, and the text goes back as one edit;
    // a replacement is never searched again.
    SearchText = ReplaceDialog->FindText();
    // A view of the memo's own bytes: it is only read before the text is replaced.
    const std::string_view before = Memo->TextView();
    TByteBlock after;  // a big text takes it over as it is
    const TReplaceAllResult r =
        ReplaceAllText(before, Memo->SelStart(), Memo->SelLength(), FSearchPos, SearchText, replacement,
                       Variant.findAlwaysExactCase || ReplaceDialog->MatchCase(), after);
    FSearchPos = r.SearchPos;
    if (r.Count > 0) {
        const TChangedSpan span = ChangedSpan(before, after.View());
        Memo->ReplaceWhole(after, span.head, span.tail, false);
        Memo->SetSelStart(r.CaretPos);
        UpdateTitleAndStatus();
    }
    if (!SearchText.empty()) InfoBox("", texts::kNotFoundText);
}

}  // namespace zem
