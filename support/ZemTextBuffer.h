#pragma once
// The text of an edit control as Windows-1252 bytes with CR LF between lines, held in a gap
// buffer with a line-start index that edits keep up to date. An offset counts a line break as
// its two bytes, so offsets are plain byte positions; no offset ever lies between CR and LF.
// Edits are recorded as undo steps; typing next to the previous typing joins its step.
// Beside the bytes it keeps which runs are foreign characters (ZemForeign.h); every edit, undo
// and redo carries them, and no offset it hands out lies inside one.
#include "LineIndex.h"
#include "ZemForeign.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zem {

class TByteBlock;

// Bytes with every line break as CR LF: a lone CR or a lone LF ends a line too.
std::string WithCrLf(std::string_view bytes);

// A block of memory from the system, aligned to pages, that grows in place where it can.
class TMappedBlock {
public:
    TMappedBlock() = default;
    TMappedBlock(const TMappedBlock&) = delete;
    TMappedBlock& operator=(const TMappedBlock&) = delete;
    ~TMappedBlock();
    char* data() const { return FData; }
    std::size_t size() const { return FSize; }
    void Swap(TMappedBlock& other) noexcept {
        std::swap(FData, other.FData);
        std::swap(FSize, other.FSize);
    }
    // Grows to at least `size` bytes keeping the first `keep` bytes; never shrinks.
    void Grow(std::size_t size, std::size_t keep);
    // Gives back what lies past the first `size` bytes (rounded up to a page).
    void Shrink(std::size_t size);
    // Takes over `size` bytes of mapped memory (a TByteBlock's, rounded to whole pages).
    void Adopt(char* data, std::size_t size);
    void Release();

private:
    char* FData = nullptr;
    std::size_t FSize = 0;
};

class TTextBuffer {
public:
    TTextBuffer();

    std::size_t Size() const { return FLength; }
    char At(std::size_t offset) const { return offset < FGapStart ? FBlock.data()[offset] : FBlock.data()[offset + Gap()]; }
    // The bytes [from, to) in at most two pieces (the gap splits them).
    template <class Take> void ForEachPiece(std::size_t from, std::size_t to, Take take) const;
    void AppendTo(std::string& out, std::size_t from, std::size_t to) const;
    std::string Slice(std::size_t from, std::size_t to) const;
    // The bytes [from, to) as one piece: the gap is moved out of the way when it splits them.
    std::string_view Contiguous(std::size_t from, std::size_t to);

    std::size_t LineCount() const { return FLines.Count(); }
    std::size_t LineStart(std::size_t line) const;
    std::size_t LineEnd(std::size_t line) const;  // before the line's break
    std::size_t LineOf(std::size_t offset) const;
    // The nearest offset at or before `offset` that is not between CR and LF nor inside a
    // foreign character, within the text.
    std::size_t Snap(std::size_t offset) const;
    // Foreign characters: whether there are any, the bytes of the one starting at `offset` (0 for
    // none), the start of the one holding `offset` (npos for none), and those starting in
    // [from, to) as offsets from `from`.
    bool HasForeign() const { return FForeign.Count() > 0; }
    std::size_t ForeignAt(std::size_t offset) const;
    std::size_t ForeignHolding(std::size_t offset) const;
    TForeign ForeignIn(std::size_t from, std::size_t to) const;
    // Every foreign start of the text as one view, valid until the next edit (as Contiguous, the
    // split is moved to the end rather than the marks copied).
    TForeignView ForeignView();
    // Marks the foreign characters of a freshly filled text (offsets of the whole text); marks that
    // do not start a well-formed sequence of a character beyond Windows-1252 are left out.
    void SetForeign(TForeign foreign);
    std::size_t LongestLine() const { return FLengths.Longest(); }  // in bytes, without its break

    // Replaces the whole text without an undo step (line breaks as WithCrLf); the history goes.
    void Clear();
    void Append(std::string_view bytes);  // filling: a CR at the end of one piece pairs with a LF
    void EndAppend();                     // opening the next; ends a fill
    // Replaces the whole text by `whole` (empty afterwards) without an undo step, taking over its
    // memory when its breaks are all CR LF (else copied as Append copies).
    void Adopt(TByteBlock& whole);
    // Replaces every byte b of the text by table[b] where it lies, without an undo step (the
    // history goes); foreign characters stay. The table must keep CR and LF and make no other
    // byte one of them.
    void MapBytes(const std::array<unsigned char, 256>& table);

    // Replaces [from, to) (snapped) by `bytes` (line breaks as WithCrLf) and returns the end of
    // the inserted text. `caretBefore` is where the caret goes back to on undo. A `typing` edit
    // joins the previous typing step when it continues it. `bytes` must not point into this buffer.
    // `foreign` marks the foreign characters of `bytes` (offsets in it).
    std::size_t Replace(std::size_t from, std::size_t to, std::string_view bytes, std::size_t caretBefore,
                        bool typing = false, bool recordUndo = true, TForeignView foreign = {});
    void EndTyping() { FJoinable = false; }  // the next typing starts a step of its own

