// The edit control's text and selection, as the window code sees them.
#include "ZemMemo.h"
#include "ZemMemoSpelling.h"

#include "BigBlock.h"
#include "ZemCodec.h"

#include <QScrollBar>

#include <algorithm>

namespace zem::platform {
namespace {

// The sign is tested before the cast, since a negative int would become a huge size_t and end up
// at the limit instead of 0.
std::size_t Clamped(int value, std::size_t limit) { return value <= 0 ? 0 : std::min(std::size_t(value), limit); }

}  // namespace

TMemo::TMemo(QWidget* parent) : QAbstractScrollArea(parent) {
    InstallAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Without key compression each key press arrives as its own event, not several joined into one
    // text.
    setAttribute(Qt::WA_KeyCompression, false);
    viewport()->setCursor(Qt::IBeamCursor);
    // Qt then does not clear the background before painting, so the paint code has to cover every
    // pixel it is asked for.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setBackgroundRole(QPalette::Base);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    UpdateMetrics();
    UpdateScrollBars();
}

TMemo::~TMemo() = default;

std::string TMemo::Text() const { return FBuffer.Slice(0, FBuffer.Size()); }
// The view owns no bytes: a caller must be done with it before the text changes, or take Text()
// instead.
std::string_view TMemo::TextView() const { return FBuffer.Contiguous(0, FBuffer.Size()); }

// The filling functions share one order: BeforeChange while the old text is still there, then the
// new bytes, then the marks whose offsets refer to them, and AfterFill last with what BeforeChange
// returned.
void TMemo::SetText(std::string_view bytes, TForeign foreign) {
    const TToldChange told = BeforeChange(0, FBuffer.Size());
    FBuffer.Clear();
    FBuffer.Append(bytes);
    FBuffer.EndAppend();
    if (!foreign.empty()) FBuffer.SetForeign(std::move(foreign));
    AfterFill(told);
}

void TMemo::SetText(TByteBlock& whole, TForeign foreign) {
    const TToldChange told = BeforeChange(0, FBuffer.Size());
    FBuffer.Adopt(whole);
    if (!foreign.empty()) FBuffer.SetForeign(std::move(foreign));
    AfterFill(told);
}

// An empty piece ends the text, so `next` must not return one while more is to come. No foreign
// marks are set on this path.
void TMemo::SetTextFrom(const std::function<std::string_view()>& next) {
    const TToldChange told = BeforeChange(0, FBuffer.Size());
    FBuffer.Clear();
    for (std::string_view piece = next(); !piece.empty(); piece = next()) FBuffer.Append(piece);
    FBuffer.EndAppend();
    AfterFill(told);
}

// Handled as a new text although its length stays the same: the caret and the scroll position go
// back to the start.
void TMemo::MapBytes(const std::array<unsigned char, 256>& table) {
    const TToldChange told = BeforeChange(0, FBuffer.Size());
    FBuffer.MapBytes(table);
    AfterFill(told);
}

// A new text: the caret at the start, no history, the layout from scratch.
void TMemo::AfterFill(const TToldChange& told) {
    FCaret = FAnchor = 0;
    FDesiredX = -1;
    RebuildScreenCounts();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    viewport()->update();
    // The reports come last, when the caret, the screen counts and the scroll bars already fit the
    // new text, because a listener may ask for them at once.
    TellChange(told, 0, FBuffer.Size());
    SelectionChanged();
    emit textChanged();
}

int TMemo::LineCount() const { return int(FBuffer.LineCount()); }

int TMemo::FileLineCount() const {
    const std::size_t last = FBuffer.LineCount() - 1;
    // A text ending in a line break has an empty last line that a file would not count:
    // "a\r\nb\r\n" has three lines in the buffer, the third starting at 6, the size, so the result
    // is 2. An empty text gives 0.
    return LineCount() - (FBuffer.LineStart(last) == FBuffer.Size() ? 1 : 0);
}

std::string TMemo::Line(int index) const {
    if (index < 0 || std::size_t(index) >= FBuffer.LineCount()) return {};
    return FBuffer.Slice(FBuffer.LineStart(std::size_t(index)), FBuffer.LineEnd(std::size_t(index)));
}

std::vector<std::string> TMemo::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(FBuffer.LineCount());
    for (std::size_t i = 0; i < FBuffer.LineCount(); ++i) lines.push_back(FBuffer.Slice(FBuffer.LineStart(i), FBuffer.LineEnd(i)));
    return lines;
}

