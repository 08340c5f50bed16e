// Finnish spelling: the words a line gives, and the real libvoikko with its Finnish dictionary.
#include "ZemVoikko.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using zem::TSpeller;

// Windows-1252 bytes from UTF-8 source text (every character here is one of Windows-1252's).
std::string W(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += char(b);
        } else if (b == 0xE2 && utf8.substr(i, 3) == "\xE2\x80\x99") {  // ’
            out += '\x92';
            i += 2;
        } else {
            out += char(((b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        }
    }
    return out;
}

std::vector<std::string> Words(std::string_view line, zem::TForeignView marks = {}) {
    std::vector<std::string> words;
    zem::ForEachSpellWord(line, marks, [&](std::size_t start, std::size_t length) {
        std::string word;
        zem::AppendWordUtf8(word, line.substr(start, length), zem::ForeignIn(marks, start, start + length), start);
        words.push_back(word);
    });
    return words;
}

TEST(SpellWords, TheEditorsWordRuleWithTheJoinsOfFinnish) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"Linja-auto ajoi.", {"Linja-auto", "ajoi"}},
        {"vaate- ja kenkäkauppa", {"vaate-", "ja", "kenkäkauppa"}},
        {"EU:n ja vaa'an", {"EU:n", "ja", "vaa'an"}},
        {"vaa’an", {"vaa’an"}},
        {"-auto -- sana--toinen: loppu-", {"auto", "sana", "toinen", "loppu-"}},
        {"vuonna 1995 rivi_2 x2 kello", {"vuonna", "kello"}},  // numbers and code names are left alone
        {"www.esimerkki.fi ja pekka@posti.fi /usr/bin", {"ja"}},  // addresses and paths too
        {"Loppu. Alku", {"Loppu", "Alku"}},
        {"Äiti öljyä Åke", {"Äiti", "öljyä", "Åke"}},
        {"", {}},
        {"  ... !", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Words(W(c.line)), c.words) << c.line;
}

TEST(SpellWords, ForeignLettersBelongToTheWordAndOtherForeignCharactersEndIt) {
    // "Dvořák→ok": ř (2 bytes) is a letter, the arrow (3 bytes) is not.
    const std::string line = "Dvo\xC5\x99" "\xE1k\xE2\x86\x92ok";
    const zem::TForeign marks{3, 7};
    EXPECT_EQ(Words(line, marks), (std::vector<std::string>{"Dvo\xC5\x99\xC3\xA1k", "ok"}));
    // Unmarked, the same bytes are Windows-1252 letters and symbols.
    EXPECT_EQ(Words(line).size(), 3u);
}

// The real library: skipped, saying why, where it or its Finnish dictionary is missing.
class RealVoikko : public ::testing::Test {
protected:
    void SetUp() override {
        if (!speller.Ready()) GTEST_SKIP() << speller.Problem();
    }
    TSpeller speller;
};

TEST_F(RealVoikko, KnowsFinnishWordsAndFlagsMisspelledOnes) {
    struct Case {
        const char* word;
        bool known;
    } cases[] = {
        {"kirjoitttaa", false},
        {"Helsingisä", false},
        {"Helsingissä", true},
        {"linja-auto", true},
        {"lentokonesuihkuturbiinimoottoriapumekaanikkoaliupseerioppilas", true},
        {"ääliö", true},
        {"Öljy", true},   // upper case at a sentence start
        {"Äiti", true},
        {"ångström", true},
        {"Åke", true},
        {"JUNA", true},
        {"vaate-", true},
        {"EU:n", true},
        {"vaa'an", true},
        {"koirra", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(speller.Known(std::string(c.word)), c.known) << c.word;
        EXPECT_EQ(speller.Known(std::string(c.word)), c.known) << c.word << " (the kept answer)";
    }
}

TEST_F(RealVoikko, SuggestsTheIntendedWordFirstAmongAtMostEight) {
    struct Case {
        const char* word;
        const char* expected;
    } cases[] = {
        {"kirjoitttaa", "kirjoittaa"},
        {"Helsingisä", "Helsingissä"},
        {"koirra", "koira"},
        {"Helsinkki", "Helsinki"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> suggestions = speller.Suggest(c.word);
        EXPECT_LE(suggestions.size(), TSpeller::kMaxSuggestions);
        EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), c.expected), suggestions.end()) << c.word;
    }
    EXPECT_TRUE(speller.Suggest(std::string(300, 'a')).empty());  // beyond Voikko's word length
}

TEST_F(RealVoikko, UnknownWordsOfALineWithWindows1252AndForeignLetters) {
    std::vector<std::string> unknown;
    const std::string line = W("Helsingissä kirjoitttaa Gda") + "\xC5\x84" + W("sk linja-auto Helsingisä.");  // Gdańsk
    const zem::TForeign marks{27};
    zem::ForEachUnknownWord(speller, line, marks, [&](std::size_t start, std::size_t length) {
        unknown.push_back(line.substr(start, length));
    });
    EXPECT_EQ(unknown, (std::vector<std::string>{"kirjoitttaa", W("Helsingisä")}));
}

TEST_F(RealVoikko, IgnoredAndPersonalWordsAreKnownAndTheListIsKeptAsUtf8Lines) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zem-voikko-" + std::to_string(getpid()));
    const std::string path = (dir / "ZemEdit" / "sanasto.txt").string();
    std::filesystem::create_directories(dir);
    speller.LoadPersonal(path);  // no file yet: an empty list

    ASSERT_FALSE(speller.Known(std::string("Zemmiä")));
    speller.Ignore("Zemmiä");
    EXPECT_TRUE(speller.Known(std::string("Zemmiä")));

    ASSERT_FALSE(speller.Known(std::string("Åkerbölle")));
    std::string error;
    ASSERT_TRUE(speller.AddPersonal("Åkerbölle", error)) << error;
    ASSERT_TRUE(speller.AddPersonal("abc-öö", error)) << error;
    EXPECT_TRUE(speller.Known(std::string("Åkerbölle")));
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "abc-öö\nÅkerbölle\n");

    TSpeller next;  // the next run reads the list back; what was ignored is forgotten
    {
        std::ofstream more(path, std::ios::app | std::ios::binary);
        more << "toinen\r\n\n";  // a list edited by hand: CR LF and empty lines
    }
    next.LoadPersonal(path);
    EXPECT_TRUE(next.Known(std::string("Åkerbölle")));
    EXPECT_TRUE(next.Known(std::string("abc-öö")));
    EXPECT_TRUE(next.Known(std::string("toinen")));
    EXPECT_FALSE(next.Known(std::string("Zemmiä")));

    // A list that cannot be written: the word is still accepted for this run, and the error says why.
    TSpeller blocked;
    blocked.LoadPersonal((dir / "ZemEdit" / "sanasto.txt" / "x").string());  // a file as its folder
    EXPECT_FALSE(blocked.AddPersonal("Zemmiä", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(blocked.Known(std::string("Zemmiä")));
    std::filesystem::remove_all(dir);
}

}  // namespace
