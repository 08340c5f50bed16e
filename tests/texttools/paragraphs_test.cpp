#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <random>

#include "BigBlock.h"
#include "TextSamples.h"
#include "Zemed_lib_paragraphs.h"
#include "uProgress.h"

namespace zem {
namespace {

using test::Lines;
using test::W;

TEST(SplitLines, BreaksAtCarriageReturnAndDropsLineFeeds) {
    struct Case {
        std::string_view text, lines;
    } cases[] = {
        {"", ""},          {"a\r\nb", "a|b"}, {"a\r\n", "a|"},       {"a\nb", "ab"},
        {"a\rb", "a|b"},   {"\r\n\r\n", "||"}, {"x\n\r\ny", "x|y"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = {"old"};
        SplitLines(c.text, list);
        EXPECT_EQ(list, Lines(c.lines)) << c.text;
    }
}

TEST(JoinLines, CrLfBetweenLinesGivesBackTheText) {
    for (std::string_view text : {"", "a", "a\r\nb", "a\r\n", "\r\n\r\n", "\tx \r\n\r\ny"}) {
        std::vector<std::string> list;
        SplitLines(text, list);
        EXPECT_EQ(JoinLines(list), text);
    }
    EXPECT_EQ(JoinLines({}), "");
}

TEST(JoinParagraphs, JoinsContinuationLines) {
    struct Case {
        std::string_view in, out;
    } cases[] = {
        {"Tämä on kappale, joka jatkuu|seuraavalle riville ja vielä|kolmannelle.||Toinen kappale.",
         "Tämä on kappale, joka jatkuu seuraavalle riville ja vielä kolmannelle.||Toinen kappale."},
        // hyphens: a word split at a line end is put together, a dash keeps its spaces
        {"kirjoitta-|minen", "kirjoittaminen"},
        {"linja-|auto", "linja-auto"},
        {"Linja-|Auto", "LinjaAuto"},  // the same letter must be the same byte
        {"kissa-|koira", "kissakoira"},
        {"kuus-|si", "kuussi"},            // the same consonant: not a vowel, the hyphen goes
        {"pää-|äänestys", "pää-äänestys"},  // ä counts as a vowel
        {"5-|10", "5- 10"},
        {"sana -|viiva", "sana - viiva"},
        {"-|sana", "- sana"},
        // blanks at the join are replaced by one space
        {"a   |b", "a b"},
        {"a|   b", "a|   b"},  // deeper than the first line
        {"  a|  b", "  a b"},
        // what starts a new paragraph
        {"Rivi|-viiva", "Rivi|-viiva"},
        {"Rivi|'lainaus'", "Rivi|'lainaus'"},
        {"Rivi|\"lainaus\"", "Rivi \"lainaus\""},
        {"Rivi|(sulku)", "Rivi (sulku)"},
        {"Rivi|9 kpl", "Rivi 9 kpl"},
        {"Rivi|äiti", "Rivi äiti"},
        {"a||b", "a||b"},
        {"a|   |b", "a|   |b"},
        {"Eka|  sisennetty", "Eka|  sisennetty"},
        // a list item's first line lets deeper continuation lines join
        {"1. Kohta|   jatkuu", "1. Kohta jatkuu"},
        {"- kohta|  jatkuu|- toinen", "- kohta jatkuu|- toinen"},
        {"§ 1 kohta|   jatko", "§ 1 kohta jatko"},
        // the mark may be the tenth character of the first line, not the eleventh
        {"abcdefghi.|   jatko", "abcdefghi. jatko"},
        {"abcdefghij.|   jatko", "abcdefghij.|   jatko"},
        {"Otsikko ilman merkkiä|      syvempi", "Otsikko ilman merkkiä|      syvempi"},
        // a tab within the first ten characters sets the reference indentation
        {"Termi\tSelitys|\tjatko", "Termi\tSelitys jatko"},
        // only the first line of a paragraph decides: deeper lines after a plain first line
        {"a|b|   c", "a b|   c"},
        {"", ""},
        {"\t", "\t"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = Lines(c.in);
        JoinParagraphs(list);
        EXPECT_EQ(list, Lines(c.out)) << c.in;
    }
    std::vector<std::string> none;
    JoinParagraphs(none);
    EXPECT_EQ(none, Lines(""));
}

TEST(WrapParagraphs, BreaksWithIndentation) {
    struct Case {
        int width;
        std::string_view in, out;
    } cases[] = {
        {30, "1. Ensimmäinen kohta, joka on niin pitkä että se täytyy rivittää useammalle riville.",
         "1. Ensimmäinen kohta, joka on |   niin pitkä että se täytyy |   rivittää useammalle |"
         "   riville.|"},
        {30, "Termi\tSelitys joka on pitkä ja joka rivitetään uudelleen monelle riville näin.",
         "Termi\tSelitys joka on |\tpitkä ja joka |\trivitetään uudelleen |"
         "\tmonelle riville näin.|\t"},
        {30, std::string_view("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"),
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa|aaaaaaaaaaa|"},
        {20, "    Sana sana sana sana sana", "    Sana sana sana |    sana sana|"},
        {20, "- kohta b c d e f g h", "- kohta b c d e f g |  h|"},
        // the blank after a one-letter item still belongs to the hanging indentation
        {20, "- a b c d e f g h i j k", "- a b c d e f g h i |   j k|"},
        {20, "§ kohta b c d e f g h", "§ kohta b c d e f g |  h|"},
        // a mark within four columns hangs the indentation, at the fifth it does not
        {20, "abc) kohta b c d e f g h", "abc) kohta b c d e |     f g h|"},
        {20, "abcd) kohta b c d e f g h", "abcd) kohta b c d e |f g h|"},
        // a tab reaching column 9 indents with tabs, one reaching column 17 does not
        {20, "abcdefg\tkohta b c d e f g h", "abcdefg\tkohta b c |\td e f g h|"},
        {24, "abcdefgh\tkohta b c d e f g h", "abcdefgh\tkohta |b c d e f g h|"},
        {10, "abcde-fghijkl", "abcde-|fghijkl|"},
        {10, "abc-defghijkl", "abc-|    defghij|    kl|"},  // "-" near the start is a list mark
        {10, "ab/cd/ef/gh/ij", "ab/cd/ef/|gh/ij|"},
        {78, "lyhyt", "lyhyt|"},
        {78, "yksi|kaksi", "yksi|kaksi|"},
        {78, "|alku", "|alku|"},
        {78, "loppu|", "loppu|"},
        {78, "", ""},
        {78, "   ", "   |"},
        // tiny and negative widths: one character per row, never a hang
        {0, "ab", "a|b|"},
        {-5, "ab", "a|b|"},
        {1, "a b", "a||b|"},
        // an indentation reaching the width leaves no room: it is given up
        {1, "\t", "\t|"},
        {10, "\t\tab cd ef", "\t\t|ab cd ef|"},
        {17, "\t\tab cd ef", "\t\t|ab cd ef|"},
        {20, "\t\tab cd ef", "\t\tab |\t\tcd |\t\tef|"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = Lines(c.in);
        if (c.in.empty()) {
            list = {""};
        }
        WrapParagraphs(list, c.width);
        EXPECT_EQ(list, c.out.empty() ? std::vector<std::string>{} : Lines(c.out))
            << c.width << " " << c.in;
    }
}

TEST(WrapParagraphs, RowsFitTheWidth) {
    const std::string word(500, 'x');
    for (int width : {1, 2, 7, 30, 78}) {
        std::vector<std::string> list = {"alku " + word + " loppu ja vielä sanoja", "\t\t\t\t\tx y z"};
        WrapParagraphs(list, width);
        for (const std::string& row : list) {
            if (row.find('\t') == std::string::npos) {
                EXPECT_LE(static_cast<int>(row.size()), std::max(width, 1)) << row;
            }
        }
    }
}

// However deep the indentation and however narrow the width, a row repeats at most a width's
// worth of indentation, so the output stays linear in the input; every character that is not a
// blank is kept, in order.
TEST(WrapParagraphs, OutputIsBoundedByTheInput) {
    auto nonBlank = [](const std::vector<std::string>& lines) {
        std::string r;
        for (const std::string& l : lines)
            for (char c : l)
                if (c != ' ' && c != '\t') r += c;
        return r;
    };
    const std::string text = std::string(5000, 'a') + " b c";
    for (const std::string& indent : {std::string(2000, ' '), std::string(300, '\t'), std::string("1. ") + std::string(200, ' ')})
        for (int width : {78, 10, 1, 0, -3}) {
            std::vector<std::string> list = {indent + text, indent + "x y"};
            const std::size_t in = list[0].size() + list[1].size();
            const std::string letters = nonBlank(list);
            WrapParagraphs(list, width);
            std::size_t outSize = 0;
            for (const std::string& l : list) outSize += l.size() + 2;
            EXPECT_LE(outSize, (in + 2) * std::size_t(std::max(width, 1) + 3)) << indent.size() << " " << width;
            EXPECT_EQ(nonBlank(list), letters) << width;
        }
}

TEST(ReflowText, SelectedTextWithItsLineBreaks) {
    struct Case {
        std::string_view text;
        bool wrap;
        std::string_view result;
    } cases[] = {
        {"T\xE4m\xE4 on\r\nrivi.\r\n", false, "T\xE4m\xE4 on rivi.\r\n"},
        {"T\xE4m\xE4 on\r\nrivi.\r\n", true, "T\xE4m\xE4 on rivi.\r\n"},
        {"a\r\nb", false, "a b"},
        {"a\r\nb", true, "a b\r\n"},  // wrapping ends the text with a line break
        {"\r\na\r\n\r\nb", true, "\r\na\r\n\r\nb\r\n"},
        {"", true, ""},
        {"a\nb", false, "ab"},  // a lone LF is no line break here
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReflowText(c.text, c.wrap, 78), c.result) << c.text;
    }
}

// The wrap as the editor defines it, character by character with a row buffer, to check the
// routine on random paragraphs.
std::vector<std::string> ReferenceWrap(const std::vector<std::string>& list, int width) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    auto in = [](char c, std::string_view set) { return set.find(c) != std::string_view::npos; };
    std::vector<std::string> out;
    auto append = [&](std::string_view t) {
        if (out.empty()) out.emplace_back(t); else out.back() += t;
    };
    for (size_t i = 0; i < list.size(); ++i) {
        bool firstRow = true, atStart = true, markPending = false, inIndent = false;
        std::string indent, row;
        int indentCol = 0, col = 0;
        size_t breakAt = 0;
        for (char c : list[i]) {
            ++col;
            if (atStart || inIndent || !row.empty() || !blank(c)) row += c;
            if (c == '\t') col += 8 - (col - 1) % 8;
            if ((atStart || inIndent) && blank(c)) {
                inIndent = true;
                indent += c;
                indentCol = col;
            } else if (markPending && !inIndent && !blank(c)) {
                markPending = false;
                inIndent = true;
                indent = std::string(static_cast<size_t>(col - 1), ' ');
                indentCol = col - 1;
            } else if (firstRow && !inIndent && col - indentCol <= 4 && in(c, ".,-+*)\xA7@#\xA3\xA4$%&")) {
                markPending = true;
            } else if (firstRow && !inIndent && col - indentCol <= 9 && c == '\t') {
                inIndent = true;
                indent.append(static_cast<size_t>(1 + (col - 2) / 8), '\t');
                indentCol = col;
            } else {
                inIndent = false;
            }
            atStart = false;
            if (in(c, "\t .,!?-+*/")) breakAt = row.size();
            if (col >= width) {
                if (breakAt == 0) breakAt = row.size();
                append(row.substr(0, breakAt));
                out.emplace_back();
                if (indentCol >= width) {
                    indent.clear();
                    indentCol = 0;
                }
                append(indent);
                row.erase(0, breakAt);
                row.erase(0, row.find_first_not_of(" \t") == std::string::npos ? row.size()
                                                                                 : row.find_first_not_of(" \t"));
                col = indentCol + static_cast<int>(row.size());
                breakAt = 0;
                firstRow = false;
            }
        }
        if (i + 1 < list.size() || !row.empty()) {
            append(row);
            out.emplace_back();
        }
    }
    return out;
}

TEST(WrapParagraphs, AgreesWithCharacterByCharacterRules) {
    std::mt19937 random(11);
    const std::string alphabet = "aaaabbbb    \t\t.-1)*/,!?+\xA7";
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> list(1 + random() % 3);
        for (std::string& line : list) {
            const size_t n = random() % (round % 2 ? 60 : 300);
            for (size_t k = 0; k < n; ++k) line += alphabet[random() % alphabet.size()];
        }
        // narrow rows, and rows as wide as a page's for long stretches between the rules
        const int width = round % 2 ? static_cast<int>(random() % 25) - 2 : static_cast<int>(random() % 90);
        std::vector<std::string> wrapped = list;
        WrapParagraphs(wrapped, width);
        ASSERT_EQ(wrapped, ReferenceWrap(list, width)) << "round " << round << " width " << width;
    }
}

// The join and wrap commands take the selected text through the paragraph tools one line at a
// time; the result is that of the tools on the whole line list.
TEST(ReflowText, AgreesWithTheToolsOnTheLineList) {
    std::mt19937 random(3);
    const std::string_view pieces[] = {"sana", "kirjoitta-", "linja-", "auto", " ", "  ", "\t", "1.",
                                       "- ", "(sulku)", "5- 10", "\r\n", "\r\n", "\r", "\n", "\r\n\r\n", "Aa"};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (size_t n = random() % 40; n > 0; --n) text += pieces[random() % std::size(pieces)];
        const int width = static_cast<int>(random() % 40);
        for (bool wrap : {false, true}) {
            std::vector<std::string> list;
            SplitLines(text, list);
            JoinParagraphs(list);
            if (wrap) WrapParagraphs(list, width);
            ASSERT_EQ(ReflowText(text, wrap, width), JoinLines(list)) << "round " << round << " wrap " << wrap;
        }
    }
}

// Foreign characters take one column each, are never cut, and join by whether they are letters.
// Samples in UTF-8, "|" for CR LF; characters Windows-1252 lacks are foreign.
TEST(ReflowText, ForeignCharactersAreOneColumnAndNeverCut) {
    struct Case {
        bool wrap;
        int width;
        std::string_view in, out;
    } cases[] = {
        {true, 12, "łódź łódź łódź", "łódź łódź |łódź|"},  // by bytes: a row for each word
        {true, 3, "→→→→→→→→", "→→→|→→→|→→|"},
        {true, 6, "😀 α β γ δ ε", "😀 α β |γ δ ε|"},
        {true, 20, "- łódź b c d e f g h", "- łódź b c d e f g |  h|"},
        {true, 20, "ł) kohta b c d e f g h", "ł) kohta b c d e f |   g h|"},
        {false, 78, "Kaupunki|łódź on|αβγ", "Kaupunki łódź on αβγ"},
        {false, 78, "Nuoli|→ tuonne", "Nuoli|→ tuonne"},  // not a letter: a new paragraph
        {false, 78, "Łódź-|katu", "Łódźkatu"},
        {false, 78, "sana→-|jatko", "sana→- jatko"},  // a dash after an arrow
        {false, 78, "ł\n→|x", "ł→ x"},
    };
    const auto breaks = [](std::string s) {
        for (size_t at = s.find('|'); at != std::string::npos; at = s.find('|', at)) s.replace(at, 1, "\r\n");
        return s;
    };
    for (const Case& c : cases) {
        const TMarkedText in = test::Marked(breaks(std::string(c.in)));
        EXPECT_EQ(test::Utf8Of(ReflowText(in.bytes, in.foreign, c.wrap, c.width)), breaks(std::string(c.out)))
            << c.in << " " << c.width;
    }
}

// A marked text wraps and joins as the same text with each foreign character replaced by one
// byte that follows the same rules: a letter by "q", anything else by "~".
TEST(ReflowText, MarkedTextsReflowAsOneByteStandIns) {
    std::mt19937 random(17);
    const std::string_view foreign[] = {"ł", "ź", "α", "→", "😀", "䷀"};
    const std::string_view pieces[] = {"sana", "kirjoitta-", "-", "auto", " ", "  ", "\t", "1.", "- ",
                                       "(sulku)", "\r\n", "\r\n", "\n", "\r\n\r\n", "Aa", "ä"};
    for (int round = 0; round < 2000; ++round) {
        std::string utf8, standIn;
        std::vector<std::string_view> used;
        for (size_t n = random() % 40; n > 0; --n) {
            if (random() % 3 == 0) {
                used.push_back(foreign[random() % std::size(foreign)]);
                utf8 += used.back();
                standIn += used.back() == "→" || used.back() == "😀" || used.back() == "䷀" ? '~' : 'q';
            } else {
                const std::string_view piece = pieces[random() % std::size(pieces)];
                utf8 += piece;
                standIn += W(piece);
            }
        }
        const TMarkedText in = test::Marked(utf8);
        const int width = static_cast<int>(random() % 40);
        for (bool wrap : {false, true}) {
            std::string expected;
            size_t next = 0;
            for (char c : ReflowText(standIn, wrap, width)) {
                if (c == 'q' || c == '~') {
                    expected += used[next++];
                } else {
                    expected += test::Utf8Of(std::string(1, c), {});
                }
            }
            const TMarkedText out = ReflowText(in.bytes, in.foreign, wrap, width);
            ASSERT_EQ(test::Utf8Of(out), expected) << "round " << round << " wrap " << wrap;
            TByteBlock block;
            TForeign blockForeign;
            ReflowText(in.bytes, in.foreign, wrap, width, block, blockForeign);
            ASSERT_EQ(block.View(), out.bytes);
            ASSERT_EQ(blockForeign, out.foreign);
        }
    }
}

// A progress window that records whether it was closed.
struct ProgressProbe : TProgress {
    explicit ProgressProbe(int& open) : open_(open) { ++open_; }
    ~ProgressProbe() override { --open_; }
    void SetMax(int value) override {
        if (onMax) onMax(value);
    }
    void SetPosition(int) override {}
    std::function<void(int)> onMax;
    int& open_;
};

// Both routines show the progress window with the maximum the number of lines minus one, and
// close it afterwards.
TEST(ParagraphTools, ProgressWindowMaximumAndClosedAfterwards) {
    int open = 0;
    int max = -1;
    InstallProgressFactory([&open, &max] {
        auto probe = std::make_unique<ProgressProbe>(open);
        probe->onMax = [&max](int value) { max = value; };
        return probe;
    });
    std::vector<std::string> list = Lines("a|b||c");
    JoinParagraphs(list);
    EXPECT_EQ(max, 3);
    EXPECT_EQ(open, 0);
    list = Lines("yksi kaksi|kolme");
    max = -1;
    WrapParagraphs(list, 1);
    EXPECT_EQ(max, 1);
    EXPECT_EQ(open, 0);
    InstallProgressFactory(nullptr);
}

}  // namespace
}  // namespace zem
