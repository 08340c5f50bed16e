// The UTF-8 form with marked foreign characters: what the writer gives is what the system's
// iconv gives for Windows-1252 text, the marked runs pass as they are, and reading back what was
// written gives the same bytes and the same marks.
#include "ZemTxtCnv.h"

#include "ZemBestFit.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <random>
#include <string>

using namespace std::string_literals;

namespace {

// What iconv(3) makes of Windows-1252 bytes; empty when it refuses them.
std::string IconvToUtf8(std::string_view bytes) {
    const iconv_t cd = iconv_open("UTF-8", "CP1252");
    if (cd == iconv_t(-1)) return "iconv_open failed";
    std::string in(bytes), out(4 * bytes.size() + 4, '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t left = in.size(), room = out.size();
    const bool ok = iconv(cd, &from, &left, &to, &room) != std::size_t(-1);
    iconv_close(cd);
    return ok ? out.substr(0, out.size() - room) : std::string();
}

bool UndefinedIn1252(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

std::string Encoded(std::string_view line, const zem::TForeign& marks = {}) {
    std::string out;
    zem::Utf8Encode(zem::AnsiLetters, line, out, marks);
    return out;
}

zem::TMarkedText Decoded(std::string_view line, std::size_t base = 0) {
    zem::TMarkedText text;
    zem::Utf8Decode(zem::AnsiLetters, line, text.bytes, &text.foreign, base);
    return text;
}

// Ordinary Windows-1252 text whose bytes happen to form well-formed UTF-8 is written as the
// Windows-1252 characters it is, as iconv writes it.
TEST(Utf8Writer, WritesWhatIconvWritesForWindows1252Text) {
    const std::string cases[] = {
        "\x94KYL\xC4\x94",  // a quoted village name: C4 94 is also the UTF-8 of another letter
        "Y\xD6\x96",        // O diaeresis and an en dash
        "stra\xDF\xB0",     // sharp s and a degree sign
        "JY\xC4\xA0",       // A diaeresis and a no-break space
        "\xC3\xA4\xE2\x80\x95\xF0\x9F\x98\x80",
    };
    for (const std::string& line : cases) EXPECT_EQ(Encoded(line), IconvToUtf8(line)) << line;

    // Every byte after every upper-case letter, the lead bytes of UTF-8 among them.
    std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x8A\x8C\x8E\x9F";
    for (int b = 0xC0; b <= 0xDE; ++b)
        if (b != 0xD7) upper += static_cast<char>(b);
    for (const char letter : upper) {
        std::string line;
        for (int b = 0; b < 256; ++b)
            if (!UndefinedIn1252(static_cast<unsigned char>(b))) line += {letter, static_cast<char>(b)};
        EXPECT_EQ(Encoded(line), IconvToUtf8(line)) << int(static_cast<unsigned char>(letter));
    }
}

TEST(Utf8Writer, UndefinedBytesAreTheirC1Characters) {
    EXPECT_EQ(Encoded("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    EXPECT_EQ(Decoded("\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D").bytes, "\x81\x8D\x8F\x90\x9D");
}

TEST(Utf8Writer, MarkedRunsAreWrittenAsTheyAre) {
    struct Case {
        const char* name;
        std::string line;
        zem::TForeign marks;
        std::string expected;
    };
    const Case cases[] = {
        {"l stroke between letters", "a\xC5\x82" "b", {1}, "a\xC5\x82" "b"},
        {"a run and the same bytes unmarked", "\xC4\x94\xC4\x94", {2}, "\xC3\x84\xE2\x80\x9D\xC4\x94"},
        {"arrow, emoji and Greek in a row", "\xE2\x86\x92\xF0\x9F\x98\x80\xCE\xB1\xE4", {0, 3, 7},
         "\xE2\x86\x92\xF0\x9F\x98\x80\xCE\xB1\xC3\xA4"},
        {"a run cut by the end of the line", "x\xE2\x86", {1}, "x\xE2\x86"},
        {"marks beyond the line and out of order are passed over", "\xC5\x82\xE4", {0, 1, 9},
         "\xC5\x82\xC3\xA4"},
    };
    for (const Case& c : cases) EXPECT_EQ(Encoded(c.line, c.marks), c.expected) << c.name;
}

TEST(Utf8Writer, AnotherTableMapsOnlyTheUnmarkedBytes) {
    // 0x84 is a of DOS; the run's own continuation byte 0x84 is not a letter.
    std::string out;
    zem::Utf8Encode(zem::DosLetters, "\x84\xE2\x84\x84\x84", out, zem::TForeign{1});
    EXPECT_EQ(out, "\xC3\xA4\xE2\x84\x84\xC3\xA4");
    zem::TForeign marks;
    zem::Utf8Decode(zem::DosLetters, "\xC3\xA4\xE2\x86\x92", out, &marks);
    EXPECT_EQ(out, "\x84\xE2\x86\x92");
    EXPECT_EQ(marks, zem::TForeign{1});
}

// The reader marks the well-formed sequences of characters Windows-1252 lacks and nothing else.
TEST(Utf8Reader, MarksOnlyWellFormedForeignCharacters) {
    struct Case {
        const char* name;
        std::string line;
        std::string bytes;
        zem::TForeign marks;
    };
    const Case cases[] = {
        {"letters of Windows-1252", "P\xC3\xA4iv\xC3\xA4 \xE2\x80\x9D", "P\xE4iv\xE4 \x94", {}},
        {"E breve is foreign", "\xC4\x94", "\xC4\x94", {0}},
        {"offsets are in the decoded text", "\xC3\xA4\xE2\x86\x92\xC3\xB6\xF0\x9F\x98\x80",
         "\xE4\xE2\x86\x92\xF6\xF0\x9F\x98\x80", {1, 5}},
        {"C1 characters of the undefined bytes are bytes", "\xC2\x81\xC2\x9D", "\x81\x9D", {}},
        {"other C1 characters are foreign", "\xC2\x80\xC2\x9F", "\xC2\x80\xC2\x9F", {0, 2}},
        {"malformed bytes stay unmarked", "\xE2\x80 \xC3 \x80 \xC0\x80 \xED\xA0\x80 \xF4\x90\x80\x80",
         "\xE2\x80 \xC3 \x80 \xC0\x80 \xED\xA0\x80 \xF4\x90\x80\x80", {}},
        {"a broken sequence then a whole one", "\xE2\xC5\x82", "\xE2\xC5\x82", {1}},
        {"raw bytes of the earlier rules", "\xC6" "ble \xB0" "C", "\xC6" "ble \xB0" "C", {}},
        {"NUL and the largest code point", "\0\xF4\x8F\xBF\xBF"s, "\0\xF4\x8F\xBF\xBF"s, {1}},
    };
    for (const Case& c : cases) {
        const zem::TMarkedText read = Decoded(c.line);
        EXPECT_EQ(read.bytes, c.bytes) << c.name;
        EXPECT_EQ(read.foreign, c.marks) << c.name;
    }
    EXPECT_EQ(Decoded("ab\xE2\x86\x92", 100).foreign, zem::TForeign{102});

    zem::TForeign marks = {7};  // appended to what is there
    std::string out;
    zem::Utf8Decode(zem::AnsiLetters, "\xCE\xB1", out, &marks, 10);
    EXPECT_EQ(marks, (zem::TForeign{7, 10}));
}

// Every code point reads as its Windows-1252 byte when there is one, else as a marked run: the
// reader's tables agree with the Windows-1252 mapping everywhere.
TEST(Utf8Reader, EveryCodePointAgreesWithTheMapping) {
    for (char32_t code = 0x80; code <= 0x10FFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        std::string utf8;
        zem::AppendUtf8(utf8, code);
        const zem::TMarkedText read = Decoded(utf8);
        const int byte = zem::Windows1252ByteOf(code);
        if (byte >= 0) {
            ASSERT_EQ(read.bytes, std::string(1, static_cast<char>(byte))) << std::hex << std::uint32_t(code);
            ASSERT_TRUE(read.foreign.empty()) << std::hex << std::uint32_t(code);
        } else {
            ASSERT_EQ(read.bytes, utf8) << std::hex << std::uint32_t(code);
            ASSERT_EQ(read.foreign, zem::TForeign{0}) << std::hex << std::uint32_t(code);
        }
    }
}

// Random mixes of Windows-1252 bytes and marked foreign characters of two, three and four bytes,
// with short and long ASCII runs between them.
TEST(Utf8RoundTrip, BytesAndMarksComeBack) {
    std::mt19937 random(5);
    const auto foreignCode = [&] {
        const char32_t limits[][2] = {{0x80, 0x7FF}, {0x800, 0xFFFF}, {0x10000, 0x10FFFF}};
        for (;;) {
            const auto& range = limits[random() % 3];
            const char32_t code = range[0] + random() % (range[1] - range[0] + 1);
            if ((code < 0xD800 || code > 0xDFFF) && zem::Windows1252ByteOf(code) < 0) return code;
        }
    };
    for (int n = 0; n < 3000; ++n) {
        zem::TMarkedText text;
        const int parts = int(random() % 12);
        for (int k = 0; k < parts; ++k) {
            switch (random() % 4) {
            case 0:
                text.foreign.push_back(text.bytes.size());
                zem::AppendUtf8(text.bytes, foreignCode());
                break;
            case 1: text.bytes.append(random() % 40, 'a'); break;
            default:
                for (int i = int(random() % 4); i >= 0; --i) text.bytes += static_cast<char>(random() % 256);
            }
        }
        const zem::TMarkedText back = Decoded(Encoded(text.bytes, text.foreign));
        ASSERT_EQ(back.bytes, text.bytes);
        ASSERT_EQ(back.foreign, text.foreign);
    }
}

}  // namespace
