/*
 * Holds a text in one memory mapping with a gap at the place of editing, and keeps line starts,
 * line lengths and foreign-character marks beside it. Loading goes through Append calls closed by
 * EndAppend, or through Adopt, which can take over a mapping. Edits enter by Replace, which
 * records a step and lets Splice change the bytes and all indexes together; Undo and Redo run the
 * same Splice with the sides swapped. FDone splits FSteps into done and undone steps, and FClean
 * is the step count at which the text counts as unmodified.
 */
#include "ZemTextBuffer.h"

#include "BigBlock.h"
#include "ByteScan.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <new>
#include <sys/mman.h>

namespace zem {
namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kMinBlock = 64 * 1024;
constexpr std::size_t kKeepBlockFrom = std::size_t(1) << 20;  // removals that keep the old block
constexpr std::size_t kIdleGap = std::size_t(1) << 20;  // the gap a filled text keeps at most
constexpr std::size_t kAppendChunk = 64 * 1024;  // input bytes normalised into the gap at once

// Rounds up to a multiple of `to`: 5000 with 4096 gives 8192, and 0 stays 0.
std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// Writes `in` with CR LF breaks to `out` (room for twice its size); `afterCr` carries a CR that
// ended the previous piece, whose LF may open this one. Returns the end of the written bytes.
char* CopyWithCrLf(std::string_view in, char* out, bool& afterCr) {
    std::size_t i = 0;
    // The CR that ended the previous piece was already written as CR LF, so its LF is dropped
    // here: "a\r" followed by "\nb" gives one break, not two.
    if (afterCr && !in.empty() && in[0] == '\n') i = 1;
    for (; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '\r') {
            *out++ = '\r';
            *out++ = '\n';
            if (i + 1 < in.size() && in[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            *out++ = '\r';
            *out++ = '\n';
        } else {
            *out++ = c;
        }
    }
    // An empty piece leaves the flag alone, so a CR still waits for the LF of a later piece.
    if (!in.empty()) afterCr = in.back() == '\r';
    return out;
}

// True when every CR of the bytes is followed by LF and every LF follows a CR: each LF is
// checked where it is found, and then as many CRs as LFs leave no CR without its LF.
bool HasOnlyCrLf(std::string_view bytes) {
    std::size_t feeds = 0;
    bool eachAfterCr = true;
    ForEachByteAt(bytes, '\n', [&](std::size_t i) {
        eachAfterCr &= i > 0 && bytes[i - 1] == '\r';
        ++feeds;
    });
    // The count catches a CR without LF: in "\r\r\n" the LF follows a CR, but there are two CRs
    // for one LF.
    return eachAfterCr && CountByte(bytes, '\r') == feeds;
}

}  // namespace

std::string WithCrLf(std::string_view bytes) {
    // Twice the size is the worst case, a text of single CRs or LFs that each become two bytes.
    std::string out(bytes.size() * 2, '\0');
    bool afterCr = false;
    out.resize(std::size_t(CopyWithCrLf(bytes, out.data(), afterCr) - out.data()));
    return out;
}

TMappedBlock::~TMappedBlock() { Release(); }

void TMappedBlock::Release() {
    if (FData) munmap(FData, FSize);
    FData = nullptr;
    FSize = 0;
}

void TMappedBlock::Grow(std::size_t size, std::size_t keep) {
    // A request that already fits is no work, and Grow does not make the block smaller.
    if (size <= FSize) return;
    size = RoundUp(size, size >= kHugePage ? kHugePage : kPage);
    void* p;
    if (FData) {
        (void)keep;  // mremap keeps all the old pages, moving the mapping rather than copying bytes
        p = mremap(FData, FSize, size, MREMAP_MAYMOVE);
    } else {
        p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    }
    // The fields change after this check, so a failed call leaves the old block mapped and still
    // owned here.
    if (p == MAP_FAILED) throw std::bad_alloc();
    if (size >= kHugePage) madvise(p, size, MADV_HUGEPAGE);  // fewer page faults and TLB misses
    FData = static_cast<char*>(p);
    FSize = size;
}

void TMappedBlock::Shrink(std::size_t size) {
    size = RoundUp(size, kPage);
    // Size 0 is refused because a mapping cannot have length 0; Release is the way to give the
    // block up.
    if (!FData || size >= FSize || size == 0) return;
    // Without MREMAP_MAYMOVE the address stays the same, so pointers into the kept part remain
    // valid.
    if (mremap(FData, FSize, size, 0) == MAP_FAILED) return;  // shrinking in place; on failure it stays
    FSize = size;
}

// Takes ownership of data, which must be a mapping of its own: Release passes it to munmap and
// Grow passes it to mremap.
void TMappedBlock::Adopt(char* data, std::size_t size) {
    Release();
    FData = data;
    FSize = size;
}

TTextBuffer::TTextBuffer() {
    // An empty text has one line, which starts at 0 and has length 0. FLines and FLengths thus
    // begin with one entry each.
    FLines.Assign({0});
    FLengths.Add(0);
}

void TTextBuffer::Reserve(std::size_t more) {
    if (Gap() >= more) return;
    const std::size_t oldSize = FBlock.size();
    const std::size_t need = FLength + more;
    // The new size covers the text plus `more`, so the gap is large enough afterwards. The extra
    // half keeps a long run of small insertions from growing the block each time.
    FBlock.Grow(std::max({need + need / 2, oldSize + oldSize / 2, kMinBlock}), oldSize);
    const std::size_t tail = oldSize - FGapEnd;  // the text after the gap goes to the block's end
    const std::size_t newEnd = FBlock.size() - tail;
    // Moved with memmove because the old and the new place of the tail can overlap. This has to
    // follow Grow, which may have moved the whole block.
    if (tail) std::memmove(FBlock.data() + newEnd, FBlock.data() + FGapEnd, tail);
    FGapEnd = newEnd;
}

// Moves just the bytes between the gap and the new place across the gap. The text, its length and
// the offsets in the indexes stay the same. With the gap at [10, 20), MoveGap(7) copies the three
// bytes at 7 to 17 and leaves the gap at [7, 17).
void TTextBuffer::MoveGap(std::size_t offset) {
    char* d = FBlock.data();
    if (offset < FGapStart) {
        const std::size_t n = FGapStart - offset;
        std::memmove(d + FGapEnd - n, d + offset, n);
        FGapStart -= n;
        FGapEnd -= n;
    } else if (offset > FGapStart) {
        const std::size_t n = offset - FGapStart;
        std::memmove(d + FGapStart, d + FGapEnd, n);
        FGapStart += n;
        FGapEnd += n;
    }
}

void TTextBuffer::AppendTo(std::string& out, std::size_t from, std::size_t to) const {
    ForEachPiece(from, to, [&out](std::string_view piece) { out.append(piece); });
}

std::string TTextBuffer::Slice(std::size_t from, std::size_t to) const {
    std::string out;
    if (from < to) {
        out.reserve(std::min(to, FLength) - std::min(from, FLength));
        AdviseHugePages(out.data(), out.capacity());  // the undo copy of a whole-text command
    }
    AppendTo(out, from, to);
    return out;
}

// Not const, because a range that spans the gap makes the gap move to the nearer end of the range.
// The view points into the block and goes stale with the next edit or gap move.
std::string_view TTextBuffer::Contiguous(std::size_t from, std::size_t to) {
    to = std::min(to, FLength);
    from = std::min(from, to);
    if (from < FGapStart && FGapStart < to) MoveGap(FGapStart - from < to - FGapStart ? from : to);
    const char* d = FBlock.data();
    if (from == to) return {};
    // Bytes behind the gap lie Gap() further on in the block than their text offset.
    return std::string_view(to <= FGapStart ? d + from : d + from + Gap(), to - from);
}

std::size_t TTextBuffer::LineStart(std::size_t line) const { return line < FLines.Count() ? FLines.At(line) : FLength; }

std::size_t TTextBuffer::LineEnd(std::size_t line) const {
    if (line + 1 >= LineCount()) return FLength;
    // The next line's start less the two bytes of CR LF. The last line has no break and ends with
    // the text.
    return LineStart(line + 1) - 2;
}

std::size_t TTextBuffer::LineOf(std::size_t offset) const { return FLines.CountUpTo(offset) - 1; }

// Moves an offset between CR and LF back to the CR, and one inside a foreign character back to its
// first byte, so an edit cannot cut either in half.
std::size_t TTextBuffer::Snap(std::size_t offset) const {
    if (offset >= FLength) return FLength;
    if (offset > 0 && At(offset) == '\n' && At(offset - 1) == '\r') return offset - 1;
    if (HasForeign()) {
        const std::size_t start = ForeignHolding(offset);
        if (start != npos) return start;
    }
    return offset;
}

// Gives the byte length of the foreign character that begins exactly here, and 0 inside one or at
// a plain byte.
std::size_t TTextBuffer::ForeignAt(std::size_t offset) const {
    if (!HasForeign() || offset >= FLength) return 0;
    return ForeignHolding(offset) == offset ? ForeignLength(static_cast<unsigned char>(At(offset))) : 0;
}

// The last foreign start at or before `offset`, when the character there reaches `offset`.
std::size_t TTextBuffer::ForeignHolding(std::size_t offset) const {
    if (offset >= FLength) return npos;
    const std::size_t i = FForeign.CountUpTo(offset);
    if (i == 0) return npos;
    const std::size_t start = FForeign.At(i - 1);
    // A character of three bytes that starts at 10 holds the offsets 10, 11 and 12.
    return offset < start + ForeignLength(static_cast<unsigned char>(At(start))) ? start : npos;
}

TForeign TTextBuffer::ForeignIn(std::size_t from, std::size_t to) const {
    TForeign out;
    if (!HasForeign() || from >= to) return out;
    // The marks come out relative to `from`, so they fit the bytes that Slice(from, to) returns.
    for (std::size_t i = FForeign.CountBelow(from), n = FForeign.Count(); i < n && FForeign.At(i) < to; ++i)
        out.push_back(FForeign.At(i) - from);
    return out;
}

TForeignView TTextBuffer::ForeignView() { return FForeign.Joined(); }

TForeign TTextBuffer::AllForeign() const {
    TForeign all(FForeign.Count());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = FForeign.At(i);
    return all;
}

void TTextBuffer::SetForeign(TForeign foreign) {
    std::size_t kept = 0, end = 0;
    for (std::size_t m : foreign) {
        // `end` is where the last accepted character stops. A mark below it, be it a duplicate,
        // out of order or inside that character, is dropped.
        if (m < end || m >= FLength) continue;
        char sequence[4];
        const std::size_t n = std::min<std::size_t>(4, FLength - m);
        // Read byte by byte through At, because the character may have the gap in its middle.
        for (std::size_t i = 0; i < n; ++i) sequence[i] = At(m + i);
        const std::size_t length = ForeignSequenceLength(std::string_view(sequence, n));
        if (length == 0) continue;
        // The accepted marks are packed at the front of the same vector; kept does not overtake
        // the mark being read.
        foreign[kept++] = m;
        end = m + length;
    }
    foreign.resize(kept);
    FForeign.Assign(std::move(foreign));
    ++FVersion;
}

// Rebuilds the lengths from FLines and FLength, so both must be complete before the call.
void TTextBuffer::RecountLengths() {
    FLengths.Clear();
    for (std::size_t i = 0, n = LineCount(); i < n; ++i) FLengths.Add(LineLength(i));
}

void TTextBuffer::Clear() {
    FBlock.Release();
    FGapStart = FGapEnd = FLength = 0;
    FLines.Assign({0});
    FLengths.Clear();
    FLengths.Add(0);
    FForeign.Clear();
    FAppendAfterCr = false;
    FSteps.clear();
    FSteps.shrink_to_fit();
    FDone = FClean = 0;
    FJoinable = false;
    // The version moves on here too and is not reset, so a reader that remembers an old value sees
    // a change.
    ++FVersion;
}

void TTextBuffer::MapBytes(const std::array<unsigned char, 256>& table) {
    for (int b = 0; b < 256; ++b)
        if ((b == '\r' || b == '\n' || table[b] == '\r' || table[b] == '\n') && table[b] != b)
            throw std::invalid_argument("MapBytes: a line break would change");
    const auto map = [&table](char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) p[i] = char(table[static_cast<unsigned char>(p[i])]);
    };
    if (!HasForeign()) {
        map(FBlock.data(), FGapStart);
        // FGapStart is also the number of text bytes before the gap, so the rest lies behind it.
        map(FBlock.data() + FGapEnd, FLength - FGapStart);
    } else {
        // With the gap at the end a text offset is also the block offset, which the foreign marks
        // need here.
        MoveGap(FLength);  // one piece, mapped between the foreign characters
        std::size_t at = 0;
        for (std::size_t m : AllForeign()) {
            map(FBlock.data() + at, m - at);
            at = m + ForeignLength(static_cast<unsigned char>(FBlock.data()[m]));
        }
        map(FBlock.data() + at, FLength - at);
    }
    // The recorded steps hold bytes from before the mapping and would no longer fit the text. With
    // FDone and FClean both 0 the text counts as unmodified.
    FSteps.clear();
    FSteps.shrink_to_fit();
    FDone = FClean = 0;
    FJoinable = false;
    FLastChange = {0, FLength, FLength};
    ++FVersion;
}