// A count of zero or less visits nothing, and one beyond the end visits all lines. The views point
// into the buffer, so `take` must copy what it wants to keep.
void TMemo::ForEachLine(int count, const std::function<void(std::string_view line)>& take) const {
    const std::size_t n = std::min(FBuffer.LineCount(), Clamped(count, FBuffer.LineCount()));
    for (std::size_t i = 0; i < n; ++i) take(FBuffer.Contiguous(FBuffer.LineStart(i), FBuffer.LineEnd(i)));
}

void TMemo::ForEachMarkedLine(int count, const std::function<void(std::string_view, TForeignView)>& take) const {
    const std::size_t n = std::min(FBuffer.LineCount(), Clamped(count, FBuffer.LineCount()));
    // One walk over all the marks, each line's moved into a list that is reused.
    const TForeignView all = FBuffer.ForeignView();
    TForeign marks;
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t from = FBuffer.LineStart(i), to = FBuffer.LineEnd(i);
        marks.clear();
        // `next` only moves forward, which relies on ascending marks. Each is made relative to its
        // line: in a line from 10 to 20, a mark at 12 is passed as 2. The list is cleared for the
        // next line, so `take` must not hold on to it.
        for (; next < all.size() && all[next] < to; ++next)
            if (all[next] >= from) marks.push_back(all[next] - from);
        take(FBuffer.Contiguous(from, to), marks);
    }
}

TForeign TMemo::SelForeign() const { return FBuffer.ForeignIn(std::min(FCaret, FAnchor), std::max(FCaret, FAnchor)); }

std::vector<std::string> TMemo::ReportedLines() {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < FBuffer.LineCount(); ++i) {
        const std::vector<std::size_t>& starts = SegmentStarts(i);
        const std::size_t end = FBuffer.LineEnd(i);
        // A segment ends where the next one starts, the last at the line's end: a line from 0 to
        // 25 with starts 0, 10 and 20 gives 0-10, 10-20 and 20-25.
        for (std::size_t k = 0; k < starts.size(); ++k)
            lines.push_back(FBuffer.Slice(starts[k], k + 1 < starts.size() ? starts[k + 1] : end));
    }
    return lines;
}

// Gives the same segments as ReportedLines without copying their text, but leaves out the empty
// line after a final line break, since it counts by FileLineCount.
void TMemo::ForEachReportedLine(const std::function<void(std::string_view line)>& take) {
    const std::size_t count = std::size_t(FileLineCount());
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = FBuffer.LineEnd(i);
        if (!FWrap) {
            take(FBuffer.Contiguous(FBuffer.LineStart(i), end));
            continue;
        }
        // Copied, so the list stays valid whatever `take` asks of this control during the walk.
        const std::vector<std::size_t> starts = SegmentStarts(i);
        for (std::size_t k = 0; k < starts.size(); ++k)
            take(FBuffer.Contiguous(starts[k], k + 1 < starts.size() ? starts[k + 1] : end));
    }
}

// The caret may stand before or after the anchor, depending on the direction of selecting; the
// lower of the two is the start.
int TMemo::SelStart() const { return int(std::min(FCaret, FAnchor)); }
int TMemo::SelLength() const { return int(std::max(FCaret, FAnchor) - std::min(FCaret, FAnchor)); }

void TMemo::SetSelStart(int offset) {
    const std::size_t at = FBuffer.Snap(Clamped(offset, FBuffer.Size()));
    SetCaretAndAnchor(at, at);
}

// Keeps the lower end of the selection and puts the caret at the upper one. The length is limited
// first and the sum after it: in a text of 100 bytes, start 90 and length 50 end at 100.
void TMemo::SetSelLength(int length) {
    const std::size_t start = std::min(FCaret, FAnchor);
    const std::size_t end = FBuffer.Snap(std::min(FBuffer.Size(), start + Clamped(length, FBuffer.Size())));
    SetCaretAndAnchor(end, start);
}

