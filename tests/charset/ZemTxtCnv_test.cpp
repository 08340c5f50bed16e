/*
 * Runs the DOS, HTML, UTF-8 and hex-escape conversions over byte strings and compares the results
 * byte for byte. Most tests pass a table of rows to one checking loop, which calls a wrapper that
 * has already chosen the Windows letter table. The tests of marked runs, of other letter tables
 * and of single characters call the library directly, because the wrappers have no argument for
 * those. The last test feeds very long lines through the same wrappers and checks mainly how the
 * lengths change.
 */
#include "ZemTxtCnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace std::string_literals;

namespace {

using Conversion = std::function<std::string(std::string_view)>;

// Input and expected text are std::string so that a row can hold NUL bytes. Such a row needs the s
// suffix on its literal, since a plain literal would be cut at its first NUL.
struct Case {
    const char* name;
    Conversion convert;
    std::string input;
    std::string expected;
};

// EXPECT rather than ASSERT lets the remaining rows run after a failure. The row's name is added
// to the message because every failure reports this same source line.
void CheckAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(c.convert(c.input), c.expected) << c.name;
}


// The wrappers fix the letter table so that each conversion has the one signature a table row can
// store, text in and text out.
const Conversion dosEncode = [](std::string_view s) { return zem::DosEncode(zem::AnsiLetters, s); };
const Conversion dosDecode = [](std::string_view s) { return zem::DosDecode(zem::AnsiLetters, s); };
const Conversion htmlEncode = [](std::string_view s) { return zem::HtmlEncode(zem::AnsiLetters, s); };
const Conversion htmlDecode = [](std::string_view s) { return zem::HtmlDecode(zem::AnsiLetters, s); };
const Conversion utf8Encode = [](std::string_view s) { return zem::Utf8Encode(zem::AnsiLetters, s); };
const Conversion utf8Decode = [](std::string_view s) { return zem::Utf8Decode(zem::AnsiLetters, s); };
// The prefix is two characters, a backslash and an apostrophe; two hex digits follow it in the
// encoded text.
const Conversion rtfEncode = [](std::string_view s) {
    return zem::EscapeEncode(zem::AnsiLetters, s, "\\'");
};
const Conversion rtfDecode = [](std::string_view s) {
    return zem::EscapeDecode(zem::AnsiLetters, s, "\\'");
};

// Twenty letters map to DOS bytes, but F6 and F8 both become 94, so the way back can't tell them
// apart and gives F6. That is why the thirteenth letter of the last long row differs from what was
// encoded. Literals are split, as in "\xB0" "C", because a hex escape would otherwise swallow the
// C as another digit.
TEST(DosForm, TablesAndExamples) {
    CheckAll({
        {"Oljy", dosEncode, "\xD6ljy ja \xB0" "C", "\x99ljy ja \xF8" "C"},
        {"Oljy back", dosDecode, "\x99ljy ja \xF8" "C", "\xD6ljy ja \xB0" "C"},
        {"o slash shares the byte of o umlaut", dosEncode, "\xF8", "\x94"},
        {"0x94 reads back as o umlaut", dosDecode, "\x94", "\xF6"},
        {"all twenty", dosEncode, std::string(zem::AnsiLetters), std::string(zem::DosLetters)},
        {"all twenty back", dosDecode, std::string(zem::DosLetters),
         "\xC4\xE4\xD6\xF6\xC5\xE5\xDC\xFC\xC9\xE9\xC6\xE6\xF6\xC7\xE7\xD1\xF1\xB0\xB2\xB3"},
        {"other bytes and NUL stay", dosEncode, "a\0\x80\xFF\x9F long ASCII run here"s,
         "a\0\x80\xFF\x9F long ASCII run here"s},
        {"empty", dosDecode, "", ""},
    });
}

TEST(DosForm, MapCharsTakesTheFirstOccurrenceAndFromAnsiMapsToTheTable) {
    // The letter a stands at positions 0 and 3 of the source set; position 0 wins, so it becomes x
    // and not w. The hyphen is in neither set and passes through.
    EXPECT_EQ(zem::MapChars("abca", "xyzw", "aabbc-"), "xxyyz-");
    EXPECT_EQ(zem::FromAnsi(zem::DosLetters, "\xE4\xB0-\xF8"), "\x84\xF8-\x94");
    EXPECT_EQ(zem::FromAnsi(zem::AnsiLetters, "\xE4\xB0"), "\xE4\xB0");
}

