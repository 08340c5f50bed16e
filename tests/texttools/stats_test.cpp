#include <gtest/gtest.h>

#include <random>

#include "TextSamples.h"
#include "Zemed_lib_stats.h"

namespace zem {
namespace {

struct Expected {
    long long words, clauses, sentences, pages;
};

void ExpectCounts(const TTextCounts& c, const Expected& e, std::string_view what) {
    EXPECT_EQ(c.Words, e.words) << what;
    EXPECT_EQ(c.Clauses, e.clauses) << what;
    EXPECT_EQ(c.Sentences, e.sentences) << what;
    EXPECT_EQ(c.Pages, e.pages) << what;
}

TEST(Statistics, DocumentLines) {
    struct Case {
        std::string_view text;
        int ala;
        long long lines;
        Expected counts;
    } cases[] = {
        {"Hei, maailma. Toinen virke!", 72, 1, {4, 3, 2, 1}},
        {"a", 72, 1, {1, 0, 0, 1}},
        {"Yksi.\r\nKaksi kolme", 72, 2, {3, 1, 1, 1}},
        {"", 72, 0, {0, 0, 0, 1}},
        {"a\r\n", 72, 1, {1, 0, 0, 1}},  // the empty last line is not a line
        {"\r\n", 72, 1, {0, 0, 0, 1}},
        {". a", 0, 1, {1, 0, 0, 1}},           // the first character ends nothing
        {"a.b. c,d; e", 0, 1, {5, 2, 1, 1}},  // an end counts only before a space or at the end
        {"(x) [y] - z", 0, 1, {3, 0, 0, 1}},
        {"a\r\n\f\r\nb", 0, 3, {2, 0, 0, 2}},  // a form feed starts a new page
        {"a\r\nb\r\nc", 1, 3, {3, 0, 0, 4}},   // a full page counts the next one at once
        {"\xE4iti \xF6ljy", 0, 1, {2, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        long long lines = -1;
        const TTextCounts counts = CountTextLines(c.text, c.ala, lines);
        EXPECT_EQ(lines, c.lines) << c.text;
        ExpectCounts(counts, c.counts, c.text);
    }
}

TEST(Statistics, PagesByRowsPerPage) {
    struct Case {
        int lines, ala;
        long long pages;
    } cases[] = {{71, 72, 1}, {72, 72, 2}, {145, 72, 3}, {500, 0, 1}};
    for (const Case& c : cases) {
        const TTextCounts counts = CountBlocks(std::vector<std::string>(c.lines, "rivi"), c.ala);
        EXPECT_EQ(counts.Pages, c.pages) << c.lines << " lines, " << c.ala;
    }
}

TEST(Statistics, SelectionIsOneBlock) {
    // the full stop is followed by CR, not a space: no sentence in the selection
    ExpectCounts(CountBlocks({"Yksi.\r\nKaksi kolme"}, 72), {3, 0, 0, 1}, "selection");
    ExpectCounts(CountBlocks({"a\f\r\nb"}, 72), {2, 0, 0, 2}, "form feed");
}

// The counting rules one character at a time, as they are stated: a word ends where a separator
// follows a non-separator and at the end of the block; ".!?" and ",;" end a clause (".!?" also a
// sentence) before a space or at the end; the first character ends nothing.
Expected CountByRules(std::string_view s) {
    const std::string_view separators(".,:;!?(){}[]\"\t +-*/=<>%\r\n\f");
    const auto separator = [&](char c) { return separators.find(c) != std::string_view::npos; };
    Expected e{0, 0, 0, 1};
    for (size_t k = 0; k < s.size(); ++k) {
        const bool last = k + 1 == s.size();
        if (k == 0) {
            e.words += last && !separator(s[0]);
            continue;
        }
        e.words += separator(s[k]) ? !separator(s[k - 1]) : last;
        if (std::string_view(".!?,;").find(s[k]) != std::string_view::npos && (last || s[k + 1] == ' ')) {
            ++e.clauses;
            e.sentences += std::string_view(".!?").find(s[k]) != std::string_view::npos;
        }
    }
    return e;
}

TEST(Statistics, BlocksAgreeWithTheRulesCharacterByCharacter) {
    std::mt19937 random(5);
    const std::string alphabet = "aa\xE4 .,;:!?-()\t\f\"";
    for (int round = 0; round < 3000; ++round) {
        std::string block;
        for (size_t n = random() % 40; n > 0; --n) block += alphabet[random() % alphabet.size()];
        TTextCounts counts;
        CountBlock(block, 0, counts);
        Expected e = CountByRules(block);
        e.pages += block.find('\f') != std::string::npos;
        ExpectCounts(counts, e, block);
    }
}

// A foreign character is one character: a letter joins its word, anything else separates words
// without ending a clause or sentence. Counted by bytes each would be several word characters.
TEST(Statistics, ForeignCharactersCountAsOneCharacter) {
    struct Case {
        std::string_view text;
        long long lines;
        Expected counts;
    } cases[] = {
        {"Nuoli → ja łódź.", 1, {3, 1, 1, 1}},
        {"a→b 😀😀 c", 1, {3, 0, 0, 1}},
        {"→", 1, {0, 0, 0, 1}},
        {"ł", 1, {1, 0, 0, 1}},
        {"→.", 1, {0, 1, 1, 1}},  // the second character ends the sentence
        {"Ελλάδα ja Κύπρος. Ok, →!", 1, {4, 3, 2, 1}},
        {"Yksi → kaksi.\r\n\f łódź\r\n", 2, {3, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        const TMarkedText t = test::Marked(c.text);
        long long lines = -1;
        ExpectCounts(CountTextLines(t.bytes, t.foreign, 0, lines), c.counts, c.text);
        EXPECT_EQ(lines, c.lines) << c.text;
        if (c.lines == 1) {
            TTextCounts block;
            CountBlock(t.bytes, t.foreign, 0, block);
            ExpectCounts(block, c.counts, c.text);
        }
    }
}

TEST(Statistics, MessageTexts) {
    TTextCounts counts;
    counts.Words = 4;
    counts.Clauses = 3;
    counts.Sentences = 2;
    EXPECT_EQ(StatisticsMessage(StatsLabelText, 27, 1, counts),
              "Tekstissä on \n"
              "  merkkejä    27 kpl\n"
              "  sanoja       4 kpl\n"
              "  lauseita  <=3 kpl\n"
              "  virkkeitä <=2 kpl\n"
              "  rivejä        1 kpl\n"
              "  sivuja        1 kpl");
    counts.Pages = 12;
    EXPECT_EQ(WordCountMessage(StatsLabelSelection, 1234, 0, counts),
              "Valittuna on \n"
              "  merkkejä 1234 kpl\n"
              "  sanoja   4 kpl\n"
              "  rivejä   0 kpl\n"
              "  sivuja   12 kpl");
}

}  // namespace
}  // namespace zem
