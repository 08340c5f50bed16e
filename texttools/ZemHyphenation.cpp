/*
 * Finds the words of a Windows-1252 text and shows where a hyphenator would break them.
 * ShowHyphenation walks the text once, copying foreign characters and other non-letters unchanged
 * and handing each word found by HyphenWordEnd to the hyphenator. The foreign marks must be in
 * ascending order, since they are searched by halving and followed with a single forward pass.
 */
#include "ZemHyphenation.h"

#include <algorithm>

#include "ZemString.h"

namespace zem {

bool IsHyphenLetter(char c) {
    const auto b = static_cast<unsigned char>(c);
    // 0xD7 and 0xF7 are the multiplication and division signs, which lie among the accented
    // letters.
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= 0xC0 && b != 0xD7 && b != 0xF7) ||
           b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9A || b == 0x9C || b == 0x9E || b == 0x9F;
}

std::size_t HyphenWordEnd(std::string_view text, std::size_t from, TForeignView foreign) {
    const auto next = std::lower_bound(foreign.begin(), foreign.end(), from);
    const std::size_t stop = next == foreign.end() ? text.size() : std::min<std::size_t>(*next, text.size());
    std::size_t end = from;
    while (end < stop && IsHyphenLetter(text[end])) {
        ++end;
        // A hyphen is taken only with a letter right after it, so "linja-auto" is one word, while
        // "a--b" and "a-" both end after the "a".
        if (end + 1 < stop && text[end] == '-' && IsHyphenLetter(text[end + 1])) ++end;
    }
    return end;
}

bool HyphenJoinsBack(std::string_view text, std::size_t at) {
    if (at == 0 || at >= text.size()) return false;
    const char before = text[at - 1], after = text[at];
    // The joining keeps the hyphen between the same vowels ("linja-" and "auto").
    static constexpr std::string_view vowels = "AEIOUY\xC4\xD6\xC5";
    // The bytes must be equal, so "A" before "a" does not count as the same vowel.
    const bool sameVowel = before == after && vowels.find(UpperChar(after)) != std::string_view::npos;
    return IsLetterByte(before) && IsLetterByte(after) && !sameVowel;
}

TMarkedText ShowHyphenation(std::string_view text, const THyphenPoints& hyphens, TForeignView foreign) {
    TMarkedText marked;
    std::string& out = marked.bytes;
    std::string points;
    out.reserve(text.size() + text.size() / 4);
    auto mark = foreign.begin();
    for (std::size_t i = 0; i < text.size();) {
        while (mark != foreign.end() && *mark < i) ++mark;
        if (mark != foreign.end() && *mark == i) {  // a foreign character is copied whole
            const std::size_t end = std::min(text.size(), i + ForeignLength(static_cast<unsigned char>(text[i])));
            // The mark is the offset in the result, which runs ahead of `i` by the hyphens added
            // so far.
            marked.foreign.push_back(out.size());
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        const std::size_t end = HyphenWordEnd(text, i, foreign);
        if (end == i) {
            out += text[i++];
            continue;
        }
        const std::string_view word = text.substr(i, end - i);
        hyphens.Points(word, points);
        for (std::size_t k = 0; k < word.size(); ++k) {
            // A '-' in points[2] turns "talo" into "ta-lo". No hyphen is put before the first
            // letter or beside one already in the word.
            if (k > 0 && k < points.size() && points[k] == '-' && word[k - 1] != '-' && word[k] != '-') out += '-';
            out += word[k];
        }
        i = end;
    }
    return marked;
}

}  // namespace zem