// Adds a piece at the end of the text without an undo step. The line lengths are not updated here,
// so a series of calls must be closed by EndAppend. FAppendAfterCr joins a CR LF that was cut
// between two chunks or two calls.
void TTextBuffer::Append(std::string_view bytes) {
    FLines.MoveSplit(FLines.Count());
    MoveGap(FLength);
    for (std::size_t at = 0; at < bytes.size(); at += kAppendChunk) {
        const std::string_view piece = bytes.substr(at, kAppendChunk);
        Reserve(piece.size() * 2);
        // Taken after Reserve, which may move the block.
        char* start = FBlock.data() + FGapStart;
        char* end = CopyWithCrLf(piece, start, FAppendAfterCr);
        // A line starts one byte after its LF. Block offsets serve as text offsets here because
        // the gap is at the end.
        const std::size_t base = std::size_t(start - FBlock.data()) + 1;
        ForEachByteAt(std::string_view(start, std::size_t(end - start)), '\n',
                      [&](std::size_t i) { FLines.Push(base + i); });
        const std::size_t n = std::size_t(end - start);
        FGapStart += n;
        FLength += n;
    }
    ++FVersion;
}

// Replaces the whole text and history with the bytes of `whole`. When every break is already CR LF
// the mapping changes owner and no text is copied; otherwise the bytes are copied through Append
// and `whole` is cleared.
void TTextBuffer::Adopt(TByteBlock& whole) {
    Clear();
    if (!HasOnlyCrLf(whole.View())) {
        Append(whole.View());
        EndAppend();
        whole.Clear();
        return;
    }
    const std::size_t size = whole.size();
    std::size_t capacity = 0;
    char* data = whole.Release(capacity);
    // Nothing to take over; the buffer stays the empty text that Clear made.
    if (!data) return;
    FBlock.Adopt(data, capacity);
    FGapStart = FLength = size;
    FGapEnd = FBlock.size();
    ForEachByteAt(std::string_view(data, size), '\n', [&](std::size_t i) { FLines.Push(i + 1); });
    RecountLengths();
    TrimGap();
    ++FVersion;
}

