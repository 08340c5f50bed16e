#include "ZemLineStream.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace zem {

std::size_t NextLineBreak(std::string_view bytes, std::size_t from) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t ones = 0x0101010101010101ULL, high = 0x8080808080808080ULL;
    const auto zeroBytes = [](std::uint64_t x) { return (x - ones) & ~x & high; };
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = from;
    // Eight bytes at a time: a byte equal to CR or LF sets its high bit (at least the first one).
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (const std::uint64_t marks = zeroBytes(w ^ (ones * '\r')) | zeroBytes(w ^ (ones * '\n')))
            return i + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    }
    while (i < n && p[i] != '\r' && p[i] != '\n') ++i;
    return i;
}

}  // namespace zem
