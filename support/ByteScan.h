#pragma once
// Every occurrence of one byte in a big text, sixteen bytes compared at a time. For a text of
// short lines this beats a memchr call per line, whose start-up costs more than the search.
#include <algorithm>
#include <cstddef>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zem {

namespace scan {

// Calls at(i) for every index i whose byte passes test(byte), in order; mask(p) gives the bits
// of the sixteen bytes from p that pass (bit k for p[k]).
template <class Mask, class Test, class At>
void ForEachAt(std::string_view bytes, [[maybe_unused]] Mask&& mask, Test&& test, At&& at) {
    const char* const d = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; n - i >= 16; i += 16)
        for (unsigned bits = mask(d + i); bits != 0; bits &= bits - 1) at(i + std::size_t(__builtin_ctz(bits)));
    if (i < n && n >= 16) {  // the last sixteen bytes, without those already seen
        for (unsigned bits = mask(d + n - 16) >> (i - (n - 16)); bits != 0; bits &= bits - 1)
            at(i + std::size_t(__builtin_ctz(bits)));
        return;
    }
#endif
    for (; i < n; ++i)
        if (test(d[i])) at(i);
}

#if defined(__SSE2__)
inline __m128i Load(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
#endif

}  // namespace scan

// Calls at(i) for every index i with bytes[i] == c, in order.
template <class At>
void ForEachByteAt(std::string_view bytes, char c, At&& at) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    const auto mask = [&](const char* p) { return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(scan::Load(p), wanted))); };
#else
    const auto mask = [](const char*) { return 0u; };
#endif
    scan::ForEachAt(bytes, mask, [c](char b) { return b == c; }, at);
}

// Calls at(i) for every index i with bytes[i] >= 128, in order: the bytes a mapping between
// character sets may change, which plain ASCII text mostly lacks.
template <class At>
void ForEachHighByteAt(std::string_view bytes, At&& at) {
#if defined(__SSE2__)
    const auto mask = [](const char* p) { return unsigned(_mm_movemask_epi8(scan::Load(p))); };
#else
    const auto mask = [](const char*) { return 0u; };
#endif
    scan::ForEachAt(bytes, mask, [](char b) { return static_cast<unsigned char>(b) >= 128; }, at);
}

// How many bytes of `bytes` are `c` (std::count widens every byte to a 64-bit sum, several
// times slower over a whole text).
inline std::size_t CountByte(std::string_view bytes, char c) {
    std::size_t count = 0, i = 0;
#if defined(__SSE2__)
    const std::size_t n = bytes.size();
    const __m128i wanted = _mm_set1_epi8(c);
    while (n - i >= 16) {
        // Each byte lane counts at most 255 matches before the lanes are summed.
        __m128i lanes = _mm_setzero_si128();
        for (int k = 0; k < 255 && n - i >= 16; ++k, i += 16) {
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(scan::Load(bytes.data() + i), wanted));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += std::size_t(_mm_cvtsi128_si32(sums)) + std::size_t(_mm_extract_epi16(sums, 4));
    }
#endif
    return count + std::size_t(std::count(bytes.begin() + std::ptrdiff_t(i), bytes.end(), c));
}

}  // namespace zem