void TTextBuffer::EndAppend() {
    FAppendAfterCr = false;
    RecountLengths();
    TrimGap();
}

void TTextBuffer::TrimGap() {
    // Shrink cuts the end of the block, so this is done when the gap lies there; with text behind
    // the gap it would cut text.
    if (FGapEnd == FBlock.size() && Gap() > kIdleGap) {
        FBlock.Shrink(FGapStart + kIdleGap);
        // Read back from the block, because Shrink rounds up to a page or may leave the size
        // unchanged.
        FGapEnd = FBlock.size();
    }
}

// Changes the bytes, the line starts, the line lengths and the marks in one go, without touching
// the history. The offsets must be ordered and inside the text, and `foreign` is relative to
// `bytes`. `bytes` must not point into this buffer's own block, since the gap may be moved and the
// block may grow before they are copied.
void TTextBuffer::Splice(std::size_t from, std::size_t to, std::string_view bytes, TForeignView foreign) {
    if (HasForeign() || !foreign.empty()) {
        // Those in [from, to) go with the bytes; those after `to` move with the text after it.
        FForeign.MoveSplit(FForeign.CountBelow(to));
        // Marks count with CountBelow, so one exactly at `from` goes with the removed text, or
        // moves on in a pure insertion. Line starts below use CountUpTo: a line that starts at
        // `from` keeps its start, since its break lies before the edit.
        FForeign.DropBeforeSplit(FForeign.CountBelow(from));
        // When the text gets shorter the unsigned difference wraps, and adding it still subtracts:
        // 2 bytes in place of 5 move later marks back by 3.
        FForeign.ShiftAfterSplit(bytes.size() - (to - from));
        for (std::size_t m : foreign) FForeign.Push(from + m);
    }
    // The lines the edit touches are counted again after it; the breaks inside [from, to) go,
    // and the starts after `to` move with the text after it.
    const std::size_t firstLine = LineOf(from);
    // The old lengths have to be taken out while FLines and FLength still describe the old text.
    for (std::size_t i = firstLine, last = LineOf(to); i <= last; ++i) FLengths.Remove(LineLength(i));
    FLines.MoveSplit(FLines.CountUpTo(to));
    FLines.DropBeforeSplit(FLines.CountUpTo(from));
    FLines.ShiftAfterSplit(bytes.size() - (to - from));
    // The gap goes to the nearer end of [from, to) and is widened over it: removed bytes are
    // never moved (a whole-text replace would otherwise shift the whole old text first).
    if (FGapStart < from) MoveGap(from);
    else if (FGapStart > to) MoveGap(to);
    // The gap start now lies in [from, to], and both sides are taken in. With from 10, to 20 and
    // the gap start at 14, the end moves on by 6 and the start goes back by 4, which makes the gap
    // 10 larger.
    FGapEnd += to - FGapStart;
    FGapStart = from;
    FLength -= to - from;
    // Called after the removal, so the room of the removed bytes is used before the block has to
    // grow.
    Reserve(bytes.size());
    if (!bytes.empty()) std::memcpy(FBlock.data() + FGapStart, bytes.data(), bytes.size());
    ForEachByteAt(bytes, '\n', [&](std::size_t i) { FLines.Push(from + i + 1); });
    FGapStart += bytes.size();
    FLength += bytes.size();
    // Needs the new line starts and the new length, so it comes after both. It covers the line of
    // `from` through the line that holds the end of the inserted bytes.
    for (std::size_t i = firstLine, last = LineOf(from + bytes.size()); i <= last; ++i) FLengths.Add(LineLength(i));
    ++FVersion;
    FLastChange = {from, to - from, bytes.size()};
}

