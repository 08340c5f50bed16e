// Round trips over generated lines: encoding then decoding gives every line back when it is made
// of ASCII and the letters the form shares with the editor's character set.
#include "ZemTxtCnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace {

std::string Ascii(std::string_view without = {}) {
    std::string s;
    for (int b = 0; b < 0x80; ++b)
        if (without.find(static_cast<char>(b)) == std::string_view::npos) s += static_cast<char>(b);
    return s;
}

// Deterministic lines of length 0-120 over an alphabet; the letters and the form's own
// specials are repeated in the alphabet so that they meet each other often.
std::vector<std::string> GeneratedLines(const std::string& alphabet, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> lines(3000);
    for (std::string& line : lines) {
        line.resize(random() % 121);
        for (char& c : line) c = alphabet[random() % alphabet.size()];
    }
    return lines;
}

using Conversion = std::function<std::string(std::string_view)>;

struct RoundTrip {
    const char* name;
    std::string alphabet;
    Conversion encode, decode;
};

const std::string letters(zem::AnsiLetters);
const std::string noOSlash =
    "\xC4\xE4\xD6\xF6\xC5\xE5\xDC\xFC\xC9\xE9\xC6\xE6\xC7\xE7\xD1\xF1\xB0\xB2\xB3";
// Every byte from 0x80 up: the UTF-8 form keeps them all.
const std::string highBytes = [] {
    std::string s;
    for (int b = 0x80; b < 0x100; ++b) s += static_cast<char>(b);
    return s;
}();

TEST(RoundTrip, GeneratedLinesComeBack) {
    const std::string_view ansi = zem::AnsiLetters;
    const std::string_view prefix = "\\'";
    const std::vector<RoundTrip> trips = {
        {"DOS", Ascii() + noOSlash + noOSlash,
         [&](std::string_view s) { return zem::DosEncode(ansi, s); },
         [&](std::string_view s) { return zem::DosDecode(ansi, s); }},
        {"DOS bytes",
         Ascii() + "\x8E\x84\x99\x94\x8F\x86\x9A\x81\x90\x82\x92\x91\x80\x87\xA5\xA4\xF8\xFD\xB3",
         [&](std::string_view s) { return zem::DosDecode(ansi, s); },
         [&](std::string_view s) { return zem::DosEncode(ansi, s); }},
        // An entity needs both "&" and ";": lines lacking one of them come back whole.
        {"HTML without ;", Ascii(";") + letters + letters + "&&&&&#",
         [&](std::string_view s) { return zem::HtmlEncode(ansi, s); },
         [&](std::string_view s) { return zem::HtmlDecode(ansi, s); }},
        {"HTML without &", Ascii("&") + letters + letters + ";;;;#",
         [&](std::string_view s) { return zem::HtmlEncode(ansi, s); },
         [&](std::string_view s) { return zem::HtmlDecode(ansi, s); }},
        {"UTF-8", Ascii() + highBytes + highBytes,
         [&](std::string_view s) { return zem::Utf8Encode(ansi, s); },
         [&](std::string_view s) { return zem::Utf8Decode(ansi, s); }},
        // An escape needs the apostrophe of the prefix.
        {"escapes", Ascii("'") + letters + letters + "\\\\\\\\0EF",
         [&](std::string_view s) { return zem::EscapeEncode(ansi, s, prefix); },
         [&](std::string_view s) { return zem::EscapeDecode(ansi, s, prefix); }},
    };
    unsigned seed = 1;
    for (const RoundTrip& trip : trips) {
        for (const std::string& line : GeneratedLines(trip.alphabet, seed++)) {
            ASSERT_EQ(trip.decode(trip.encode(line)), line) << trip.name;
        }
    }
}

}  // namespace
