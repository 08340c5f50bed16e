/*
 * Finds the words a speller does not know in the edit control, underlines them with a red wave,
 * offers corrections in the context menu and steps from one to the next. Results are cached per
 * line. Painting asks for a line, and if its answer is not ready the line joins a waiting set that
 * a zero-delay timer works through in short slices. The context menu and the step to the next word
 * check at once instead of waiting. Cached results hold for one text version and one word list
 * generation, so entry points drop stale ones before reading.
 */
#include "ZemMemoSpelling.h"

#include "ZemCodec.h"
#include "ZemMemo.h"
#include "ZemSpelling_texts.h"
#include "ZemWin.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QPainter>
#include <QPolygonF>
#include <QRegion>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>

namespace zem::platform {

namespace {

// Looked at between pieces, so a slice can overrun by the time one piece takes.
constexpr qint64 kSliceMs = 8;             // an idle slice gives way to typing after this long
constexpr std::size_t kPieceBytes = 8192;  // a long line is checked this much at a time
// Reaching this many cached lines empties the whole cache; what is on screen is then asked for
// again.
constexpr std::size_t kMaxKeptLines = 20000;

// Words added to the personal list or ignored change the answers for every memo.
unsigned wordListGeneration = 0;

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Being a child of the memo, it is destroyed with it. Starting from the current version and
// generation keeps the empty cache from counting as stale.
TMemoSpelling::TMemoSpelling(TMemo* memo, TSpeller& speller)
    : QObject(memo), FMemo(memo), FSpeller(speller), FVersion(memo->FBuffer.Version()),
      FWordListGeneration(wordListGeneration) {}

// True means that everything was forgotten, waiting lines included, so pointers into the cache are
// dead and partly checked lines start over.
bool TMemoSpelling::DropIfStale() {
    if (FVersion == FMemo->FBuffer.Version() && FWordListGeneration == wordListGeneration &&
        FLines.size() < kMaxKeptLines)
        return false;
    FLines.clear();
    FWaiting.clear();
    FVersion = FMemo->FBuffer.Version();
    FWordListGeneration = wordListGeneration;
    return true;
}

// Null means "not known yet": the line is queued and the caller paints without underlines. A
// returned pointer leads into the cache, so use it before anything drops or shifts the entries.
const std::vector<TMemoSpelling::Range>* TMemoSpelling::UnknownOf(std::size_t line) {
    DropIfStale();
    const auto found = FLines.find(line);
    if (found != FLines.end() && found->second.done) return &found->second.unknown;
    // A line of words met before is checked at once: no dictionary look-up, no second paint.
    if (found == FLines.end() && FMemo->FBuffer.LineEnd(line) - FMemo->FBuffer.LineStart(line) <= kPieceBytes) {
        Checked state;
        // If a word would need a look-up, this local state is thrown away and the idle check
        // begins at the start of the line.
        if (CheckPiece(line, state, true)) return &(FLines[line] = std::move(state)).unknown;
    }
    FWaiting.insert(line);
    if (!FIdle.isActive()) FIdle.start(0, this);
    return nullptr;
}

// Checks the next piece of the line, ending at a blank so that no word is cut.
bool TMemoSpelling::CheckPiece(std::size_t line, Checked& state, bool askedOnly) {
    // False means "call again with the same state": `upTo` is where the next piece begins, and
    // ranges are kept relative to the line's start so that they survive the line moving. An empty
    // line is done at once.
    TTextBuffer& buffer = FMemo->FBuffer;
    const std::size_t start = buffer.LineStart(line), end = buffer.LineEnd(line);
    const std::size_t from = start + state.upTo;
    std::size_t to = end;
    if (end - from > kPieceBytes) {
        const std::string_view ahead = buffer.Contiguous(from, end);
        // With 20000 bytes left and the last blank within reach at 8190, this piece is 0 to 8190
        // and the next starts on that blank. A run without blanks is cut at the full piece size,
        // and Snap then keeps the cut from splitting a character.
        std::size_t cut = kPieceBytes;
        while (cut > 0 && !IsBlankByte(ahead[cut])) --cut;
        to = from + (cut > 0 ? cut : kPieceBytes);
        to = buffer.Snap(to);
    }
    const std::string_view bytes = buffer.Contiguous(from, to);
    const TForeign marks = buffer.ForeignIn(from, to);
    std::vector<Range> found;
    const bool complete = ForEachUnknownWord(
        FSpeller, bytes, marks,
        [&](std::size_t at, std::size_t length) { found.emplace_back(state.upTo + at, state.upTo + at + length); },
        askedOnly);
    // Nothing is stored from an unfinished pass, so `state` stays as it was and no range is
    // entered twice.
    if (!complete) return false;
    state.unknown.insert(state.unknown.end(), found.begin(), found.end());
    state.upTo = to - start;
    state.done = to == end;
    return state.done;
}

// Checks the line to its end, however long, and does not cache the result. It trusts the cache as
// it stands, so callers run DropIfStale first. Returning a copy keeps the ranges usable when the
// cache is cleared later.
std::vector<TMemoSpelling::Range> TMemoSpelling::UnknownNow(std::size_t line) {
    const auto found = FLines.find(line);
    if (found != FLines.end() && found->second.done) return found->second.unknown;
    Checked state;
    while (!CheckPiece(line, state)) {
    }
    return state.unknown;
}

// Finishes the queue without a time limit. If the results were stale the queue is already empty
// here, and the repaint asks for the visible lines anew.
void TMemoSpelling::CheckWaitingLines() {
    DropIfStale();
    for (std::size_t line : FWaiting) {
        if (line >= FMemo->FBuffer.LineCount()) continue;
        Checked& state = FLines[line];
        while (!CheckPiece(line, state)) {
        }
    }
    FWaiting.clear();
    FMemo->viewport()->update();
}

// One idle slice: the waiting lines that are still on screen, until the slice's time is up.
void TMemoSpelling::timerEvent(QTimerEvent* event) {
    if (event->timerId() != FIdle.timerId()) return QObject::timerEvent(event);
    // The timer would repeat by itself; it is started again below if lines are still waiting.
    FIdle.stop();
    if (DropIfStale()) return FMemo->viewport()->update();  // painting asks again for what it shows
    std::size_t first = 0, last = 0;
    const std::size_t top = std::size_t(FMemo->verticalScrollBar()->value());
    FMemo->SegmentAtScreenLine(top, &first);
    FMemo->SegmentAtScreenLine(top + std::size_t(FMemo->VisibleScreenLines()), &last);
    QElapsedTimer clock;
    clock.start();
    // A waiting line was painted without underlines: only a line with unknown words is painted again.
    QRegion underlined;
    while (!FWaiting.empty() && clock.elapsed() < kSliceMs) {
        const std::size_t line = *FWaiting.begin();
        if (line < first || line > last || line >= FMemo->FBuffer.LineCount()) {
            FWaiting.erase(FWaiting.begin());  // scrolled away: asked again if it comes back
            continue;
        }
        Checked& state = FLines[line];
        // The line stays in the waiting set and its progress in the cache, so a long line
        // continues with its next piece, in this slice or a later one.
        if (!CheckPiece(line, state)) continue;
        FWaiting.erase(FWaiting.begin());
        if (state.unknown.empty()) continue;
        const qreal y = (qreal(FMemo->FirstScreenLine(line)) - qreal(top)) * FMemo->FLineHeight;
        underlined += QRectF(0, y, FMemo->viewport()->width(), qreal(FMemo->ScreenLinesOf(line)) * FMemo->FLineHeight)
                          .toAlignedRect();
    }
    if (!underlined.isEmpty()) FMemo->viewport()->update(underlined);
    if (!FWaiting.empty()) FIdle.start(0, this);
}

// `from` and `to` bound one screen row in buffer offsets. A word wrapped across rows is clipped to
// each: with rows 100-140 and 140-180, a word at 135-145 gets a wave over 135-140 and another over
// 140-145.
void TMemoSpelling::Underline(QPainter& p, std::size_t line, std::size_t from, std::size_t to, qreal y, qreal shift) {
    const std::vector<Range>* unknown = UnknownOf(line);
    if (!unknown || unknown->empty()) return;
    const std::size_t lineStart = FMemo->FBuffer.LineStart(line);
    const qreal base = y + FMemo->FLineHeight - 2.5;  // below the descenders, within the row
    p.save();
    p.setPen(QPen(QColor(220, 0, 0), 1));
    QPolygonF wave;
    for (const auto& [wordFrom, wordTo] : *unknown) {
        const std::size_t a = std::max(from, lineStart + wordFrom), b = std::min(to, lineStart + wordTo);
        if (a >= b) continue;
        const qreal x0 = FMemo->Width(from, a) + shift, x1 = FMemo->Width(from, b) + shift;
        wave.clear();
        wave << QPointF(x0, base);
        // A point every 2 pixels, alternately 1.5 above and below the base; the last is held to x1
        // so that the wave does not run past the word.
        for (qreal x = x0 + 2, up = -1; x <= x1 + 0.5; x += 2, up = -up) wave << QPointF(std::min(x, x1), base + up * 1.5);
        p.drawPolyline(wave);
    }
    p.restore();
}

void TMemoSpelling::Changed(std::size_t first, std::size_t oldLast, std::size_t newLast) {
    // One splice since the last look: the lines after it move; anything more is checked anew.
    if (FVersion + 1 != FMemo->FBuffer.Version()) {
        DropIfStale();
        return;
    }
    std::unordered_map<std::size_t, Checked> kept;
    for (auto& [line, state] : FLines) {
        if (line < first) kept.emplace(line, std::move(state));
        else if (line > oldLast) kept.emplace(line - oldLast + newLast, std::move(state));
    }
    FLines = std::move(kept);
    FWaiting.clear();  // painting asks for the lines on screen again
    // The word list generation is left alone, so a change to the lists is still noticed by the
    // next DropIfStale.
    FVersion = FMemo->FBuffer.Version();
}

void TMemoSpelling::Replace(std::size_t from, std::size_t to, const std::string& utf8) {
    FMemo->SetCaretAndAnchor(to, from);
    FMemo->insertPlainText(QString::fromUtf8(utf8));  // one undo step, as typing over a selection
}

void TMemoSpelling::OfferCorrections(QMenu* menu, std::size_t offset) {
    TTextBuffer& buffer = FMemo->FBuffer;
    const std::size_t line = buffer.LineOf(offset), lineStart = buffer.LineStart(line);
    DropIfStale();
    const std::vector<Range> unknown = UnknownNow(line);
    const auto word = std::find_if(unknown.begin(), unknown.end(), [&](const Range& r) {
        // Both ends count, so a caret just behind the last letter still finds the word.
        return lineStart + r.first <= offset && offset <= lineStart + r.second;
    });
    if (word == unknown.end()) return;
    const std::size_t from = lineStart + word->first, to = lineStart + word->second;
    const std::string utf8 = WordToUtf8(buffer.Slice(from, to), buffer.ForeignIn(from, to));
    const unsigned long long version = buffer.Version();
    // Each entry acts only on the text the menu was made for.
    const auto act = [this, version](auto&& what) {
        return [this, version, what] {
            if (FMemo->FBuffer.Version() == version) what();
        };
    };
    // New entries go in front of the menu's first one, in the order they are inserted; in an empty
    // menu this is null and they are appended.
    QAction* before = menu->actions().value(0);
    const std::vector<std::string> suggestions = FSpeller.Suggest(utf8);
    for (const std::string& s : suggestions) {
        QAction* a = new QAction(QString::fromUtf8(s), menu);
        connect(a, &QAction::triggered, this, act([this, from, to, s] { Replace(from, to, s); }));
        menu->insertAction(before, a);
    }
    if (suggestions.empty()) {
        QAction* none = new QAction(Utf8(spelling_texts::kNoSuggestions), menu);
        none->setEnabled(false);
        menu->insertAction(before, none);
    }
    menu->insertSeparator(before);
    QAction* add = new QAction(Utf8(spelling_texts::kAddToList), menu);
    // Works on its own copy of the word, so unlike a replacement it remains valid after the text
    // changes. The generation goes up even if writing the list failed.
    connect(add, &QAction::triggered, this, [this, utf8] {
        std::string error;
        const bool written = FSpeller.AddPersonal(utf8, error);
        ++wordListGeneration;
        FMemo->viewport()->update();
        if (!written) ErrorBox(spelling_texts::kListNotWritten + error);
    });
    QAction* ignore = new QAction(Utf8(spelling_texts::kIgnoreAll), menu);
    connect(ignore, &QAction::triggered, this, [this, utf8] {
        FSpeller.Ignore(utf8);
        ++wordListGeneration;
        FMemo->viewport()->update();
    });
    menu->insertAction(before, add);
    menu->insertAction(before, ignore);
    if (before) menu->insertSeparator(before);
}

bool TMemoSpelling::SelectNextUnknown() {
    DropIfStale();
    TTextBuffer& buffer = FMemo->FBuffer;
    // Starting from the selection's end makes repeated calls move on from the word just selected.
    const std::size_t from = std::max(FMemo->FCaret, FMemo->FAnchor);
    const std::size_t fromLine = buffer.LineOf(from), lines = buffer.LineCount();
    for (std::size_t k = 0; k <= lines; ++k) {
        const std::size_t line = (fromLine + k) % lines;
        const std::vector<Range> unknown = UnknownNow(line);
        const std::size_t lineStart = buffer.LineStart(line);
        for (const Range& r : unknown) {
            const std::size_t start = lineStart + r.first;
            // The caret's own line: after the caret first, before it only at the end of the round.
            if (k == 0 && start < from) continue;
            if (k == lines && start >= from) break;
            FMemo->SetCaretAndAnchor(lineStart + r.second, start);
            return true;
        }
    }
    return false;
}

}  // namespace zem::platform

namespace zem::platform {

void TMemo::SetSpellChecking(bool on) {
    // A speller that is not ready counts as off, so asking for checking then removes an existing
    // checker.
    on = on && TSpeller::Shared().Ready();
    if (on == (FSpelling != nullptr)) return;
    // Its cache and timer go with it, and so do the connections of menu entries still open, which
    // then do nothing.
    delete FSpelling;
    FSpelling = on ? new TMemoSpelling(this, TSpeller::Shared()) : nullptr;
    viewport()->update();
}

}  // namespace zem::platform
