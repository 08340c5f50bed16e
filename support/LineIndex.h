#pragma once
// What a text buffer keeps beside its bytes: offsets that edits move (line starts, foreign
// characters), and how long the longest line is.
#include "BigBlock.h"

#include <cstddef>
#include <map>
#include <span>
#include <vector>

namespace zem {

// Ascending offsets into a text that an edit keeps up to date at its place: those before the
// split are kept as they are, those after it as offsets less a common shift, so an edit at the
// split changes none of the stored values. Both halves lie in one array around a gap, so moving
// the split copies only the values it passes, within memory already in use.
class TSplitOffsets {
public:
    using TValues = std::vector<std::size_t, TBigAllocator<std::size_t>>;
    void Clear() { Assign({}); }
    void Assign(TValues values);  // ascending; the split after them
    std::size_t Count() const { return FData.size() - FGap; }
    std::size_t At(std::size_t i) const { return i < FSplit ? FData[i] : FData[i + FGap] + FShift; }
    // How many offsets are at or below `offset`, and how many below it.
    std::size_t CountUpTo(std::size_t offset) const;
    std::size_t CountBelow(std::size_t offset) const { return offset == 0 ? 0 : CountUpTo(offset - 1); }
    // Moves the split to just after the first `index` offsets.
    void MoveSplit(std::size_t index);
    // Drops the offsets from the `index`th up to the split.
    void DropBeforeSplit(std::size_t index);
    // Moves every offset after the split by `by` (a wrapped difference when it is negative).
    void ShiftAfterSplit(std::size_t by) { FShift += by; }
    // Adds `offset`, which is not below those before the split nor above those after it, at the split.
    void Push(std::size_t offset);
    // All the offsets as one run, valid until the next change.
    std::span<const std::size_t> Joined() {
        MoveSplit(Count());
        return {FData.data(), Count()};
    }

private:
    TValues FData;
    std::size_t FSplit = 0, FGap = 0, FShift = 0;
};

// How many lines have each length, so that the longest is known after any edit without a walk
// over all the lines: the usual short lengths in a table, longer ones in a map.
class TLineLengths {
public:
    TLineLengths() : FShort(kShort, 0) {}
    void Clear();
    void Add(std::size_t length);
    void Remove(std::size_t length);  // a length added before
    std::size_t Longest() const;

private:
    static constexpr std::size_t kShort = 1024;
    std::vector<std::size_t> FShort;
    std::map<std::size_t, std::size_t> FLong;
    mutable std::size_t FShortTop = 0;  // no short length above it is counted
};

}  // namespace zem
