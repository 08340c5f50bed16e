#include "LineIndex.h"

#include <algorithm>
#include <utility>

namespace zem {

void TSplitOffsets::Assign(TValues values) {
    FData = std::move(values);
    FSplit = FData.size();
    FGap = FShift = 0;
}

std::size_t TSplitOffsets::CountUpTo(std::size_t offset) const {
    if (FSplit > 0 && offset < FData[FSplit - 1])
        return std::size_t(std::upper_bound(FData.begin(), FData.begin() + std::ptrdiff_t(FSplit), offset) - FData.begin());
    // After the split the stored values may wrap, so the search compares the offsets themselves.
    std::size_t low = FSplit, high = Count();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (At(mid) <= offset) low = mid + 1;
        else high = mid;
    }
    return low;
}

void TSplitOffsets::MoveSplit(std::size_t index) {
    // Each value crosses the gap once, as the bytes of a gap buffer do (locals: the stores
    // could otherwise alias the members).
    std::size_t* d = FData.data();
    const std::size_t gap = FGap, shift = FShift;
    std::size_t split = FSplit;
    for (; split > index; --split) d[split - 1 + gap] = d[split - 1] - shift;
    for (; split < index; ++split) d[split] = d[split + gap] + shift;
    FSplit = split;
}

void TSplitOffsets::DropBeforeSplit(std::size_t index) {
    FGap += FSplit - index;
    FSplit = index;
}

void TSplitOffsets::Push(std::size_t offset) {
    if (FGap == 0) {  // grows to twice its size, the values after the split to the new end
        const std::size_t after = FData.size() - FSplit;
        std::vector<std::size_t, TBigAllocator<std::size_t>> grown(std::max<std::size_t>(16, 2 * FData.size()));
        std::copy(FData.begin(), FData.begin() + std::ptrdiff_t(FSplit), grown.begin());
        std::copy(FData.end() - std::ptrdiff_t(after), FData.end(), grown.end() - std::ptrdiff_t(after));
        FGap = grown.size() - FData.size();
        FData.swap(grown);
    }
    FData[FSplit++] = offset;
    --FGap;
}

void TLineLengths::Clear() {
    std::fill(FShort.begin(), FShort.end(), 0);
    FLong.clear();
    FShortTop = 0;
}

void TLineLengths::Add(std::size_t length) {
    if (length >= kShort) {
        ++FLong[length];
        return;
    }
    ++FShort[length];
    FShortTop = std::max(FShortTop, length);
}

void TLineLengths::Remove(std::size_t length) {
    if (length < kShort) {
        if (FShort[length] > 0) --FShort[length];
        return;
    }
    const auto it = FLong.find(length);
    if (it != FLong.end() && --it->second == 0) FLong.erase(it);
}

std::size_t TLineLengths::Longest() const {
    if (!FLong.empty()) return FLong.rbegin()->first;
    while (FShortTop > 0 && FShort[FShortTop] == 0) --FShortTop;
    return FShortTop;
}

}  // namespace zem
