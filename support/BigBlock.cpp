/*
 * Maps memory in whole 2 MiB units and keeps a growing run of bytes in one such block. Mapping and
 * unmapping round sizes alike, so the size first asked for is enough to free a block.
 */
#include "BigBlock.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zem {
namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

// 1 byte gives 2 MiB; a rounded size stays unchanged, so capacities can pass through again.
std::size_t Rounded(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* AllocateBig(std::size_t bytes) {
    bytes = Rounded(bytes);
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return nullptr;
    madvise(block, bytes, MADV_HUGEPAGE);  // only advice: without huge pages it still works
    return block;
}

void FreeBig(void* block, std::size_t bytes) {
    if (block) munmap(block, Rounded(bytes));
}

void AdviseHugePages(void* block, std::size_t bytes) {
    if (bytes < kBigBlockFrom) return;
    const auto from = reinterpret_cast<std::uintptr_t>(block);
    // Rounds inwards: 3 MiB starting at address 1 MiB gets advice for 2 to 4 MiB only.
    const std::uintptr_t first = (from + kHugePage - 1) / kHugePage * kHugePage;
    const std::uintptr_t end = (from + bytes) / kHugePage * kHugePage;
    if (first < end) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

TByteBlock::~TByteBlock() { FreeBig(data_, capacity_); }

void TByteBlock::Reserve(std::size_t bytes) {
    if (bytes <= capacity_) return;
    // Growing by at least half keeps repeated appends cheap: a full 4 MiB block becomes 6 MiB.
    const std::size_t capacity = Rounded(std::max(bytes, capacity_ + capacity_ / 2));
    void* grown;
    if (data_) {
        // The pages move without a copy; the huge-page advice goes with the mapping.
        grown = mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
        if (grown != MAP_FAILED) madvise(grown, capacity, MADV_HUGEPAGE);
    } else {
        grown = AllocateBig(capacity);
        if (!grown) grown = MAP_FAILED;
    }
    // The members are still unchanged, so a failed growth keeps the old block and its bytes.
    if (grown == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
}

void TByteBlock::Append(std::string_view bytes) {
    if (bytes.empty()) return;
    // `bytes` must lie outside this block, which Room may move.
    std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    size_ += bytes.size();
}

}  // namespace zem
