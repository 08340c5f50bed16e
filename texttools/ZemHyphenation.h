#pragma once
// Hyphenation in the text tools: where a word may be broken, asked of a hyphenator (the Finnish
// one lives outside the core), and the words of a text that it is asked about.
#include <cstddef>
#include <string>
#include <string_view>

#include "ZemForeign.h"

namespace zem {

// Tells where words may be hyphenated.
class THyphenPoints {
public:
    virtual ~THyphenPoints() = default;
    // `word` is Windows-1252 letters, perhaps with hyphens between them ("linja-auto"). Sets
    // `points` to one byte per byte of the word: '-' where the word may be broken before that
    // byte, anything else where it may not.
    virtual void Points(std::string_view word, std::string& points) const = 0;
};

// A letter of a word to hyphenate: a-z, A-Z and the Windows-1252 letters.
bool IsHyphenLetter(char c);

// The end of the word (letters, with single hyphens between letters) that starts at `from`;
// `from` itself when no letter is there. A foreign character (marks in `foreign`, offsets in
// `text`) ends a word: it is never cut.
std::size_t HyphenWordEnd(std::string_view text, std::size_t from, TForeignView foreign = {});

// True when the joining of paragraphs would take a row ending in "-" before `at` followed by a
// row starting at `at` as one word with that hyphen dropped: a letter before the break and a
// letter after it that is not the same vowel.
bool HyphenJoinsBack(std::string_view text, std::size_t at);

// The text with a "-" put at every hyphenation point of its words, to show them; its foreign
// characters' marks in the result.
TMarkedText ShowHyphenation(std::string_view text, const THyphenPoints& hyphens, TForeignView foreign = {});

}  // namespace zem
