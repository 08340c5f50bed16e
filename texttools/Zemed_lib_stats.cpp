#include "Zemed_lib_stats.h"

#include <cstdint>

namespace zem {
namespace {

enum : std::uint8_t { Separator = 1, SentenceEnd = 2, ClauseEnd = 4, FormFeed = 8, Space = 16 };

struct CharClasses {
    std::uint8_t of[256] = {};
    constexpr CharClasses() {
        for (char c : std::string_view(".,:;!?(){}[]\"\t +-*/=<>%\r\n\f")) {
            of[static_cast<unsigned char>(c)] |= Separator;
        }
        for (char c : std::string_view(".!?")) {
            of[static_cast<unsigned char>(c)] |= SentenceEnd;
        }
        for (char c : std::string_view(",;")) {
            of[static_cast<unsigned char>(c)] |= ClauseEnd;
        }
        of[static_cast<unsigned char>('\f')] |= FormFeed;
        of[static_cast<unsigned char>(' ')] |= Space;
    }
    std::uint8_t operator()(char c) const { return of[static_cast<unsigned char>(c)]; }
};
constexpr CharClasses ClassOf;

}  // namespace

void CountBlock(std::string_view s, int Ala, TTextCounts& counts) {
    const size_t n = s.size();
    std::uint8_t prev = n > 0 ? ClassOf(s[0]) : 0;
    std::uint8_t seen = prev;
    std::uint64_t words = n == 1 && !(prev & Separator) ? 1 : 0;
    std::uint64_t clauses = 0;
    std::uint64_t sentences = 0;
    // Positions 2 ... L of the block: a word ends where a separator follows a non-separator, and
    // at the end of the block; an end mark counts before a space and at the end. Counted without
    // a branch per character: the bits of the classes are added up.
    const auto endMark = [](std::uint8_t cls) { return ((cls >> 1) | (cls >> 2)) & 1u; };
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    std::uint8_t next = n > 1 ? ClassOf.of[p[1]] : 0;
    for (size_t k = 1; k + 1 < n; ++k) {
        const std::uint8_t cls = next;
        next = ClassOf.of[p[k + 1]];
        const std::uint8_t before = next >> 4;  // 1 before a space
        seen |= cls;
        words += cls & ~prev & Separator;
        clauses += endMark(cls) & before;
        sentences += (cls >> 1) & before & 1u;
        prev = cls;
    }
    if (n >= 2) {  // the last character
        const std::uint8_t cls = ClassOf(s[n - 1]);
        seen |= cls;
        words += !(cls & prev & Separator);
        clauses += endMark(cls);
        sentences += (cls >> 1) & 1u;
    }
    counts.Words += static_cast<long long>(words);
    counts.Clauses += static_cast<long long>(clauses);
    counts.Sentences += static_cast<long long>(sentences);
    ++counts.LinesOnPage;
    if ((seen & FormFeed) || (Ala > 0 && counts.LinesOnPage >= Ala)) {
        ++counts.Pages;
        counts.LinesOnPage = 0;
    }
}

TTextCounts CountBlocks(const std::vector<std::string>& blocks, int Ala) {
    TTextCounts counts;
    for (const std::string& block : blocks) {
        CountBlock(block, Ala, counts);
    }
    return counts;
}

TTextCounts CountTextLines(std::string_view text, int Ala, long long& lines) {
    TTextCounts counts;
    lines = 0;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        end = end == std::string_view::npos ? text.size() : end;
        if (end > from && text[end - 1] == '\r') {
            --end;
        }
        CountBlock(text.substr(from, end - from), Ala, counts);
        ++lines;
        from = next;
    }
    return counts;
}

std::string StatisticsMessage(std::string_view label, long long characters, long long lines,
                              const TTextCounts& counts) {
    std::string m(label);
    m += " on \n";
    m += "  merkkej\u00e4    " + std::to_string(characters) + " kpl\n";
    m += "  sanoja       " + std::to_string(counts.Words) + " kpl\n";
    m += "  lauseita  <=" + std::to_string(counts.Clauses) + " kpl\n";
    m += "  virkkeit\u00e4 <=" + std::to_string(counts.Sentences) + " kpl\n";
    m += "  rivej\u00e4        " + std::to_string(lines) + " kpl\n";
    m += "  sivuja        " + std::to_string(counts.Pages) + " kpl";
    return m;
}

std::string WordCountMessage(std::string_view label, long long characters, long long lines,
                             const TTextCounts& counts) {
    std::string m(label);
    m += " on \n";
    m += "  merkkej\u00e4 " + std::to_string(characters) + " kpl\n";
    m += "  sanoja   " + std::to_string(counts.Words) + " kpl\n";
    m += "  rivej\u00e4   " + std::to_string(lines) + " kpl\n";
    m += "  sivuja   " + std::to_string(counts.Pages) + " kpl";
    return m;
}

}  // namespace zem
