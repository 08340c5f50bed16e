#pragma once
// Shared by the fuzz targets: a property check that stops the run with the failed condition,
// and a reader that takes parameters from the front of the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

namespace zem::fuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
    std::uint8_t Byte() {  // 0 once the input is used up
        if (rest_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(rest_[0]);
        rest_.remove_prefix(1);
        return b;
    }
    // The bytes up to the next NUL (or the end); the NUL is used up.
    std::string_view Part() {
        const std::size_t end = rest_.find('\0');
        const std::string_view part = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return part;
    }
    std::string_view Rest() const { return rest_; }

private:
    std::string_view rest_;
};

// The bytes that are neither blanks nor line breaks, in order.
inline std::string Visible(const std::vector<std::string>& lines, std::string_view alsoDropped = {}) {
    std::string r;
    for (const std::string& line : lines)
        for (char c : line)
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && alsoDropped.find(c) == std::string_view::npos)
                r += c;
    return r;
}

}  // namespace zem::fuzz