// The entry for edits: snaps the range, brings the breaks to CR LF, records or extends an undo
// step and then splices. Returns the offset after the inserted bytes. The typed steps are tried
// first, then the large removal that keeps its block, then an ordinary step.
std::size_t TTextBuffer::Replace(std::size_t from, std::size_t to, std::string_view bytes, std::size_t caretBefore,
                                 bool typing, bool recordUndo, TForeignView foreign) {
    from = Snap(std::min(from, FLength));
    to = Snap(std::min(std::max(to, from), FLength));
    // Text that already has CR LF breaks goes in as it is: a big replacement is copied once,
    // into its undo step.
    std::string normalised;
    TForeign movedForeign;
    if (!HasOnlyCrLf(bytes)) {
        normalised = WithCrLf(bytes);
        // For "a\nb" with a mark at 2 the LF gets a CR before it, so the mark becomes 3.
        if (!foreign.empty()) {  // each added CR or LF moves the marks after it
            std::size_t mark = 0, added = 0;
            for (std::size_t i = 0; i < bytes.size() && mark < foreign.size(); ++i) {
                while (mark < foreign.size() && foreign[mark] == i) movedForeign.push_back(foreign[mark++] + added);
                const char c = bytes[i];
                if (c == '\n' && (i == 0 || bytes[i - 1] != '\r')) ++added;
                else if (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) ++added;
            }
            foreign = movedForeign;
        }
        bytes = normalised;
    }
    if (!recordUndo) {
        // Read before the splice and before FDone is reset, because the answer depends on both the
        // old history and this edit.
        const bool modified = Modified() || from != to || !bytes.empty();
        Splice(from, to, bytes, foreign);
        FSteps.clear();
        FDone = 0;
        // npos matches no step count, so the text counts as modified until SetModified(false) sets
        // a new clean point.
        FClean = modified ? npos : 0;
        FJoinable = false;
        return from + bytes.size();
    }
    const std::string_view inserted = bytes;
    // Leaves before DropRedoSteps, so an edit that changes nothing does not cost the redo steps.
    if (from == to && inserted.empty()) return from;
    DropRedoSteps();
    // Typing joins the step before it when it goes on from where that ended: letters after
    // letters (a line break ends the step), deletions after deletions.
    Step* last = FDone > 0 && FJoinable && typing && FClean != FDone ? &FSteps[FDone - 1] : nullptr;
    const bool insertion = !inserted.empty();
    if (last && insertion && !last->inserted.empty() && inserted.find('\n') == std::string::npos &&
        last->inserted.back() != '\n' && last->at + last->inserted.size() == from) {
        // The marks go first, because removed.size() is the offset at which the new bytes will be
        // added. Both are read before Splice takes the bytes out of the text.
        AppendForeign(last->removedForeign, ForeignIn(from, to), last->removed.size());
        AppendTo(last->removed, from, to);  // overwriting removes as it goes
        AppendForeign(last->insertedForeign, foreign, last->inserted.size());
        last->inserted += inserted;
    } else if (last && !insertion && last->inserted.empty() && from == last->at) {
        AppendForeign(last->removedForeign, ForeignIn(from, to), last->removed.size());
        AppendTo(last->removed, from, to);  // deleting forward
    } else if (last && !insertion && last->inserted.empty() && to == last->at) {
        TForeign removed = ForeignIn(from, to);  // deleting backward
        AppendForeign(removed, last->removedForeign, to - from);
        last->removedForeign = std::move(removed);
        // The newly removed bytes stand before the earlier ones: deleting "c" at 7 and then "b" at
        // 6 leaves "bc" at 6.
        last->removed.insert(0, Slice(from, to));
        last->at = from;
    } else if (!typing && KeepsBlock(from, to)) {
        ReplaceKeepingBlock(from, to, inserted, caretBefore, foreign);
        return from + inserted.size();
    } else {
        if (typing) {
            // A typed step keeps its own copy of the inserted bytes, so that the next key can add
            // to it.
            FSteps.push_back(Step{from, Slice(from, to), std::string(inserted), caretBefore});
            FSteps.back().insertedForeign.assign(foreign.begin(), foreign.end());
        } else {
            // Other steps note just the length of what went in. The bytes are in the text, and
            // Undo copies them out when they are needed.
            FSteps.push_back(Step{from, Slice(from, to), {}, caretBefore, inserted.size()});
        }
        FSteps.back().removedForeign = ForeignIn(from, to);
        ++FDone;
        FJoinable = typing;
        Splice(from, to, inserted, foreign);
        return from + inserted.size();
    }
    FJoinable = typing;
    Splice(from, to, inserted, foreign);
    return from + inserted.size();
}

