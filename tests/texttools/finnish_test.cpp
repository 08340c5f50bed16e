// The Finnish options of the text tools: the Finnish alphabetical order of the sort, the folding
// of the Finnish letters in find, and the hyphenating wrap (with a hyphenator of fixed points;
// the real one is tested with the Voikko library in the language tests).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "TextSamples.h"
#include "ZemHyphenation.h"
#include "ZemString.h"
#include "Zemed_lib_lines.h"
#include "Zemed_lib_paragraphs.h"
#include "Zemed_lib_search.h"

namespace zem {
namespace {

using test::Lines;
using test::W;

TEST(FinnishOrder, SortSamples) {
    struct Case {
        std::string_view in, out;
    } cases[] = {
        {"Öljy|ähky|Åke|auto|Äiti", "auto|Åke|ähky|Äiti|Öljy"},
        {"ö|ä|å|z|w|v", "v|w|z|å|ä|ö"},  // w is a letter of its own
        {"Emma|Élysée|Ellen", "Ellen|Élysée|Emma"},  // é as e
        {"yö|übrig|yksi", "übrig|yksi|yö"},          // ü as y
        {"10|9|x|ä", "x|ä|9|10"},                   // numbers by value as before, a word reads as 0
        {"15.1.2020|ähky|3.12.2019", "3.12.2019|15.1.2020|ähky"},  // a date sorts before a text
        {"b||Ä| |a", "a|b|Ä|| "},                   // blank lines last
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = Lines(c.in);
        SortLines(list, 0, -1, TTextOrder::Finnish);
        EXPECT_EQ(list, Lines(c.out)) << c.in;
    }
}

TEST(FinnishOrder, CompareLinesBeyondTheFirstBytes) {
    const std::string same = "pitk\xE4 yhteinen alku, joka ei ratkaise ";  // longer than the sorted heads
    struct Case {
        std::string a, b;
        int sign;
    } cases[] = {
        {same + "\xE4", same + "z", 1},   {same + "\xC5", same + "\xE4", -1}, {same + "\xF6", same + "\xC4", 1},
        {same + "\xC4iti", same + "\xE4iti", 0}, {same + "a", same + "ab", -1}, {same + "\xE9", same + "f", -1},
    };
    for (const Case& c : cases) {
        const int r = CompareLines(c.a, c.b, TTextOrder::Finnish);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    }
}

std::string ToUtf8(std::string_view bytes) {
    std::string out;
    char d[3];
    for (char c : bytes) out.append(d, static_cast<size_t>(PutUtf8OfWindows1252(static_cast<unsigned char>(c), d)));
    return out;
}

// The output of a command, or nothing when it fails.
bool RunCommand(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    return pclose(pipe) == 0;
}

// The Finnish locale's collation (the C library's sort with a locale made here if the system has
// none) and ours give words of a-z, å, ä and ö the same order. Upper and lower case are the same
// letter in both; the locale would then order by case, which the described sort does not, so the
// words differ by more than case.
TEST(FinnishOrder, SameAsTheFinnishLocale) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zem-fi-locale-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string out;
    if (!RunCommand("localedef -i fi_FI -f UTF-8 '" + (dir / "fi_FI.UTF-8").string() + "' 2>&1", out)) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "no Finnish locale could be made (package locales): " << out;
    }
    const std::string letters = "abcdefghijklmnopqrstuvwxyz\xE5\xE4\xF6";
    std::mt19937 random(25);
    std::set<std::string> seen;  // folded
    std::vector<std::string> words;
    while (words.size() < 3000) {
        // short words from few letters meet often at their beginnings; some are long
        std::string word;
        const size_t length = 1 + random() % (random() % 8 == 0 ? 40 : 6);
        const size_t alphabet = random() % 2 ? letters.size() : 6;
        for (size_t i = 0; i < length; ++i) {
            const char c = letters[random() % alphabet == 0 ? letters.size() - 1 - random() % 3 : random() % letters.size()];
            word += random() % 4 == 0 ? UpperChar(c) : c;
        }
        std::string folded = word;
        for (char& c : folded) c = UpperChar(c);
        if (seen.insert(folded).second) words.push_back(word);
    }
    const std::filesystem::path input = dir / "words.txt";
    {
        std::ofstream file(input, std::ios::binary);
        for (const std::string& w : words) file << ToUtf8(w) << '\n';
    }
    ASSERT_TRUE(RunCommand("LOCPATH='" + dir.string() + "' LC_ALL=fi_FI.UTF-8 sort '" + input.string() + "'", out));
    std::filesystem::remove_all(dir);
    SortLines(words, 0, -1, TTextOrder::Finnish);
    std::string ours;
    for (const std::string& w : words) ours += ToUtf8(w) + '\n';
    EXPECT_EQ(ours, out);
}