std::string TMemo::SelText() const { return FBuffer.Slice(std::min(FCaret, FAnchor), std::max(FCaret, FAnchor)); }

void TMemo::ReplaceSelection(std::string_view bytes, TForeignView foreign) {
    Edit(std::min(FCaret, FAnchor), std::max(FCaret, FAnchor), bytes, false, false, foreign);
}

void TMemo::ReplaceSelectionUndoable(std::string_view bytes, TForeignView foreign) {
    Edit(std::min(FCaret, FAnchor), std::max(FCaret, FAnchor), bytes, false, true, foreign);
}

void TMemo::ReplaceAndSelect(std::string_view bytes, TForeignView foreign) {
    // Taken before the edit, which collapses the selection to the end of the new text. Replacing
    // 10-14 by six bytes leaves the caret at 16, and the anchor is then put back at 10.
    const std::size_t start = std::min(FCaret, FAnchor);
    ReplaceSelectionUndoable(bytes, foreign);
    SetCaretAndAnchor(FCaret, start);
}

// `whole` is the complete new text, of which the first `head` and the last `tail` bytes equal the
// old ones; only the middle counts as changed. With head 10 and tail 20, an old size of 100 and a
// new one of 130, the old range 10-80 becomes 10-110. Head and tail together must not exceed
// either size.
void TMemo::ReplaceWhole(TByteBlock& whole, std::size_t head, std::size_t tail, bool oldToClipboard, TForeign foreign) {
    // Read at once, because the buffer may take over the block before the caret is placed.
    const std::size_t size = whole.size();
    const auto replace = [&] {
        const std::size_t oldLines = FBuffer.LineCount();
        const TToldChange told = BeforeChange(head, FBuffer.Size() - tail);
        FBuffer.EndTyping();
        const TForeignView changedForeign = zem::ForeignIn(foreign, head, size - tail);
        TForeign moved;
        // Unsigned arithmetic wraps, so adding 0 - head subtracts it: with head 10, a mark at 15
        // becomes 5, relative to the changed part. This must precede the std::move of `foreign`
        // below.
        AppendForeign(moved, changedForeign, std::size_t(0) - head);
        // If the buffer does not adopt the block, the changed middle alone is copied in as an
        // ordinary undoable edit, with the shifted marks.
        if (!FBuffer.ReplaceAdopting(whole, head, tail, FCaret, std::move(foreign))) {
            const std::string_view changed = whole.View().substr(head, size - head - tail);
            FBuffer.Replace(head, FBuffer.Size() - tail, changed, FCaret, false, true, moved);
        }
        FCaret = FBuffer.Snap(size - tail);
        FAnchor = head;
        AfterChange(oldLines, told);
    };
    if (!oldToClipboard) {
        replace();
        return;
    }
    SetCaretAndAnchor(FBuffer.Size() - tail, head);  // the part replaced goes on the clipboard
    ReplaceCopyingOld(head, FBuffer.Size() - tail, replace);
}

int TMemo::Length() const { return int(FBuffer.Size()); }
int TMemo::SelEndLine() const { return int(FBuffer.LineOf(std::max(FCaret, FAnchor))); }

int TMemo::SelEndColumn() const {
    const std::size_t end = std::max(FCaret, FAnchor);
    const std::size_t start = FBuffer.LineStart(FBuffer.LineOf(end));
    std::size_t column = end - start;
    // A column counts characters, not bytes: six bytes before the selection's end, three of them
    // one foreign character, give column 4. The marks are relative to `start`, hence the sum.
    for (std::size_t m : FBuffer.ForeignIn(start, end)) column -= ForeignLength(static_cast<unsigned char>(FBuffer.At(start + m))) - 1;
    return int(column);
}

bool TMemo::Modified() const { return FBuffer.Modified(); }

void TMemo::SetModified(bool modified) {
    FBuffer.SetModified(modified);
}

bool TMemo::IsUndoAvailable() const { return FBuffer.CanUndo(); }