// Eight letters become entities and everything else stays, including a bare ampersand, angle
// brackets and accented letters such as E9. Markup already in the line therefore isn't escaped a
// second time.
TEST(HtmlForm, Encoding) {
    CheckAll({
        {"letters", htmlEncode, "\xC4\xE4ni & \xF6", "&Auml;&auml;ni & &ouml;"},
        {"all eight", htmlEncode, "\xC4\xE4\xD6\xF6\xC5\xE5\xDC\xFC",
         "&Auml;&auml;&Ouml;&ouml;&Aring;&aring;&Uuml;&uuml;"},
        {"nothing else escaped", htmlEncode, "<p>\xE9\xC6\xB0 &amp;</p>",
         "<p>\xE9\xC6\xB0 &amp;</p>"},
    });
}

// A number keeps its low eight bits: 8364 is 20AC in hex, so AC comes out. When those bits are
// zero, as for 256, the entity stays as written. An entity of seven characters, ampersand and
// semicolon included, is decoded, while the eight of &#x00E4; are too many. A new ampersand
// releases the pending text unchanged and starts again, which is how &&&&Uuml; still yields its
// letter.
TEST(HtmlForm, Decoding) {
    CheckAll({
        {"named", htmlDecode, "&Auml;iti", "\xC4iti"},
        {"all eight", htmlDecode, "&Auml;&auml;&Ouml;&ouml;&Aring;&aring;&Uuml;&uuml;",
         "\xC4\xE4\xD6\xF6\xC5\xE5\xDC\xFC"},
        {"case matters", htmlDecode, "&AUML;", "&AUML;"},
        {"decimal", htmlDecode, "&#228;", "\xE4"},
        {"hex", htmlDecode, "&#xE4;", "\xE4"},
        {"low eight bits", htmlDecode, "&#8364;", "\xAC"},
        {"zero as written", htmlDecode, "&#0;", "&#0;"},
        {"low bits zero as written", htmlDecode, "&#256;", "&#256;"},
        {"no number", htmlDecode, "&#;x", "&#;x"},
        {"unterminated at end", htmlDecode, "&Aring", "&Aring"},
        {"new ampersand gives up the pending one", htmlDecode, "a&b&Auml;", "a&b\xC4"},
        {"ampersand storm", htmlDecode, "&&&&Uuml;&", "&&&\xDC&"},
        {"buffer limit", htmlDecode, "&#x00E4;", "&#x00E4;"},
        {"longer than the buffer", htmlDecode, "&abcdefgh;i", "&abcdefgh;i"},
        {"unknown entity", htmlDecode, "a&nbsp;b", "a&nbsp;b"},
        {"lone semicolon and ampersand", htmlDecode, "Tom & Jerry; &;", "Tom & Jerry; &;"},
        {"NUL inside an entity", htmlDecode, "&\0uml;"s, "&\0uml;"s},
    });
}

