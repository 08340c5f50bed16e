#include "ZemBestFit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(BestFit, CharactersAndTheirFits) {
    const std::pair<char32_t, std::string> cases[] = {
        {U'ł', "l"}, {U'Ł', "L"}, {U'ő', "o"}, {U'Ő', "O"}, {U'ć', "c"}, {U'ń', "n"}, {U'ś', "s"},
        {U'ź', "z"}, {U'ż', "z"}, {U'ğ', "g"}, {U'ı', "i"}, {U'ș', "s"}, {U'Ț', "T"}, {U'ǎ', "a"},
        {U'Ĳ', "IJ"}, {U'ǅ', "D\x9E"}, {U'Ǖ', "\xDC"}, {U'ǽ', "\xE6"},
        {U'→', "->"}, {U'←', "<-"}, {U'≤', "<="}, {U'≥', ">="}, {U'≠', "!="}, {U'−', "-"},
        {0x2009, " "}, {0x202F, " "}, {0x2002, " "}, {0x2003, " "},  // thin, narrow no-break, en, em
        {U'‐', "-"}, {U'‑', "-"}, {U'‒', "-"}, {U'″', "\""}, {U'′', "'"}, {U'ʼ', "'"},
        {U'₂', "2"}, {U'⁴', "4"}, {U'Ａ', "A"},
        // Characters Windows-1252 has are their own bytes.
        {U'š', "\x9A"}, {U'Ž', "\x8E"}, {U'…', "\x85"}, {U'×', "\xD7"}, {U'ä', "\xE4"}, {U'€', "\x80"},
        // No fit: another alphabet, emoji, a letter of its own.
        {U'α', ""}, {U'ж', ""}, {U'😀', ""}, {U'Ə', ""}, {U'ß', "\xDF"}, {U'Ω', ""}, {0x0300, ""},
    };
    for (const auto& [code, fit] : cases) EXPECT_EQ(zem::BestFitOf(code), fit) << std::hex << std::uint32_t(code);
}

TEST(BestFit, Windows1252Bytes) {
    const std::pair<char32_t, int> cases[] = {
        {U'A', 'A'}, {U'ä', 0xE4}, {U'€', 0x80}, {U'™', 0x99}, {U'Ÿ', 0x9F},
        {0x81, 0x81}, {0x9D, 0x9D},  // the undefined bytes as their C1 characters
        {0x80, -1}, {0x9F, -1}, {U'ł', -1}, {U'😀', -1}, {0x110000, -1},
    };
    for (const auto& [code, byte] : cases) EXPECT_EQ(zem::Windows1252ByteOf(code), byte) << std::hex << std::uint32_t(code);
}

TEST(BestFit, TextsCountWhatWasReplaced) {
    struct Case {
        std::u32string text;
        std::string expected;
        int replaced;
    };
    const Case cases[] = {
        {U"Łódź", "L\xF3" "dz", 2},
        {U"a😀b", "a?b", 1},  // an emoji is one character: one "?"
        {U"x → y … z", "x -> y \x85 z", 1},
        {U"Ωμέγα", "?????", 5},
        {U"", "", 0},
    };
    for (const Case& c : cases) {
        int replaced = -1;
        EXPECT_EQ(zem::ToWindows1252BestFit(c.text, replaced), c.expected) << c.expected;
        EXPECT_EQ(replaced, c.replaced) << c.expected;
    }
}

TEST(BestFit, MarkedTextReplacesOnlyTheMarkedRuns) {
    // "Ä”" unmarked is Windows-1252 and stays, though its bytes are the UTF-8 of a letter.
    const std::string bytes = "\xC4\x94 \xC5\x82" "a\xF0\x9F\x98\x80\xE2\x86\x92";
    int replaced = -1;
    EXPECT_EQ(zem::ToWindows1252BestFit(bytes, zem::TForeign{3, 6, 10}, replaced), "\xC4\x94 la?->");
    EXPECT_EQ(replaced, 3);
    EXPECT_EQ(zem::ToWindows1252BestFit(bytes, {}, replaced), bytes);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(zem::ToWindows1252BestFit("a\xE2\x86", zem::TForeign{1}, replaced), "a?");  // cut by the end
}

}  // namespace