// Adds bytes at the gap while ReplaceKeepingBlock builds the new text from its start. The breaks
// must already be CR LF, and the caller recounts the line lengths at the end.
void TTextBuffer::AppendRaw(std::string_view bytes) {
    Reserve(bytes.size());
    if (!bytes.empty()) std::memcpy(FBlock.data() + FGapStart, bytes.data(), bytes.size());
    const std::size_t base = FGapStart + 1;
    ForEachByteAt(bytes, '\n', [&](std::size_t i) { FLines.Push(base + i); });
    FGapStart += bytes.size();
    FLength += bytes.size();
}

void TTextBuffer::DropRedoSteps() {
    if (FDone == FSteps.size()) return;
    // Steps from FDone on belong to a text that the new edit replaces, so they could not be
    // applied to it.
    FSteps.resize(FDone);
    if (FClean != npos && FClean > FDone) FClean = npos;  // the saved state is gone with them
}

bool TTextBuffer::KeepsBlock(std::size_t from, std::size_t to) const {
    // The removal must be at least 1 MB and three quarters of the text: 3 MB out of 4 MB just
    // qualifies.
    return to > from && to - from >= kKeepBlockFrom && (to - from) * 4 >= FLength * 3;
}

TTextBuffer::TKeptRemoval TTextBuffer::LastKeptRemoval() const {
    if (FDone == 0 || !FSteps[FDone - 1].keptBlock) return {};
    const Step& s = FSteps[FDone - 1];
    // The removed bytes are a view into the kept block, so they are handed out together with the
    // block they live in.
    return {s.keptBlock, s.keptRemoved, s.removedForeign};
}