// Without marks each byte is one Windows-1252 character, even where neighbouring bytes would form
// valid UTF-8. The five bytes C4 B1 E2 80 95 so grow to twelve: three two-byte characters and two
// of three bytes. Keeping such a run as it stands takes a mark at its offset.
TEST(Utf8Form, Encoding) {
    CheckAll({
        {"Paiva", utf8Encode, "P\xE4iv\xE4", "P\xC3\xA4iv\xC3\xA4"},
        {"C cedilla", utf8Encode, "\xC7", "\xC3\x87"},
        {"euro", utf8Encode, "\x80", "\xE2\x82\xAC"},
        {"i with accents keep them", utf8Encode, "\xEC\xED\xEF\xEE", "\xC3\xAC\xC3\xAD\xC3\xAF\xC3\xAE"},
        {"capitals", utf8Encode, "\xC4\xC5\xC8\xC9\xCA\xCB\xD1\xD6\xD8\xDC",
         "\xC3\x84\xC3\x85\xC3\x88\xC3\x89\xC3\x8A\xC3\x8B\xC3\x91\xC3\x96\xC3\x98\xC3\x9C"},
        {"small", utf8Encode, "\xE4\xE5\xE8\xE9\xEA\xEB\xF1\xF6\xF8\xFC",
         "\xC3\xA4\xC3\xA5\xC3\xA8\xC3\xA9\xC3\xAA\xC3\xAB\xC3\xB1\xC3\xB6\xC3\xB8\xC3\xBC"},
        {"letters and signs outside the old table", utf8Encode, "\xC6\xDF \xB0\xB2\xA7\x93",
         "\xC3\x86\xC3\x9F \xC2\xB0\xC2\xB2\xC2\xA7\xE2\x80\x9C"},
        {"en dash, ellipsis, bullet", utf8Encode, "\x96\x85\x95", "\xE2\x80\x93\xE2\x80\xA6\xE2\x80\xA2"},
        {"undefined byte as its C1 character", utf8Encode, "\x81", "\xC2\x81"},
        {"a sequence of a character it lacks is text when unmarked", utf8Encode, "\xC4\xB1\xE2\x80\x95",
         "\xC3\x84\xC2\xB1\xC3\xA2\xE2\x82\xAC\xE2\x80\xA2"},
        {"a sequence of a character it has is text", utf8Encode, "\xC3\xA4", "\xC3\x83\xC2\xA4"},
        {"malformed runs byte by byte", utf8Encode, "\xC4" "A\xE2\x80", "\xC3\x84" "A\xC3\xA2\xE2\x82\xAC"},
    });
}

// A marked run and a sequence of a Windows-1252 character at every place in a line: the
// converters take a line sixteen bytes at a time where it is ASCII.
TEST(Utf8Form, SequencesAreFoundAtEveryPlace) {
    // Forty starting places put the sequence at each position of a sixteen-byte block, across
    // block borders too, and the seventeen bytes after it leave room for another full block.
    for (std::size_t at = 0; at < 40; ++at) {
        const std::string before(at, 'x'), after(17, 'y');
        // The mark is the byte offset where the run begins. The E4 at the end of the line has
        // none, so it shows that ordinary conversion resumes after the run.
        const zem::TForeign marks = {at};
        std::string out;
        zem::Utf8Encode(zem::AnsiLetters, before + "\xE2\x80\x95" + after + "\xE4", out, marks);
        EXPECT_EQ(out, before + "\xE2\x80\x95" + after + "\xC3\xA4") << at;
        EXPECT_EQ(zem::Utf8Encode(zem::AnsiLetters, before + "\xC3\xA4" + after), before + "\xC3\x83\xC2\xA4" + after) << at;
        zem::TForeign read;
        zem::Utf8Decode(zem::AnsiLetters, before + "\xC3\xA4\xE2\x80\x95" + after, out, &read);
        EXPECT_EQ(out, before + "\xE4\xE2\x80\x95" + after) << at;
        // Marks count bytes of the decoded text. C3 A4 has shrunk to the single byte E4, so the
        // foreign run starts at offset at + 1, not at + 2.
        EXPECT_EQ(read, zem::TForeign{at + 1}) << at;
        EXPECT_EQ(zem::HtmlDecode(zem::AnsiLetters, before + "&ouml;&Euml;" + after + "&Aring;"),
                  before + "\xF6&Euml;" + after + "\xC5") << at;
    }
}

