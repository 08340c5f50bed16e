// The Finnish hyphenator against the real Voikko library, and the hyphenating wrap with it: on
// generated Finnish paragraphs joining the wrapped rows gives the text back, every row keeps to
// the width, and no row is left short where the next word had a point that fitted.
#include <gtest/gtest.h>

#include <random>

#include "../texttools/TextSamples.h"
#include "ZemHyphen.h"
#include "Zemed_lib_paragraphs.h"

namespace zem {
namespace {

using test::W;

class FinnishHyphenation : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FinnishHyphenator().Available()) GTEST_SKIP() << FinnishHyphenator().Problem();
    }
    static std::string Shown(std::string_view utf8) { return test::Utf8Of(ShowHyphenation(W(utf8), FinnishHyphenator())); }
};

TEST_F(FinnishHyphenation, PointsOfTheDictionary) {
    struct Case {
        std::string_view word, shown;
    } cases[] = {
        {"kirjoittaa", "kir-joit-taa"},
        {"Helsingissä", "Hel-sin-gis-sä"},
        {"linja-auto", "lin-ja-au-to"},
        {"ÄÄNESTYS", "ÄÄ-NES-TYS"},
        {"lentokonesuihkuturbiinimoottoriapumekaanikkoaliupseerioppilas",
         "len-to-ko-ne-suih-ku-tur-bii-ni-moot-to-ri-apu-me-kaa-nik-ko-ali-up-see-ri-op-pi-las"},
        {"5-10 ja", "5-10 ja"},  // numbers and short words stay whole
    };
    for (const Case& c : cases) EXPECT_EQ(Shown(c.word), c.shown);
}

// Finnish words and what stands between them in prose: compounds, own hyphens (also between the
// same vowels), a hyphen that ends a word ("yhdys- ja"), dashes, numbers, quotes and brackets.
constexpr std::string_view kWords[] = {
    "kirjoittaa", "Helsingissä", "linja-auto", "syys-lokakuussa", "EU-maiden", "maa-alueella", "yhdys-",
    "ja", "tai", "on", "ei", "että", "hän", "me", "kaupunginvaltuusto", "järjestelmällisyydellään", "\x96",
    "äänestyksessä", "öljynporauslautalla", "Åbolands", "keskustelemaan", "perusteellisesti",
    "lentokonesuihkuturbiinimoottoriapumekaanikkoaliupseerioppilas", "5-10", "12,5", "(sulkeissa)",
    "\x94lainaus\x94", "ympäristöministeriön", "yö", "uusi", "vanhempainyhdistyksen", "ilmoitti,",
    "tiistaina.", "tietokoneohjelmointikielellä", "koulu-", "kirjastorakennuksen", "Ääneväki",
    "oikeustieteellisessä", "seuraavaksi", "työpaikkaruokailu", "kuusi", "sanoi:", "vähä-älyinen",
};

std::string Paragraph(std::mt19937& random) {
    std::string text;
    static constexpr std::string_view starts[] = {"", "", "", "  ", "1. ", "- "};
    text = starts[random() % std::size(starts)];
    const size_t words = 1 + random() % 40;
    for (size_t i = 0; i < words; ++i) {
        if (i > 0) text += ' ';
        text += W(kWords[random() % std::size(kWords)]);
    }
    return text;
}

TEST_F(FinnishHyphenation, WrapAndJoinGiveTheTextBackAndRowsFillTheWidth) {
    const TFinnishHyphenator& hyphens = FinnishHyphenator();
    std::mt19937 random(2025);
    std::string points;
    for (int round = 0; round < 3000; ++round) {
        const int width = 30 + static_cast<int>(random() % 50);
        // paragraphs apart, as joining leaves them
        std::string text;
        const int paragraphs = 1 + static_cast<int>(random() % 3);
        for (int p = 0; p < paragraphs; ++p) text += (p ? "\r\n\r\n" : "") + Paragraph(random);
        const std::string wrapped = ReflowText(text, true, width, &hyphens);
        ASSERT_EQ(ReflowText(wrapped, false, width), ReflowText(text, false, width) + "\r\n")
            << "width " << width << "\n" << test::Utf8Of(wrapped, {});

        std::vector<std::string> rows;
        SplitLines(wrapped, rows);
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::string& row = rows[r];
            const int columns = static_cast<int>(row.size());  // no tabs, no foreign characters
            ASSERT_LE(columns, width) << test::Utf8Of(row, {});
            // A row broken at a blank: the next row's first word had no point that fitted here.
            if (r + 1 >= rows.size() || row.empty() || row.back() != ' ' || rows[r + 1].empty()) continue;
            const std::string& next = rows[r + 1];
            const size_t from = next.find_first_not_of(' ');
            const size_t end = HyphenWordEnd(next, from);
            if (end == from) continue;
            hyphens.Points(std::string_view(next).substr(from, end - from), points);
            // An indented row may end one column early: the described indentation rules count
            // the blank after a list mark such as "12,5 " to the indentation's column but not
            // to the indentation itself.
            const int slack = row.starts_with(' ') ? 1 : 0;
            for (size_t k = 1; k < end - from; ++k) {
                const bool usable = points[k] == '-' && HyphenJoinsBack(next, from + k);
                EXPECT_FALSE(usable && columns + static_cast<int>(k) + 1 + slack <= width)
                    << test::Utf8Of(row, {}) << " | " << test::Utf8Of(next, {}) << " @" << width << "\n"
                    << test::Utf8Of(text, {});
            }
        }
    }
}

}  // namespace
}  // namespace zem