// Makes `whole` the new text by taking over its mapping. The caller vouches that its first `head`
// and last `tail` bytes equal those of the current text; this is not checked. `foreign` holds the
// marks of the whole new text, unlike in Replace. False means that nothing was changed and the
// caller still has its block.
bool TTextBuffer::ReplaceAdopting(TByteBlock& whole, std::size_t head, std::size_t tail, std::size_t caretBefore,
                                  TForeign foreign) {
    const std::size_t size = whole.size();
    // The first test comes first for a reason: it keeps FLength - tail and size - head - tail from
    // wrapping.
    if (head + tail > std::min(size, FLength) || !KeepsBlock(head, FLength - tail) || !HasOnlyCrLf(whole.View()))
        return false;
    DropRedoSteps();
    TForeign removedForeign = ForeignIn(head, FLength - tail);
    MoveGap(FLength);  // the old text in one piece at the start of its block
    auto old = std::make_shared<TMappedBlock>();
    // The swap gives the old mapping to the step and leaves FBlock empty, ready for Adopt.
    old->Swap(FBlock);
    const std::size_t oldLength = FLength;
    std::size_t capacity = 0;
    char* data = whole.Release(capacity);
    FBlock.Adopt(data, capacity);
    FGapStart = FLength = size;
    FGapEnd = FBlock.size();
    FLines.Assign({0});
    ForEachByteAt(std::string_view(data, size), '\n', [&](std::size_t i) { FLines.Push(i + 1); });
    RecountLengths();
    FForeign.Assign(std::move(foreign));
    TrimGap();
    // The step replaced only the changed part: the head and the tail are the same in both texts.
    Step step{head, {}, {}, caretBefore, size - head - tail};
    // No gap offset is needed here, since the gap was moved behind the old text before the swap.
    step.keptRemoved = std::string_view(old->data() + head, oldLength - head - tail);
    step.keptBlock = std::move(old);
    step.removedForeign = std::move(removedForeign);
    FSteps.push_back(std::move(step));
    ++FDone;
    FJoinable = false;
    ++FVersion;
    FLastChange = {head, oldLength - head - tail, size - head - tail};
    return true;
}

