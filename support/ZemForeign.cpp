/*
 * Recognises, decodes and writes the UTF-8 form of characters, and keeps the offset lists that
 * mark them in a text. ForeignSequenceLength checks the bytes and is the way to find a mark;
 * ForeignCode decodes without checking. The list functions need ascending offsets, since ForeignIn
 * searches them by halves.
 */
#include "ZemForeign.h"

#include "Windows1252.h"

#include <algorithm>

namespace zem {

// The lead byte gives the high bits and each later byte six more: CE A9 gives 0x0E << 6 | 0x29 =
// 0x3A9. Bytes past the end count as zero.
char32_t ForeignCode(std::string_view at) {
    if (at.empty()) return 0;
    const auto b = [&](std::size_t i) { return i < at.size() ? char32_t(static_cast<unsigned char>(at[i]) & 0x3F) : 0; };
    const auto lead = static_cast<unsigned char>(at[0]);
    switch (ForeignLength(lead)) {
    case 2: return char32_t(lead & 0x1F) << 6 | b(1);
    case 3: return char32_t(lead & 0x0F) << 12 | b(1) << 6 | b(2);
    default: return char32_t(lead & 0x07) << 18 | b(1) << 12 | b(2) << 6 | b(3);
    }
}

std::size_t ForeignSequenceLength(std::string_view at) {
    if (at.empty()) return 0;
    const auto lead = static_cast<unsigned char>(at[0]);
    // Below C2 lie ASCII, continuation bytes and the leads C0 and C1 of overlong forms; above F4
    // every code would pass 10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return 0;
    const std::size_t n = ForeignLength(lead);
    if (at.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(at[i]) & 0xC0) != 0x80) return 0;
    const char32_t code = ForeignCode(at);
    const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;  // no overlong forms
    // E0 80 80 decodes to 0, under the least 0x800, and F4 90 80 80 to 0x110000, over the limit;
    // both are refused, as are surrogates.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return UnicodeToWindows1252(code) < 0 ? n : 0;
}

// Marks {2, 5, 9} from 3 to 9 give {5}. The offsets stay those of the whole text, and a `to` below
// `from` gives an empty view.
TForeignView ForeignIn(TForeignView marks, std::size_t from, std::size_t to) {
    const auto first = std::lower_bound(marks.begin(), marks.end(), from);
    const auto last = std::lower_bound(first, marks.end(), to);
    return marks.subspan(std::size_t(first - marks.begin()), std::size_t(last - first));
}

void AppendForeign(TForeign& to, TForeignView marks, std::size_t by) {
    // With `by` = 40 - 100, wrapped, mark 105 becomes 45. `marks` must not view `to` itself, as
    // growth may move its storage.
    for (std::size_t m : marks) to.push_back(m + by);  // line after line: the vector's own growth
}

std::size_t CharacterCount(std::string_view bytes, TForeignView marks) {
    std::size_t n = bytes.size();
    for (std::size_t m : marks)
        if (m < bytes.size()) n -= ForeignLength(static_cast<unsigned char>(bytes[m])) - 1;
    return n;
}

bool IsForeignLetter(char32_t c) {
    // Blocks of letters; punctuation, symbols, arrows, box drawing and emoji lie outside them.
    static constexpr std::pair<char32_t, char32_t> kLetters[] = {
        {0x0100, 0x02AF},  // Latin Extended, IPA
        {0x0370, 0x03FF},  // Greek
        {0x0400, 0x052F},  // Cyrillic
        {0x0531, 0x058F},  // Armenian
        {0x05D0, 0x05EA},  // Hebrew letters
        {0x0620, 0x064A},  // Arabic letters
        {0x0900, 0x0DFF},  // Indic scripts
        {0x0E00, 0x0EFF},  // Thai, Lao
        {0x10A0, 0x10FF},  // Georgian
        {0x1100, 0x11FF},  // Hangul Jamo
        {0x1E00, 0x1FFF},  // Latin Extended Additional, Greek Extended
        {0x3040, 0x30FF},  // Hiragana, Katakana
        {0x3400, 0x4DBF},  // CJK Extension A
        {0x4E00, 0x9FFF},  // CJK
        {0xAC00, 0xD7A3},  // Hangul syllables
        {0xF900, 0xFAFF},  // CJK compatibility
        {0x20000, 0x3134F},  // CJK extensions
    };
    for (const auto& [lo, hi] : kLetters)
        if (c >= lo && c <= hi) return true;
    return false;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace zem