// The line count and BeforeChange's result must be taken before the buffer changes, since
// AfterChange compares the old state with the new. The selection collapses to the end of the
// inserted bytes.
void TMemo::Edit(std::size_t from, std::size_t to, std::string_view bytes, bool typing, bool undoable,
                 TForeignView foreign) {
    const std::size_t oldLines = FBuffer.LineCount();
    const TToldChange told = BeforeChange(from, to);
    const std::size_t end = FBuffer.Replace(from, to, bytes, FCaret, typing, undoable, foreign);
    FCaret = FAnchor = end;
    AfterChange(oldLines, told);
}

// Brings everything that depends on the text up to date after one replacement, be it an edit, an
// undo or a redo. The caller has already set the caret. With word wrap on, only the lines touched
// are measured again.
void TMemo::AfterChange(std::size_t oldLineCount, const TToldChange& told) {
    const TTextBuffer::TChange change = FBuffer.LastChange();
    const std::size_t first = FBuffer.LineOf(change.at);
    const std::size_t newLast = FBuffer.LineOf(change.at + change.inserted);
    const std::size_t oldLast = newLast + oldLineCount - FBuffer.LineCount();
    if (FWrap) {
        // A remembered pair of text line and screen line may no longer match after the change; 0
        // and 0 fit whatever the text.
        FWalkLine = FWalkScreen = 0;
        // The old counts leave the total before they are erased and the new ones are added below,
        // so FScreenTotal stays the sum of FScreenCounts.
        for (std::size_t i = first; i <= oldLast && i < FScreenCounts.size(); ++i) FScreenTotal -= FScreenCounts[i];
        const auto at = FScreenCounts.begin() + std::ptrdiff_t(first);
        FScreenCounts.erase(at, FScreenCounts.begin() + std::ptrdiff_t(std::min(oldLast + 1, FScreenCounts.size())));
        std::vector<std::uint32_t> counts;
        for (std::size_t i = first; i <= newLast; ++i) counts.push_back(std::uint32_t(ScreenLinesOf(i)));
        for (std::uint32_t c : counts) FScreenTotal += c;
        FScreenCounts.insert(FScreenCounts.begin() + std::ptrdiff_t(first), counts.begin(), counts.end());
    }
    if (FSpelling) FSpelling->Changed(first, oldLast, newLast);
    FDesiredX = -1;
    UpdateScrollBars();
    // Follows UpdateScrollBars because a scroll bar limits its value to its current range: a caret
    // on a newly added last line could otherwise not be reached.
    EnsureCaretVisible();
    viewport()->update();
    TellChange(told, change.at, change.inserted);
    SelectionChanged();
    emit textChanged();
}

void TMemo::SetCaretAndAnchor(std::size_t caret, std::size_t anchor) {
    FCaret = FBuffer.Snap(std::min(caret, FBuffer.Size()));
    FAnchor = FBuffer.Snap(std::min(anchor, FBuffer.Size()));
    FDesiredX = -1;
    // Ends the run of typing, so that characters typed at the new place do not join the undo step
    // of those before.
    FBuffer.EndTyping();
    EnsureCaretVisible();
    viewport()->update();
    SelectionChanged();
}

void TMemo::MoveCaret(std::size_t to, bool keepAnchor) {
    // SetCaretAndAnchor forgets the wished-for x position, so it is saved and put back; repeated
    // moves up and down can thus pass a short line and return to the same x.
    const qreal desired = FDesiredX;
    SetCaretAndAnchor(to, keepAnchor ? FAnchor : to);
    FDesiredX = desired;
}

void TMemo::undo() {
    const std::size_t oldLines = FBuffer.LineCount();
    // The coming change is looked up first, because BeforeChange needs its range while the text
    // still stands as it was.
    const TTextBuffer::TChange next = FBuffer.NextUndo();
    const TToldChange told = BeforeChange(next.at, next.at + next.removed);
    const std::size_t caret = FBuffer.Undo();
    // npos means there was nothing to undo: the text is the same, so the caret stays and no change
    // is reported.
    if (caret == TTextBuffer::npos) return;
    FCaret = FAnchor = FBuffer.Snap(std::min(caret, FBuffer.Size()));
    AfterChange(oldLines, told);
}