// Builds the new text in a fresh block from the old head, the new bytes and the old tail, and
// gives the old block to the undo step. The large removed part is therefore not copied; just the
// remainder and the new bytes are.
void TTextBuffer::ReplaceKeepingBlock(std::size_t from, std::size_t to, std::string_view bytes,
                                      std::size_t caretBefore, TForeignView foreign) {
    // The gap must not lie inside the removed range, because the step keeps that range as a single
    // view.
    if (from < FGapStart && FGapStart < to) MoveGap(FGapStart - from < to - FGapStart ? from : to);
    TForeign removedForeign, kept;
    if (HasForeign() || !foreign.empty()) {
        const TForeign all = AllForeign();
        const auto first = std::lower_bound(all.begin(), all.end(), from), last = std::lower_bound(all.begin(), all.end(), to);
        for (auto it = first; it != last; ++it) removedForeign.push_back(*it - from);
        kept.assign(all.begin(), first);
        AppendForeign(kept, foreign, from);
        // Marks behind the range move by the difference of the two lengths, while those before it
        // stay as they are.
        for (auto it = last; it != all.end(); ++it) kept.push_back(*it - (to - from) + bytes.size());
    }
    auto old = std::make_shared<TMappedBlock>();
    old->Swap(FBlock);
    const std::size_t oldGapStart = FGapStart, oldGap = Gap(), oldLength = FLength;
    const auto oldBytes = [&](std::size_t a, std::size_t b) {  // [a, b) lies on one side of the gap
        return std::string_view(old->data() + (b <= oldGapStart ? a : a + oldGap), b - a);
    };
    const auto appendOld = [&](std::size_t a, std::size_t b) {
        // The kept head or tail can still have the gap inside it and is then added in two pieces.
        if (a < oldGapStart && oldGapStart < b) {
            AppendRaw(oldBytes(a, oldGapStart));
            AppendRaw(oldBytes(oldGapStart, b));
        } else if (a < b) {
            AppendRaw(oldBytes(a, b));
        }
    };
    FGapStart = FGapEnd = FLength = 0;
    FLines.Assign({0});
    // Room for the whole result at once, so the AppendRaw calls below do not have to grow the
    // block.
    Reserve(from + bytes.size() + (oldLength - to));
    appendOld(0, from);
    AppendRaw(bytes);
    appendOld(to, oldLength);
    RecountLengths();
    FForeign.Assign(std::move(kept));
    Step step{from, {}, {}, caretBefore, bytes.size()};
    step.keptRemoved = oldBytes(from, to);
    step.keptBlock = std::move(old);
    step.removedForeign = std::move(removedForeign);
    FSteps.push_back(std::move(step));
    ++FDone;
    FJoinable = false;
    ++FVersion;
    FLastChange = {from, to - from, bytes.size()};
}

