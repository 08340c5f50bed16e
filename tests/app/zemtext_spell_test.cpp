// zemtext spell: the unknown words of a text as "line:column word", in either text form.
#include "../texttools/TextSamples.h"
#include "ZemVoikko.h"
#include "zemtext_jobs.h"

#include <gtest/gtest.h>

using namespace zem::zemtext;
using zem::test::W;

namespace {

std::string Spell(const std::string& text, bool utf8) {
    TTextJob job;
    job.kind = TJobKind::Spell;
    job.utf8 = utf8;
    std::size_t at = 0;
    std::vector<TInputPiece> inputs{[&]() {  // small pieces: line ends and words fall across them
        const std::string_view piece = std::string_view(text).substr(at, 5);
        at += piece.size();
        return piece;
    }};
    std::string out;
    RunTextJob(job, inputs, [&](std::string_view bytes) { out.append(bytes); });
    return out;
}

TEST(ZemTextSpell, ListsUnknownWordsWithTheirLineAndCharacterColumn) {
    if (!zem::TSpeller::Shared().Ready()) GTEST_SKIP() << zem::TSpeller::Shared().Problem();
    struct Case {
        std::string text;
        bool utf8;
        std::string list;
    } cases[] = {
        {W("Helsingissä kirjoitttaa\r\nvaate- ja kenkäkauppa\rHelsingisä linja-auto"), false,
         W("1:13 kirjoitttaa\r\n3:1 Helsingisä\r\n")},
        // A foreign character is one column; the word is written out in UTF-8 like the text.
        {"Gda\xC5\x84sk ja ty\xC3\xB6t \xE2\x86\x92 koirra\n\n\tDvo\xC5\x99\xC3\xA1k\n", true,
         "1:18 koirra\r\n3:2 Dvo\xC5\x99\xC3\xA1k\r\n"},
        {"", false, ""},
        {W("Kaikki sanat ovat oikein, myös ääliö ja ÖLJY.\n"), false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Spell(c.text, c.utf8), c.list) << c.text;
}

}  // namespace