// A sequence collapses to one byte only when it is well formed and Windows-1252 has the character.
// C2 81 becomes 81, but C2 80 stays, because byte 80 is the euro sign. After a broken sequence
// just the lead byte is passed over: in E2 C3 A4 the E2 stays and C3 A4 is still read as E4.
TEST(Utf8Form, Decoding) {
    CheckAll({
        {"Paiva", utf8Decode, "P\xC3\xA4iv\xC3\xA4", "P\xE4iv\xE4"},
        {"apostrophe", utf8Decode, "it\xE2\x80\x99s", "it\x92s"},
        {"dash, quotes, ellipsis, bullet", utf8Decode, "\xE2\x80\x93\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\xA6\xE2\x80\xA2",
         "\x96\x93\x94\x85\x95"},
        {"letters outside the old table", utf8Decode, "\xC3\x86\xC3\x87\xC3\x9F\xC2\xB0\xC2\xA7", "\xC6\xC7\xDF\xB0\xA7"},
        {"a line ending in AE", utf8Decode, "ab\xC3\x86", "ab\xC6"},
        {"no-break space", utf8Decode, "\xC2\xA0\xC2\xB0", "\xA0\xB0"},
        {"undefined bytes as their C1 characters", utf8Decode, "\xC2\x81\xC2\x80", "\x81\xC2\x80"},
        {"characters Windows-1252 lacks stay", utf8Decode, "\xE2\x80\x95\xC4\xB1\xF0\x9F\x98\x80",
         "\xE2\x80\x95\xC4\xB1\xF0\x9F\x98\x80"},
        {"raw bytes of the earlier rules read as letters", utf8Decode, "\xC6" "ble \xC7" "a \xB0" "C \xA7",
         "\xC6" "ble \xC7" "a \xB0" "C \xA7"},
        {"lead byte at the end stays", utf8Decode, "ab\xC3", "ab\xC3"},
        {"lone lead byte", utf8Decode, "\xE2", "\xE2"},
        {"overlong form and surrogate stay", utf8Decode, "\xC0\x80\xED\xA0\x80", "\xC0\x80\xED\xA0\x80"},
        {"incomplete triple", utf8Decode, "\xE2\x80", "\xE2\x80"},
        {"lead after lead", utf8Decode, "\xC3\xC3\xA4", "\xC3\xE4"},
        {"broken triple: scan goes on after the lead", utf8Decode, "\xE2\xC3\xA4x", "\xE2\xE4x"},
        {"NUL after lead", utf8Decode, "\xC3\0\xC3\xB6"s, "\xC3\0\xF6"s},
    });
}

// A UTF-8 line of Windows-1252 characters opens and saves byte for byte, each character between
// ASCII letters and all of them in a row.
TEST(Utf8Form, TextOfWindows1252CharactersComesBackWhole) {
    std::string all;
    for (int b = 0x80; b < 0x100; ++b) {
        // No marks are needed for the way back, since every character here comes from a single
        // byte and decoding leaves nothing foreign.
        const std::string line = "a" + zem::Utf8CharOf(static_cast<unsigned char>(b)) + "b";
        EXPECT_EQ(utf8Encode(utf8Decode(line)), line) << b;
        all += zem::Utf8CharOf(static_cast<unsigned char>(b));
    }
    EXPECT_EQ(utf8Encode(utf8Decode(all)), all);
}

TEST(Utf8Form, SingleCharacters) {
    EXPECT_EQ(zem::Utf8CharOf(0xE4), "\xC3\xA4");
    EXPECT_EQ(zem::Utf8CharOf(0x80), "\xE2\x82\xAC");
    EXPECT_EQ(zem::Utf8CharOf('A'), "A");
    // The NUL character is a string of length one, not an empty string, hence the s suffix on the
    // expected value.
    EXPECT_EQ(zem::Utf8CharOf(0), "\0"s);
    EXPECT_EQ(zem::AnsiOfUtf8("\xC3\x84"), "\xC4");
    EXPECT_EQ(zem::AnsiOfUtf8("\xE2\x80\x99"), "\x92");
    EXPECT_EQ(zem::AnsiOfUtf8("\xC3\x87"), "\xC7");
    EXPECT_EQ(zem::AnsiOfUtf8("\xC4\xB1"), "\xC4\xB1");
    EXPECT_EQ(zem::AnsiOfUtf8("\xC3"), "\xC3");
    // The argument must be exactly one character to be converted. With an x after it the whole
    // string comes back unchanged, where the line decoder would have converted the first two
    // bytes.
    EXPECT_EQ(zem::AnsiOfUtf8("\xC3\xA4x"), "\xC3\xA4x");
    EXPECT_EQ(zem::AnsiOfUtf8(""), "");
}