    bool CanUndo() const { return FDone > 0; }
    bool CanRedo() const { return FDone < FSteps.size(); }
    // Both return where the caret goes, or npos when there was nothing to do.
    std::size_t Undo();
    std::size_t Redo();
    void ClearHistory();

    bool Modified() const { return FDone != FClean; }
    void SetModified(bool modified);
    // Changes with every edit, for caches of the layout.
    unsigned long long Version() const { return FVersion; }
    // Where the last change was: at `at`, `removed` bytes gave way to `inserted` bytes.
    struct TChange {
        std::size_t at = 0, removed = 0, inserted = 0;
    };
    TChange LastChange() const { return FLastChange; }
    // The change the next Undo or Redo would make (all zero when there is none to make), so that
    // the text it removes can be read before it goes.
    TChange NextUndo() const;
    TChange NextRedo() const;

    static constexpr std::size_t npos = std::size_t(-1);

    // A replace of most of a big text keeps the old block whole as its undo step's removed bytes.
    bool KeepsBlock(std::size_t from, std::size_t to) const;
    // Those bytes of the last applied step, with the block that holds them; empty otherwise.
    struct TKeptRemoval {
        std::shared_ptr<const TMappedBlock> block;
        std::string_view bytes;
        TForeign foreign;
    };
    TKeptRemoval LastKeptRemoval() const;
    // Replaces the whole text by `whole` without copying it, as one undo step that keeps the old
    // block: for a new text built by a whole-text command. The first `head` and last `tail` bytes
    // of `whole` are the text's own (the change lies between). False, with nothing done, when
    // that replace would not keep the old block or `whole` has a break that is not CR LF.
    // `foreign` marks the foreign characters of all of `whole`.
    bool ReplaceAdopting(TByteBlock& whole, std::size_t head, std::size_t tail, std::size_t caretBefore,
                         TForeign foreign = {});

private:
    // An edit and its way back. A step that is not typing keeps no copy of its inserted bytes
    // while it is applied: they are in the text, and undo takes them from there (a whole-text
    // command then copies its result once, not twice).
    struct Step {
        std::size_t at;
        std::string removed, inserted;
        std::size_t caretBefore;
        std::size_t insertedInText = npos;  // the inserted bytes' size while only the text holds them
        // A replace of most of a big text keeps the old block whole instead of a copy of the
        // removed bytes; `keptRemoved` points into it.
        std::shared_ptr<TMappedBlock> keptBlock = {};
        std::string_view keptRemoved = {};
        TForeign removedForeign = {}, insertedForeign = {};  // offsets in `removed` and `inserted`
    };
    static std::string_view Removed(const Step& s) { return s.keptBlock ? s.keptRemoved : std::string_view(s.removed); }
    // Replace's non-typing step for a removal of most of a big text: the new text is built in a
    // new block from the kept parts and `bytes`; the old block goes to the step.
    void ReplaceKeepingBlock(std::size_t from, std::size_t to, std::string_view bytes, std::size_t caretBefore,
                             TForeignView foreign);
    void AppendRaw(std::string_view bytes);  // CR LF bytes at the end of the text, into the gap
    void DropRedoSteps();  // a new step ends the steps undone before it
    // A filled text keeps a gap of modest size at its end: the first edit inside the text moves
    // the text after it by the gap's width, onto pages never touched before.
    void TrimGap();
    std::size_t Gap() const { return FGapEnd - FGapStart; }
    void MoveGap(std::size_t offset);
    void Reserve(std::size_t more);
    void Splice(std::size_t from, std::size_t to, std::string_view bytes, TForeignView foreign);
    std::size_t LineLength(std::size_t line) const { return LineEnd(line) - LineStart(line); }
    void RecountLengths();  // after a new text
    TForeign AllForeign() const;

    TMappedBlock FBlock;
    std::size_t FGapStart = 0, FGapEnd = 0, FLength = 0;
    // Line starts, split at the last edit, and the lines' lengths.
    TSplitOffsets FLines;
    TLineLengths FLengths;
    bool FAppendAfterCr = false;
    // The starts of the foreign characters, split the same way: the text without any keeps none,
    // so they cost nothing.
    TSplitOffsets FForeign;

    std::vector<Step> FSteps;
    std::size_t FDone = 0;                // steps applied
    std::size_t FClean = 0;               // FDone at the unmodified state; npos when unreachable
    bool FJoinable = false;
    unsigned long long FVersion = 0;
    TChange FLastChange;
};

template <class Take> void TTextBuffer::ForEachPiece(std::size_t from, std::size_t to, Take take) const {
    if (to > FLength) to = FLength;
    if (from >= to) return;
    const char* d = FBlock.data();
    if (to <= FGapStart) {
        take(std::string_view(d + from, to - from));
    } else if (from >= FGapStart) {
        take(std::string_view(d + from + Gap(), to - from));
    } else {
        take(std::string_view(d + from, FGapStart - from));
        take(std::string_view(d + FGapEnd, to - FGapStart));
    }
}

}  // namespace zem