TEST(FinnishFold, FindFoldsTheFinnishLetters) {
    struct Case {
        std::string_view text, pattern;
        int finnish, aToZ;  // 1-based match, 0 none
    } cases[] = {
        {"Äiti", "äiti", 1, 0},        {"xx ÖLJY", "öljy", 4, 0},   {"Åke", "åKE", 1, 0},
        {"CAFÉ", "café", 1, 0},        {"Über", "über", 1, 0},      {"\x8A\x8E\x8C\x9F", "\x9A\x9E\x9C\xFF", 1, 0},  // Š Ž Œ Ÿ
        {"Kissa", "kissa", 1, 1},      {"×", "÷", 0, 0},            {"ä", "a", 0, 0},
        {"aÄäA", "ää", 2, 0},
    };
    for (const Case& c : cases) {
        const std::string text = W(c.text), pattern = W(c.pattern);
        EXPECT_EQ(FindText(text, pattern, 1, TCaseRule::Finnish), c.finnish) << c.text << " / " << c.pattern;
        EXPECT_EQ(FindText(text, pattern, 1, TCaseRule::Of(false, false)), c.aToZ) << c.text << " / " << c.pattern;
        EXPECT_EQ(FindText(text, pattern, 1, TCaseRule::Of(true, true)), text.find(pattern) == 0 ? 1 : 0)
            << "the match-case option wins";
    }
}

TEST(FinnishFold, ForeignCharactersAreNeverFolded) {
    // ā is C4 81 in UTF-8: its lead byte is the Windows-1252 Ä, which the pattern ä folds to.
    const TMarkedText text = test::Marked("xāy Ä");
    for (std::string_view pattern : {"ä", "Ä"}) {
        const std::string p = W(pattern);
        EXPECT_EQ(FindNextPosition(text.bytes, text.foreign, p, {}, 0, TCaseRule::Finnish), 6) << pattern;
    }
    const TMarkedText pattern = test::Marked("ā");
    EXPECT_EQ(FindNextPosition(text.bytes, text.foreign, pattern.bytes, pattern.foreign, 0, TCaseRule::Finnish), 2);
}

TEST(FinnishFold, AgreesWithFoldedComparisonOnRandomTexts) {
    const std::string letters = W("aAäÄöÖåÅ÷×");
    std::mt19937 random(7);
    auto make = [&](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += letters[random() % letters.size()];
        return s;
    };
    auto fold = [](std::string s) {
        for (char& c : s) {
            const auto b = static_cast<unsigned char>(c);
            if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) c = static_cast<char>(b - 32);
        }
        return s;
    };
    for (int round = 0; round < 2000; ++round) {
        const std::string text = make(random() % 30), pattern = make(1 + random() % 4);
        const size_t at = fold(text).find(fold(pattern));
        ASSERT_EQ(FindText(text, pattern, 1, TCaseRule::Finnish), at == std::string::npos ? 0 : int(at) + 1)
            << text << " / " << pattern;
    }
}

TEST(FinnishFold, ReplaceAllFoldsTheFinnishLetters) {
    const std::string text = W("Äiti ja äiti, ÄITI");
    const TReplaceAllResult r = ReplaceAllText(text, 0, 0, 0, W("äiti"), "mamma", TCaseRule::Finnish);
    EXPECT_EQ(r.Text, "mamma ja mamma, mamma");
    EXPECT_EQ(r.Count, 3);
}

