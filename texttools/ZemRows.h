#pragma once
// Row routines shared by the paragraph tools and the print job.
#include <string>
#include <string_view>

namespace zem {

// 1-based position of the first character that is neither a space nor a tab, and that character
// in ch; 0 (and ch = 0) for an empty or all-blank line. A tab counts as one character.
int FirstNonBlank(std::string_view line, char& ch);
int FirstNonBlank(std::string_view line);

// Every tab becomes the spaces up to the next column that is a multiple of 8, counted from the
// start of the line; always at least one space.
std::string ExpandTabs(std::string_view line);

}  // namespace zem
