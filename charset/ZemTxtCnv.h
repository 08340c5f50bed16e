#pragma once
// Single-line conversions between the editor's Windows-1252 text and the DOS, HTML-entity,
// UTF-8 and hexadecimal-escape forms. Every function takes one line (no line breaks), accepts
// any bytes, and leaves every byte it does not know unchanged.
//
// A character table is 20 bytes parallel to AnsiLetters: the document's own bytes for the
// twenty special characters. The editor passes AnsiLetters; the printer passes DosLetters to
// FromAnsi.
//
// The overloads that take `out` write the result there (replacing its content, reusing its
// storage) so that a whole document converts without an allocation per line; `out` must not be
// the storage of `line`.
#include <array>
#include <string>
#include <string_view>

#include "ZemForeign.h"

namespace zem {

// Ä ä Ö ö Å å Ü ü É é Æ æ ø Ç ç Ñ ñ ° ² ³ in Windows-1252.
inline constexpr std::string_view AnsiLetters{
    "\xC4\xE4\xD6\xF6\xC5\xE5\xDC\xFC\xC9\xE9\xC6\xE6\xF8\xC7\xE7\xD1\xF1\xB0\xB2\xB3", 20};
// The same characters as DOS bytes. ø has no byte of its own and shares ö's 0x94; the first
// occurrence wins, so 0x94 reads back as ö.
inline constexpr std::string_view DosLetters{
    "\x8E\x84\x99\x94\x8F\x86\x9A\x81\x90\x82\x92\x91\x94\x80\x87\xA5\xA4\xF8\xFD\xB3", 20};

// A byte-to-byte replacement built once from two parallel tables: each byte found in `from`
// (first occurrence, position k) becomes byte k of `to`; other bytes stay.
class TByteMap {
public:
    TByteMap(std::string_view from, std::string_view to);
    unsigned char operator[](unsigned char b) const { return map_[b]; }
    void Apply(std::string& line) const;  // in place; the length never changes
    const std::array<unsigned char, 256>& Table() const { return map_; }

private:
    std::array<unsigned char, 256> map_{};
};

std::string MapChars(std::string_view from, std::string_view to, std::string_view line);
std::string DosEncode(std::string_view table, std::string_view line);
std::string DosDecode(std::string_view table, std::string_view line);
std::string FromAnsi(std::string_view table, std::string_view line);

// The eight letters Ä ä Ö ö Å å Ü ü become named entities; nothing else is escaped.
std::string HtmlEncode(std::string_view table, std::string_view line);
void HtmlEncode(std::string_view table, std::string_view line, std::string& out);
// Named entities of the eight letters and numeric references (low eight bits, taken as
// Windows-1252) become characters; an entity is given up after seven bytes without ";".
std::string HtmlDecode(std::string_view table, std::string_view line);
void HtmlDecode(std::string_view table, std::string_view line, std::string& out);

// The UTF-8 form. A document of this form keeps each character Windows-1252 lacks as its own
// UTF-8 bytes, and its marks (ZemForeign.h) say which runs those are; the bytes never do.
//
// Encoding writes each marked run as it is and every other byte as the UTF-8 of its Windows-1252
// character (the five bytes Windows-1252 leaves undefined as the C1 characters of the same
// value). `foreign` holds the marks of the line as offsets into `line`; without it every byte is
// encoded.
void Utf8Encode(std::string_view table, std::string_view line, std::string& out, TForeignView foreign);
void Utf8Encode(std::string_view table, std::string_view line, std::string& out);
std::string Utf8Encode(std::string_view table, std::string_view line);
// Decoding turns every well-formed sequence of a character Windows-1252 has into that byte and
// keeps the sequences of other characters as they are, appending their offsets in `out` plus
// `base` to `*foreign` when it is given. Malformed bytes stay as they are, unmarked. Decoding what
// encoding wrote gives back the line and its marks.
void Utf8Decode(std::string_view table, std::string_view line, std::string& out, TForeign* foreign,
                std::size_t base = 0);
void Utf8Decode(std::string_view table, std::string_view line, std::string& out);
std::string Utf8Decode(std::string_view table, std::string_view line);
std::string Utf8CharOf(unsigned char b);     // the UTF-8 of one Windows-1252 byte
std::string AnsiOfUtf8(std::string_view seq);  // one sequence's Windows-1252 byte, else seq itself

// Each table character becomes prefix + two upper-case hex digits of its Windows-1252 byte;
// `alsoEscaped` names further Windows-1252 bytes escaped the same way.
std::string EscapeEncode(std::string_view table, std::string_view line, std::string_view prefix);
void EscapeEncode(std::string_view table, std::string_view line, std::string_view prefix,
                  std::string_view alsoEscaped, std::string& out);
// prefix + two hex digits becomes the byte of that value, decoded once; value 0 stays. A
// non-empty `tabWord` (it begins with the prefix's first byte) becomes a tab wherever it stands
// in the line as written, as if replaced before the decoding.
std::string EscapeDecode(std::string_view table, std::string_view line, std::string_view prefix);
void EscapeDecode(std::string_view table, std::string_view line, std::string_view prefix,
                  std::string& out, std::string_view tabWord = {});

}  // namespace zem
