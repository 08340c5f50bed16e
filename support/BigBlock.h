#pragma once
// Memory for whole texts and their line tables. A fresh heap page costs a page fault on first
// touch, and on a virtual machine that fault can cost more than the work done on the page; a big
// block asks for transparent huge pages instead, so 100 MB take some fifty faults, not 25 000.
#include <cstddef>
#include <memory>
#include <new>
#include <string_view>

namespace zem {

// At least `bytes` of memory with huge pages advised: an anonymous mapping, not zeroed by us.
// Null when the system has no memory to give.
void* AllocateBig(std::size_t bytes);
void FreeBig(void* block, std::size_t bytes);

// Blocks from this size up come from AllocateBig; smaller ones from the heap.
inline constexpr std::size_t kBigBlockFrom = std::size_t(1) << 20;

// Asks for huge pages for the whole huge pages inside memory already allocated (a big string's
// reserved storage, which the heap maps on its own); a small block is left as it is.
void AdviseHugePages(void* block, std::size_t bytes);

// An allocator for vectors of many small records (line offsets, sort records): a big vector
// gets a big block, a small one stays on the heap.
template <class T>
struct TBigAllocator {
    using value_type = T;
    TBigAllocator() = default;
    template <class U>
    TBigAllocator(const TBigAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kBigBlockFrom) return std::allocator<T>().allocate(n);
        if (void* block = AllocateBig(bytes)) return static_cast<T*>(block);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < kBigBlockFrom) std::allocator<T>().deallocate(p, n);
        else FreeBig(p, n * sizeof(T));
    }
    template <class U>
    bool operator==(const TBigAllocator<U>&) const noexcept { return true; }
};

// A growing run of bytes in one big block: a whole text read once, or an output being built.
// Unlike std::string it never fills memory it is about to overwrite.
class TByteBlock {
public:
    TByteBlock() = default;
    TByteBlock(const TByteBlock&) = delete;
    TByteBlock& operator=(const TByteBlock&) = delete;
    ~TByteBlock();

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::string_view View() const { return {data_, size_}; }
    void Clear() { size_ = 0; }
    void Reserve(std::size_t bytes);
    // Room for `bytes` more at the end, to be filled and then kept with Commit.
    char* Room(std::size_t bytes) {
        if (capacity_ - size_ < bytes) Reserve(size_ + bytes);
        return data_ + size_;
    }
    void Commit(std::size_t bytes) { size_ += bytes; }
    void Append(std::string_view bytes);
    // Hands the memory over (null when there is none): `capacity` bytes from AllocateBig, for
    // the caller to free. The block is empty afterwards.
    char* Release(std::size_t& capacity) {
        char* data = data_;
        capacity = capacity_;
        data_ = nullptr;
        size_ = capacity_ = 0;
        return data;
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
};

}  // namespace zem
