// TTextForm: find, find again and replace, with the modeless find and replace dialogs.
#include "Zemed_edt.h"

#include "BigBlock.h"
#include "ZemApplication.h"
#include "ZemBestFit.h"
#include "ZemFindDialog.h"
#include "ZemMemo.h"
#include "ZemWin.h"
#include "Zemed_edt_texts.h"
#include "Zemed_lib_search.h"

#include <QGuiApplication>
#include <QScreen>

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

// The same span widened so that it holds every foreign character whose mark changed and cuts
// none: equal bytes may be marked in one text and not in the other.
TChangedSpan ChangedSpan(std::string_view before, TForeignView beforeMarks, std::string_view after,
                         TForeignView afterMarks) {
    TChangedSpan span = ChangedSpan(before, after);
    if (beforeMarks.empty() && afterMarks.empty()) return span;
    const auto length = [](std::string_view bytes, std::size_t m) { return ForeignLength(static_cast<unsigned char>(bytes[m])); };
    // Head: the marks before it are the same in both texts, and none crosses it.
    std::size_t i = 0;
    while (i < beforeMarks.size() && i < afterMarks.size() && beforeMarks[i] < span.head && beforeMarks[i] == afterMarks[i]) ++i;
    if (i < beforeMarks.size() && beforeMarks[i] < span.head) span.head = beforeMarks[i];
    if (i < afterMarks.size() && afterMarks[i] < span.head) span.head = afterMarks[i];
    if (i > 0 && beforeMarks[i - 1] + length(before, beforeMarks[i - 1]) > span.head) span.head = beforeMarks[i - 1];
    // Tail: the same from the ends, as distances from the end.
    const auto startFromEnd = [](std::string_view bytes, std::size_t m) { return bytes.size() - m; };
    std::size_t b = beforeMarks.size(), a = afterMarks.size();
    while (b > 0 && a > 0 && startFromEnd(before, beforeMarks[b - 1]) <= span.tail &&
           startFromEnd(before, beforeMarks[b - 1]) == startFromEnd(after, afterMarks[a - 1]))
        --b, --a;
    if (b > 0) span.tail = std::min(span.tail, startFromEnd(before, beforeMarks[b - 1]) - length(before, beforeMarks[b - 1]));
    if (a > 0) span.tail = std::min(span.tail, startFromEnd(after, afterMarks[a - 1]) - length(after, afterMarks[a - 1]));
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
// dialog's match-case option makes the comparison exact; F3 always folds a-z (and, with
// "Ääkköset samaksi kirjaimeksi", the other letters of Windows-1252). The earlier build always
// compares exactly.
bool TTextForm::FindNext(TFindDialog* dialog) {
    if (dialog) {
        TMarkedText pattern = dialog->MarkedFindText();
        SearchText = std::move(pattern.bytes);
        SearchForeign = std::move(pattern.foreign);
    }
    if (SearchText.empty()) return false;
    const bool matchCase = Variant.findAlwaysExactCase || (dialog && dialog->MatchCase());
    const int found = FindNextPosition(Memo->TextView(), Memo->ForeignView(), SearchText, SearchForeign, FSearchPos,
                                       TCaseRule::Of(matchCase, MnAakkosetSamaksi->isChecked()));
    if (found > 0) {
        FSearchPos = found;
        Memo->SetSelStart(found - 1);
        Memo->SetSelLength(int(SearchText.size()));
        UpdateTitleAndStatus();
        KeepSearchDialogsOffMatch();
        return true;
    }
    InfoBox("", texts::kNotFoundText);
    FSearchPos = -1;
    return false;
}

// A dialog over the match it selected moves off it, as the platform's find dialogs do: below
// the match when the screen has room there, else above it.
void TTextForm::KeepSearchDialogsOffMatch() {
    const QRect selection = Memo->SelectionRect();
    const QRect match(Memo->viewport()->mapToGlobal(selection.topLeft()), selection.size());
    for (TFindDialog* dialog : {FindDialog, ReplaceDialog}) {
        if (!dialog || !dialog->isVisible()) continue;
        const QRect frame = dialog->frameGeometry();
        if (!frame.intersects(match)) continue;
        const QScreen* screen = QGuiApplication::screenAt(match.center());
        const QRect room = (screen ? screen : dialog->screen())->availableGeometry();
        const int gap = match.height();
        const int below = match.bottom() + 1 + gap, above = match.top() - gap - frame.height();
        const int top = below + frame.height() <= room.bottom() + 1 || above < room.top() ? below : above;
        dialog->move(dialog->pos() + QPoint(0, top - frame.top()));
    }
}

TMarkedText TTextForm::Replacement() {
    TMarkedText replacement = ReplaceDialog->MarkedReplaceText();
    if (replacement.foreign.empty() || Memo->KeepsForeign()) return replacement;
    int replaced = 0;
    replacement.bytes = ToWindows1252BestFit(replacement.bytes, replacement.foreign, replaced);
    replacement.foreign.clear();
    ForeignReplaced(replaced);
    return replacement;
}

void TTextForm::ReplaceDialogReplace() {
    const TMarkedText replacement = Replacement();
    if (!ReplaceDialog->ReplaceAll()) {
        if (Memo->SelLength() == 0) return;
        Memo->ReplaceAndSelect(replacement.bytes, replacement.foreign);
        UpdateTitleAndStatus();
        KeepSearchDialogsOffMatch();
        return;
    }
    // Every match is replaced in one pass over the text, and the text goes back as one edit;
    // a replacement is never searched again.
    TMarkedText pattern = ReplaceDialog->MarkedFindText();
    SearchText = std::move(pattern.bytes);
    SearchForeign = std::move(pattern.foreign);
    // Views of the memo's own bytes and marks: only read before the text is replaced.
    const std::string_view before = Memo->TextView();
    const TForeignView beforeForeign = Memo->ForeignView();
    TByteBlock after;  // a big text takes it over as it is
    TForeign afterForeign;
    const TReplaceAllResult r =
        ReplaceAllText(before, beforeForeign, Memo->SelStart(), Memo->SelLength(), FSearchPos, SearchText, SearchForeign,
                       replacement.bytes, replacement.foreign,
                       TCaseRule::Of(Variant.findAlwaysExactCase || ReplaceDialog->MatchCase(), MnAakkosetSamaksi->isChecked()),
                       after, afterForeign);
    FSearchPos = r.SearchPos;
    if (r.Count > 0) {
        const TChangedSpan span = ChangedSpan(before, beforeForeign, after.View(), afterForeign);
        Memo->ReplaceWhole(after, span.head, span.tail, false, std::move(afterForeign));
        Memo->SetSelStart(r.CaretPos);
        UpdateTitleAndStatus();
    }
    if (!SearchText.empty()) InfoBox("", texts::kNotFoundText);
}

}  // namespace zem
