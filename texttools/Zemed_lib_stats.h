#pragma once
// Text statistics: words, clauses, sentences and pages counted block by block (a block is a
// line of the document, or the whole selection), and the message that shows them.
#include <string>
#include <string_view>
#include <vector>

#include "ZemForeign.h"

namespace zem {

// The labels of the message (UTF-8 program texts).
inline constexpr std::string_view StatsLabelText = "Tekstiss\u00e4";
inline constexpr std::string_view StatsLabelSelection = "Valittuna";

struct TTextCounts {
    long long Words = 0;
    long long Clauses = 0;
    long long Sentences = 0;
    long long Pages = 1;
    long long LinesOnPage = 0;
};

// Adds one block. A page ends after Ala blocks (Ala 0: no length limit) or at a block that
// holds a form feed. The first character of a block never ends a sentence or clause.
void CountBlock(std::string_view block, int Ala, TTextCounts& counts);
TTextCounts CountBlocks(const std::vector<std::string>& blocks, int Ala);
// Every line of a document text (CR LF between lines) is a block; an empty last line is not
// a line. lines receives the number of lines counted.
TTextCounts CountTextLines(std::string_view text, int Ala, long long& lines);
// The same for a text with foreign characters (`foreign`: their offsets in the block or text).
// A foreign character is one character: a letter (IsForeignLetter) as a letter, any other as a
// separator that ends neither a clause nor a sentence.
void CountBlock(std::string_view block, TForeignView foreign, int Ala, TTextCounts& counts);
TTextCounts CountTextLines(std::string_view text, TForeignView foreign, int Ala, long long& lines);

// "<label> on \n  merkkejä    <n> kpl\n  sanoja ..." with all six counts.
std::string StatisticsMessage(std::string_view label, long long characters, long long lines,
                              const TTextCounts& counts);
// The shorter message of the word count without clauses and sentences.
std::string WordCountMessage(std::string_view label, long long characters, long long lines,
                             const TTextCounts& counts);

}  // namespace zem