void TMemo::redo() {
    const std::size_t oldLines = FBuffer.LineCount();
    const TTextBuffer::TChange next = FBuffer.NextRedo();
    const TToldChange told = BeforeChange(next.at, next.at + next.removed);
    const std::size_t caret = FBuffer.Redo();
    if (caret == TTextBuffer::npos) return;
    FCaret = FAnchor = caret;
    AfterChange(oldLines, told);
}

void TMemo::selectAll() { SetCaretAndAnchor(FBuffer.Size(), 0); }

void TMemo::clear() {
    const TToldChange told = BeforeChange(0, FBuffer.Size());
    FBuffer.Clear();
    AfterFill(told);
}

void TMemo::insertPlainText(const QString& text) {
    // Separates the insertion from typing before it, so that one undo does not take back both.
    FBuffer.EndTyping();
    InsertCharacters(text, false);
}

void TMemo::InsertCharacters(const QString& text, bool typing) {
    std::string bytes;
    TForeign foreign;
    int replaced = 0;
    // Without a list, characters that have no byte are replaced and counted, and the count is
    // reported after the edit.
    AppendAsDocumentBytes(bytes, FKeepForeign ? &foreign : nullptr, text, replaced);
    std::size_t from = std::min(FCaret, FAnchor), to = std::max(FCaret, FAnchor);
    if (typing && from == to && FOverwrite) {
        // Overwriting stops at the line's end and takes as many characters as come in.
        const std::size_t lineEnd = FBuffer.LineEnd(FBuffer.LineOf(from));
        // Steps by characters, not bytes. With the caret before "cd" at a line's end, three typed
        // characters replace those two and the third is simply inserted; the line break stays.
        for (std::size_t n = CharacterCount(bytes, foreign); n > 0 && to < lineEnd; --n) to = CharRight(to);
    }
    Edit(from, to, bytes, typing, true, foreign);
    if (replaced > 0) emit foreignReplaced(replaced);
}

QString TMemo::TextRange(std::size_t from, std::size_t to, bool lineFeeds) const {
    // The end is limited first and the start by it, so a reversed or too large range gives an
    // empty or shorter text instead of a negative length.
    to = std::min(to, FBuffer.Size());
    from = std::min(from, to);
    // Room for the longest case: a plain byte gives one UTF-16 unit and a UTF-8 sequence no more
    // units than it has bytes. The string is cut to what was written.
    QString out(qsizetype(to - from), Qt::Uninitialized);
    QChar* p = out.data();
    if (FBuffer.HasForeign()) {  // a foreign character takes fewer characters than bytes
        p = MarkedBytesToChars(FBuffer.Contiguous(from, to), FBuffer.ForeignIn(from, to), p, lineFeeds);
        out.truncate(p - out.constData());
        return out;
    }
    // Every CR of the text begins a CR LF.
    FBuffer.ForEachPiece(from, to, [&p, lineFeeds](std::string_view piece) { p = BytesToChars(piece, p, lineFeeds); });
    out.truncate(p - out.constData());
    return out;
}

bool TMemo::WordWrap() const { return FWrap; }

void TMemo::SetWordWrap(bool wrap) {
    // Set before the early return, so the policy fits the wrap mode even when that does not
    // change.
    setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    if (wrap == FWrap) return;
    FWrap = wrap;
    horizontalScrollBar()->setValue(0);
    RebuildScreenCounts();
    UpdateScrollBars();
    EnsureCaretVisible();
    viewport()->update();
}

QColor TMemo::FontColor() const { return palette().color(QPalette::Text); }

void TMemo::SetFontColor(const QColor& color) {
    // Changes a copy of the current palette, so the other colours keep their values.
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

QColor TMemo::BackgroundColor() const { return palette().color(QPalette::Base); }

void TMemo::SetBackgroundColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

void TMemo::CloneSettingsFrom(const TMemo& other) {
    setFont(other.font());
    setPalette(other.palette());
    // Must come before the scroll bar policies are copied, since SetWordWrap sets the horizontal
    // one itself. The text, the selection and the undo history are not copied.
    SetWordWrap(other.WordWrap());
    setVerticalScrollBarPolicy(other.verticalScrollBarPolicy());
    setHorizontalScrollBarPolicy(other.horizontalScrollBarPolicy());
    SetSpellChecking(other.FSpelling != nullptr);
}

}  // namespace zem::platform
