/*
 * Turns code points that Windows-1252 lacks into short Windows-1252 texts by trying ever more
 * general sources. BestFitOf takes the character's own byte first, then an exact entry in a sorted
 * table, then a base letter indexed by code point, then ranges that are pure arithmetic. Both
 * converters call it for one character at a time, put "?" where it returns an empty text, and
 * count each such character once, however long its replacement is. The tables are constant, so
 * calls share no changing state.
 */
#include "ZemBestFit.h"

#include "Windows1252.h"

#include <algorithm>
#include <iterator>

namespace zem {
namespace {

// The base letter of each letter of Latin Extended-A (U+0100..U+017F) and Latin Extended-B
// (U+0180..U+024F), sixteen a row: '.' none, '=' Windows-1252 has the letter itself, '*' a
// longer or closer text in kFits.
constexpr std::string_view kLatinA =
    "AaAaAaCcCcCcCcDd" "DdEeEeEeEeEeGgGg" "GgGgHhHhIiIiIiIi" "Ii**JjKkkLlLlLlL"
    "lLlNnNnNn*NnOoOo" "Oo==RrRrRrSsSsSs" "==TtTtTtUuUuUuUu" "UuUuWwYy=ZzZz==s";
// Indexed by code - 0x180: U+01CD gives 0x4D, the fourteenth letter of the fifth row, 'A'.
constexpr std::string_view kLatinB =
    "bBBb..OCcDDDd.E." "EF=G.*.IKkl..NnO" "Oo..Pp.....tTtTU" "u.VYyZz........."
    "|..!*********AaI" "iOoUu********.**" "Aa**GgGgKkOoOo.." "j***Gg..Nn******"
    "AaAaEeEeIiIiOoOo" "RrRrUuUuSsTt..Hh" "Nd..ZzAaEe****Oo" "OoYylntj..ACcLTs"
    "z..BU.EeJjQqRrYy";
// The sizes must equal the ranges tested in BestFitOf, since LetterFit indexes without a check; a
// letter dropped from a row would also shift all that follow.
static_assert(kLatinA.size() == 0x80 && kLatinB.size() == 0xD0);

struct Fit {
    char32_t code;
    std::string_view text;  // Windows-1252
};

// Ordered by code point.
constexpr Fit kFits[] = {
    {0x0132, "IJ"}, {0x0133, "ij"}, {0x0149, "'n"}, {0x0195, "hv"},
    {0x01C4, "D\x8E"}, {0x01C5, "D\x9E"}, {0x01C6, "d\x9E"},  // with the z caron of Windows-1252
    {0x01C7, "LJ"}, {0x01C8, "Lj"}, {0x01C9, "lj"}, {0x01CA, "NJ"}, {0x01CB, "Nj"}, {0x01CC, "nj"},
    {0x01D5, "\xDC"}, {0x01D6, "\xFC"}, {0x01D7, "\xDC"}, {0x01D8, "\xFC"},  // u diaeresis with a tone
    {0x01D9, "\xDC"}, {0x01DA, "\xFC"}, {0x01DB, "\xDC"}, {0x01DC, "\xFC"},
    {0x01DE, "\xC4"}, {0x01DF, "\xE4"}, {0x01E2, "\xC6"}, {0x01E3, "\xE6"},
    {0x01F1, "DZ"}, {0x01F2, "Dz"}, {0x01F3, "dz"},
    {0x01FA, "\xC5"}, {0x01FB, "\xE5"}, {0x01FC, "\xC6"}, {0x01FD, "\xE6"}, {0x01FE, "\xD8"}, {0x01FF, "\xF8"},
    {0x022A, "\xD6"}, {0x022B, "\xF6"}, {0x022C, "\xD5"}, {0x022D, "\xF5"},
    // Modifier letters used as apostrophes and quotes.
    {0x02B9, "'"}, {0x02BA, "\""}, {0x02BB, "'"}, {0x02BC, "'"}, {0x02C8, "'"}, {0x02CB, "`"},
    {0x02CD, "_"}, {0x02D0, ":"}, {0x02DA, "\xB0"},
    // Punctuation.
    {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2015, "\x97"}, {0x201B, "'"}, {0x201F, "\""},
    {0x2024, "."}, {0x2025, ".."}, {0x2027, "\xB7"}, {0x2032, "'"}, {0x2033, "\""}, {0x2035, "`"},
    {0x2043, "-"}, {0x2044, "/"},
    // Arrows and mathematical signs.
    {0x2190, "<-"}, {0x2192, "->"}, {0x2194, "<->"}, {0x21D0, "<="}, {0x21D2, "=>"}, {0x21D4, "<=>"},
    {0x2212, "-"}, {0x2215, "/"}, {0x2216, "\\"}, {0x2217, "*"}, {0x2219, "\xB7"}, {0x2223, "|"},
    {0x2236, ":"}, {0x223C, "~"}, {0x2260, "!="}, {0x2264, "<="}, {0x2265, ">="},
    {0x2329, "<"}, {0x232A, ">"}, {0x27E8, "<"}, {0x27E9, ">"},
};
// BestFitOf searches by halves, so an entry out of order could be missed without any error.
static_assert(std::is_sorted(std::begin(kFits), std::end(kFits),
                             [](const Fit& a, const Fit& b) { return a.code < b.code; }));

// Spaces of any width become one plain space; the zero-width U+200B lies just outside the range
// and gets no fit.
bool IsTypographicSpace(char32_t code) {
    return (code >= 0x2000 && code <= 0x200A) || code == 0x202F || code == 0x205F || code == 0x3000;
}

// The three marker characters must not leak out as text, so they give an empty result, as for a
// letter without a fit.
std::string LetterFit(std::string_view letters, char32_t index) {
    const char letter = letters[index];
    return letter == '.' || letter == '=' || letter == '*' ? std::string() : std::string(1, letter);
}

}  // namespace

int Windows1252ByteOf(char32_t code) { return UnicodeToWindows1252(code); }

std::string BestFitOf(char32_t code) {
    if (const int byte = Windows1252ByteOf(code); byte >= 0) return std::string(1, static_cast<char>(byte));
    const auto fit = std::lower_bound(std::begin(kFits), std::end(kFits), code,
                                      [](const Fit& f, char32_t c) { return f.code < c; });
    // lower_bound gives the first entry not below the code, which may be the end or a different
    // character, so both are tested.
    if (fit != std::end(kFits) && fit->code == code) return std::string(fit->text);
    if (code >= 0x100 && code < 0x180) return LetterFit(kLatinA, code - 0x100);
    if (code >= 0x180 && code < 0x250) return LetterFit(kLatinB, code - 0x180);
    if (IsTypographicSpace(code)) return " ";
    if (code == 0x2070) return "0";  // superscript digits beyond the 1, 2 and 3 of Windows-1252
    // U+2074 gives '4' and U+2079 gives '9'.
    if (code >= 0x2074 && code <= 0x2079) return std::string(1, static_cast<char>('4' + (code - 0x2074)));
    if (code >= 0x2080 && code <= 0x2089) return std::string(1, static_cast<char>('0' + (code - 0x2080)));
    // The full-width forms keep the order of ASCII: U+FF21 - 0xFEE0 = 0x41, 'A'.
    if (code >= 0xFF01 && code <= 0xFF5E) return std::string(1, static_cast<char>(code - 0xFEE0));  // full width
    return {};
}

std::string ToWindows1252BestFit(std::u32string_view text, int& replaced) {
    std::string out;
    // Only a starting size: a fit can take up to three bytes, and the string then grows.
    out.reserve(text.size());
    replaced = 0;
    for (const char32_t code : text) {
        // Tested here as well as in BestFitOf, whose result doesn't tell an own byte from a
        // replacement that has to be counted.
        if (const int byte = Windows1252ByteOf(code); byte >= 0) {
            out += static_cast<char>(byte);
            continue;
        }
        const std::string fit = BestFitOf(code);
        out += fit.empty() ? "?" : fit;
        ++replaced;
    }
    return out;
}

std::string ToWindows1252BestFit(std::string_view bytes, TForeignView foreign, int& replaced) {
    std::string out;
    out.reserve(bytes.size());
    replaced = 0;
    // The first input byte not yet written; everything before it has been copied or replaced.
    std::size_t i = 0;
    for (const std::size_t at : foreign) {
        // Offsets are expected in ascending order, so the first one past the text ends the loop,
        // and the append after it copies what is left.
        if (at >= bytes.size()) break;
        if (at < i) continue;  // out of order: not trusted
        out.append(bytes.substr(i, at - i));
        // substr cuts a run that would pass the end of the text, so i, advanced by the actual run
        // size, stays within it.
        const std::string_view run = bytes.substr(at, ForeignLength(static_cast<unsigned char>(bytes[at])));
        const std::string fit = BestFitOf(ForeignCode(run));
        out += fit.empty() ? "?" : fit;
        ++replaced;
        // With "a", the three bytes of U+2192, "b" and a mark at 1, "a" is copied, "->" is added,
        // i becomes 4 and the tail adds "b": "a->b", one replaced.
        i = at + run.size();
    }
    out.append(bytes.substr(std::min(i, bytes.size())));
    return out;
}

}  // namespace zem