std::size_t TTextBuffer::Undo() {
    if (!CanUndo()) return npos;
    Step& s = FSteps[--FDone];
    if (s.insertedInText != npos) {
        // First undo of such a step: its inserted bytes exist just in the text, so they are copied
        // before Splice removes them, and Redo can put them back. npos then marks the copy as
        // made.
        s.inserted = Slice(s.at, s.at + s.insertedInText);
        s.insertedForeign = ForeignIn(s.at, s.at + s.insertedInText);
        s.insertedInText = npos;
    }
    Splice(s.at, s.at + s.inserted.size(), Removed(s), s.removedForeign);
    // Typing after an undo starts a step of its own.
    FJoinable = false;
    return s.caretBefore;
}

std::size_t TTextBuffer::Redo() {
    if (!CanRedo()) return npos;
    const Step& s = FSteps[FDone++];
    // s.inserted is filled by now, even for steps that noted a length alone, because a step gets
    // behind FDone through Undo.
    Splice(s.at, s.at + Removed(s).size(), s.inserted, s.insertedForeign);
    FJoinable = false;
    return s.at + s.inserted.size();
}

TTextBuffer::TChange TTextBuffer::NextUndo() const {
    if (!CanUndo()) return {};
    const Step& s = FSteps[FDone - 1];
    // Describes the change that Undo would make, so the sizes are swapped: a step that put 5 bytes
    // in place of 3 at 10 gives {10, 5, 3} here and {10, 3, 5} from NextRedo.
    return {s.at, s.insertedInText != npos ? s.insertedInText : s.inserted.size(), Removed(s).size()};
}

TTextBuffer::TChange TTextBuffer::NextRedo() const {
    if (!CanRedo()) return {};
    const Step& s = FSteps[FDone];
    return {s.at, Removed(s).size(), s.inserted.size()};
}

void TTextBuffer::ClearHistory() {
    // Read first, since it depends on the FDone and FClean that are reset below.
    const bool modified = Modified();
    FSteps.clear();
    FDone = 0;
    FClean = modified ? npos : 0;
    FJoinable = false;
}

void TTextBuffer::SetModified(bool modified) {
    // Remembers the step count, so undoing past this point and redoing back to it makes the text
    // unmodified again.
    if (!modified) FClean = FDone;
    else if (FClean == FDone) FClean = npos;
    // The next key starts a new step, which keeps this point on a step boundary.
    FJoinable = false;
}

}  // namespace zem
