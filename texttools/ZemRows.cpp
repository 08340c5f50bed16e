/*
 * Finds a row's first non-blank character and expands its tabs, counting each byte as one column.
 */
#include "ZemRows.h"

namespace zem {

int FirstNonBlank(std::string_view line, char& ch) {
    const size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos) {
        ch = '\0';
        return 0;
    }
    ch = line[i];
    return static_cast<int>(i) + 1;
}

int FirstNonBlank(std::string_view line) {
    char ch;
    return FirstNonBlank(line, ch);
}

std::string ExpandTabs(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    size_t from = 0;
    for (size_t tab = line.find('\t'); tab != std::string_view::npos;
         tab = line.find('\t', from)) {
        out.append(line.substr(from, tab - from));
        // The output's length is the column reached, earlier tabs included: at 3 this adds 5
        // spaces, at 8 a full 8.
        out.append(8 - out.size() % 8, ' ');
        from = tab + 1;
    }
    out.append(line.substr(from));
    return out;
}

}  // namespace zem