// Encoding writes upper-case digits for the twenty letters only; decoding takes either case and
// other values too, except zero. Output isn't scanned again: 5C decodes to a backslash, and the
// '41 after it stays text although the two now look like an escape.
TEST(EscapeForm, EncodingAndDecoding) {
    CheckAll({
        {"encode", rtfEncode, "Hyv\xE4\xE4 y\xF6t\xE4", "Hyv\\'E4\\'E4 y\\'F6t\\'E4"},
        {"only the twenty", rtfEncode, "\x80\xDF\\{}", "\x80\xDF\\{}"},
        {"decode either case", rtfDecode, "\\'e9t\\'E9", "\xE9t\xE9"},
        {"any value", rtfDecode, "\\'41\\'80", "A\x80"},
        {"not hex", rtfDecode, "\\'zz", "\\'zz"},
        {"one digit at the end", rtfDecode, "\\'4", "\\'4"},
        {"value zero stays", rtfDecode, "\\'00x", "\\'00x"},
        {"decoded once", rtfDecode, "\\'5C'41", "\\'41"},
        {"prefix before an escape", rtfDecode, "\\'\\'E4", "\\'\xE4"},
    });
    // After %41 gives A, neither %2% nor %%e is a valid escape, so those characters stay until %e4
    // is reached.
    EXPECT_EQ(zem::EscapeDecode(zem::AnsiLetters, "%41%2%%e4", "%"), "A%2%\xE4");
    // With an empty prefix each pair of hex digits is an escape by itself: 41 becomes A, while zz
    // and the single 4 stay.
    EXPECT_EQ(zem::EscapeDecode(zem::AnsiLetters, "41zz4", ""), "Azz4");
    EXPECT_EQ(zem::EscapeEncode(zem::AnsiLetters, "a\xE4" "b", "[escape]"), "a[escape]E4b");
}

// The table says which bytes of the text are letters. In the DOS table 84 is the letter and E4 is
// an ordinary byte, so only the first becomes an entity.
TEST(TableArgument, ResultsFollowTheGivenTable) {
    const std::string_view dos = zem::DosLetters;
    EXPECT_EQ(zem::HtmlEncode(dos, "\x84-\xE4"), "&auml;-\xE4");
    EXPECT_EQ(zem::HtmlDecode(dos, "&auml;&#228;&#65;"), "\x84\x84" "A");
    EXPECT_EQ(zem::Utf8Encode(dos, "\x84"), "\xC3\xA4");
    EXPECT_EQ(zem::Utf8Decode(dos, "\xC3\xA4"), "\x84");
    // The hex digits name the Windows code of the letter, E4, and not the byte 84 that stood in
    // the text.
    EXPECT_EQ(zem::EscapeEncode(dos, "\x84", "\\'"), "\\'E4");
    EXPECT_EQ(zem::EscapeDecode(dos, "\\'E4", "\\'"), "\x84");
}

// Hostile lines: every conversion takes them in one pass (a quadratic one would not finish)
// without a sanitizer report.
TEST(AnyBytes, HostileLinesPassThroughLinearly) {
    std::string all;
    // The counter is an int because an unsigned char would wrap to 0 after 255 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::size_t big = 1'000'000;
    // The repeated lines keep starting something they don't finish, such as an entity without its
    // semicolon or a prefix with one digit. The order matters, as two lines are picked by index at
    // the end.
    const std::vector<std::string> lines = {
        all,
        std::string(big, '&'),
        std::string(big, '\xC3'),
        std::string(big, '\xE2'),
        std::string(big, '\0'),
        [&] { std::string s; while (s.size() < big) s += "&#x12"; return s; }(),
        [&] { std::string s; while (s.size() < big) s += "\\'\\'4"; return s; }(),
    };
    for (const std::string& line : lines) {
        const std::string name = line.substr(0, 6);
        // The DOS form is byte for byte, so its length is fixed. For the others decoding may only
        // shorten a line and encoding only lengthen it.
        EXPECT_EQ(dosDecode(dosEncode(line)).size(), line.size()) << name;
        EXPECT_LE(htmlDecode(line).size(), line.size()) << name;
        EXPECT_GE(htmlEncode(line).size(), line.size()) << name;
        EXPECT_LE(utf8Decode(line).size(), line.size()) << name;
        EXPECT_GE(utf8Encode(line).size(), line.size()) << name;
        EXPECT_LE(rtfDecode(rtfEncode(line)).size(), line.size()) << name;
    }
    EXPECT_EQ(htmlDecode(lines[1]), lines[1]);
    EXPECT_EQ(utf8Decode(lines[2]), lines[2]);
}

}  // namespace
