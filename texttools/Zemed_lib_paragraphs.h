#pragma once
// Paragraph tools on a line list: splitting a text into lines and back, joining the lines of
// each paragraph into one, and wrapping paragraphs to a width with their indentation.
#include <string>
#include <string_view>
#include <vector>

namespace zem {

// Clears list and fills it from text: CR starts a new line, LF is dropped, every other byte
// goes to the current line. An empty text gives one empty line.
void SplitLines(std::string_view text, std::vector<std::string>& list);
// The lines with CR LF between them and none after the last.
std::string JoinLines(const std::vector<std::string>& list);

// Joins the lines of each paragraph into one line, in place. A line continues the paragraph
// above when it starts, after its blanks, with a letter, digit or bracket or quote, is not
// indented deeper than the paragraph's first line (unless that line starts a list item) and
// the line above is not blank. Finnish hyphenation is undone at the joins.
void JoinParagraphs(std::vector<std::string>& list);

// Breaks every line (a paragraph) into rows that fit width columns, repeating the paragraph's
// indentation, a hanging indentation after a list mark or a tab indentation at the start of
// every continuation row. The result ends with an empty line (a final line break). Any width
// is accepted; below 1 every character gets a row of its own.
void WrapParagraphs(std::vector<std::string>& list, int width);

// The body of the join and wrap commands on a selected text: its paragraphs joined, and with
// wrap also broken to width. The selection is taken as it is, a final CR LF included.
std::string ReflowText(std::string_view text, bool wrap, int width);

}  // namespace zem
