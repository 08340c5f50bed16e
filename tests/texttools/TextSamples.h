#pragma once
// Helpers that keep the text-tool tests readable: samples are written in UTF-8 and turned into
// the Windows-1252 bytes the tools work on; line lists are written with "|" between lines.
#include <string>
#include <string_view>
#include <vector>

namespace zem::test {

// UTF-8 characters U+0000..U+00FF to single bytes (the Finnish letters share these codes in
// Windows-1252).
inline std::string W(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            out += static_cast<char>(((c & 0x1F) << 6) | (utf8[++i] & 0x3F));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

inline std::vector<std::string> Lines(std::string_view utf8) {
    std::vector<std::string> list;
    const std::string text = W(utf8);
    size_t from = 0;
    for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', from)) {
        list.push_back(text.substr(from, bar - from));
        from = bar + 1;
    }
    list.push_back(text.substr(from));
    return list;
}

}  // namespace zem::test