// The points of the words in its table, written with "=" at each ("lin=ja-au=to"); other
// words have none.
class TablePoints : public THyphenPoints {
public:
    explicit TablePoints(std::initializer_list<std::string_view> hyphenated) {
        for (std::string_view h : hyphenated) {
            std::string word, points;
            for (char c : W(h)) {
                if (c == '=') {
                    points += '-';
                } else {
                    word += c;
                    if (points.size() < word.size()) points += ' ';
                }
            }
            table_[word] = points;
        }
    }
    void Points(std::string_view word, std::string& points) const override {
        const auto known = table_.find(std::string(word));
        points = known != table_.end() ? known->second : std::string(word.size(), ' ');
    }

private:
    std::map<std::string, std::string> table_;
};

TEST(HyphenatingWrap, BreaksWordsAtTheirPointsSoThatJoiningGivesThemBack) {
    const TablePoints points{"kir=joit=taa", "pit=kän", "lii=te=sa=nat", "lin=ja-au=to", "au=tol=la",
                             "syys-lo=ka=kuus=sa", "maa=ala"};
    struct Case {
        std::string_view text;
        int width;
        std::string_view rows;
    } cases[] = {
        // the word that does not fit is broken at its last point that fits with the "-"
        {"Hän kirjoittaa pitkän kirjeen.", 12, "Hän kirjoit-|taa pitkän |kirjeen.|"},
        {"Hän kirjoittaa pitkän kirjeen.", 9, "Hän kir-|joittaa |pitkän |kirjeen.|"},
        // a word reaching the width exactly stays on its row
        {"aaa kirjoittaa", 14, "aaa kirjoittaa|"},
        {"aaa kirjoittaa bbb", 14, "aaa kirjoittaa|bbb|"},
        // no point between the same vowels, which joining would keep: the word moves down
        {"xx maaala", 7, "xx |maaala|"},
        // a compound's own hyphen is a break only between the same vowels ...
        {"Ajoin linja-autoa", 12, "Ajoin linja-|autoa|"},
        {"Ajoin linja-autolla", 15, "Ajoin linja-au-|tolla|"},
        // ... elsewhere the compound breaks at its points, never at its hyphen
        {"syys-lokakuussa ja", 9, "syys-lo-|kakuussa |ja|"},
        // a blank after a word's own hyphen is no break: joining would take the hyphen away
        {"yhdys- ja liitesanat", 14, "yhdys- ja lii-|tesanat|"},
        // a dash and a comma inside a word are no break either
        {"xx 5-10 xy,zw", 6, "xx |5-10 |xy,zw|"},
        // a line that would start with something that does not continue a paragraph stays up
        {"sana - viiva", 6, "sana -|viiva|"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = {W(c.text)};
        WrapParagraphs(list, c.width, &points);
        std::string rows;
        for (size_t i = 0; i < list.size(); ++i) rows += (i ? "|" : "") + list[i];
        EXPECT_EQ(rows, W(c.rows)) << c.text << " @" << c.width;
        JoinParagraphs(list);
        EXPECT_EQ(list[0], W(c.text)) << "joined back: " << c.text << " @" << c.width;
    }
}

TEST(HyphenatingWrap, KeepsForeignCharactersWholeAndTheirMarks) {
    const TablePoints points{"kir=joit=taa"};
    const TMarkedText text = test::Marked("Łódź kirjoittaa ł→ kirjoittaa");
    const TMarkedText wrapped = ReflowText(text.bytes, text.foreign, true, 11, &points);
    EXPECT_EQ(test::Utf8Of(wrapped), "Łódź kir-\r\njoittaa ł→ \r\nkirjoittaa\r\n");
}

TEST(HyphenatingWrap, ShowHyphenation) {
    const TablePoints points{"kir=joit=taa", "lin=ja-au=to"};
    EXPECT_EQ(ShowHyphenation(W("(kirjoittaa) linja-auto, 5-10"), points).bytes, W("(kir-joit-taa) lin-ja-au-to, 5-10"));
}

}  // namespace
}  // namespace zem
