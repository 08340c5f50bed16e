#pragma once
// Helpers that keep the text-tool tests readable: samples are written in UTF-8 and turned into
// the Windows-1252 bytes the tools work on; line lists are written with "|" between lines.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "Windows1252.h"
#include "ZemForeign.h"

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

// UTF-8 to a marked text as the UTF-8 reader gives it: a character Windows-1252 has becomes its
// byte, every other one stays UTF-8 and is marked foreign.
inline TMarkedText Marked(std::string_view utf8) {
    TMarkedText t;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const size_t length = c < 0x80 ? 1 : ForeignLength(c);
        const int byte = length == 1 ? c : UnicodeToWindows1252(ForeignCode(utf8.substr(i, length)));
        if (byte >= 0) {
            t.bytes += static_cast<char>(byte);
        } else {
            t.foreign.push_back(t.bytes.size());
            t.bytes += utf8.substr(i, length);
        }
        i += length;
    }
    return t;
}

// A marked text back as UTF-8, so that a result reads as its sample. A mark that does not stand
// on a well-formed foreign character of its own shows as "<!>", so that the comparison fails.
inline std::string Utf8Of(std::string_view bytes, TForeignView foreign) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < bytes.size();) {
        if (next < foreign.size() && foreign[next] == i) {
            const size_t length = ForeignSequenceLength(bytes.substr(i));
            out += length > 0 ? std::string(bytes.substr(i, length)) : "<!>";
            i += std::max<size_t>(length, 1);
            ++next;
        } else {
            char utf8[3];
            out.append(utf8, static_cast<size_t>(PutUtf8OfWindows1252(static_cast<unsigned char>(bytes[i]), utf8)));
            ++i;
        }
    }
    return next == foreign.size() ? out : out + "<!>";
}
inline std::string Utf8Of(const TMarkedText& t) { return Utf8Of(t.bytes, t.foreign); }

}  // namespace zem::test
