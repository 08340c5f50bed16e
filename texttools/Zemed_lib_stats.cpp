#include "Zemed_lib_stats.h"

#include <algorithm>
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

// CountBlock on a block whose foreign characters start at `foreign` (offsets from `base`, where
// the block starts): each becomes one byte of its class, a letter or a plain separator, so that
// one set of rules counts both kinds of text.
void CountMarkedBlock(std::string_view block, TForeignView foreign, std::size_t base, int Ala, TTextCounts& counts) {
    thread_local std::string standIn;  // reused: the statistics count line by line
    standIn.clear();
    std::size_t from = 0;
    for (std::size_t mark : foreign) {
        const std::size_t at = mark - base;
        if (at < from || at >= block.size()) continue;
        const std::string_view character = block.substr(at, ForeignLength(static_cast<unsigned char>(block[at])));
        standIn.append(block.substr(from, at - from));
        standIn += IsForeignLetter(ForeignCode(character)) ? 'a' : '(';
        from = at + character.size();
    }
    standIn.append(block.substr(std::min(from, block.size())));
    CountBlock(standIn, Ala, counts);
}

// Every line of the text (CR LF between lines; an empty last line is not a line) goes to count.
template <class Count>
long long ForEachTextLine(std::string_view text, Count count) {
    long long lines = 0;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        end = end == std::string_view::npos ? text.size() : end;
        if (end > from && text[end - 1] == '\r') {
            --end;
        }
        count(from, end);
        ++lines;
        from = next;
    }
    return lines;
}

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
    lines = ForEachTextLine(text, [&](size_t from, size_t end) { CountBlock(text.substr(from, end - from), Ala, counts); });
    return counts;
}

void CountBlock(std::string_view block, TForeignView foreign, int Ala, TTextCounts& counts) {
    if (foreign.empty()) {
        CountBlock(block, Ala, counts);
    } else {
        CountMarkedBlock(block, foreign, 0, Ala, counts);
    }
}

TTextCounts CountTextLines(std::string_view text, TForeignView foreign, int Ala, long long& lines) {
    TTextCounts counts;
    lines = ForEachTextLine(text, [&](size_t from, size_t end) {
        const TForeignView inLine = ForeignIn(foreign, from, end);
        if (inLine.empty()) {
            CountBlock(text.substr(from, end - from), Ala, counts);
        } else {
            CountMarkedBlock(text.substr(from, end - from), inLine, from, Ala, counts);
        }
    });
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
