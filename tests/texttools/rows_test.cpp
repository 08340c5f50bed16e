/*
 * Checks two row helpers against tables of literal cases: finding the first character that is
 * neither space nor tab, and replacing tabs with spaces.
 */
#include <gtest/gtest.h>

#include "ZemRows.h"

namespace zem {
namespace {

TEST(FirstNonBlank, PositionAndCharacter) {
    struct Case {
        std::string_view line;
        int pos;
        char ch;
    } cases[] = {
        {"", 0, '\0'},   {"  \t ", 0, '\0'}, {"abc", 1, 'a'},
        {"  x", 3, 'x'}, {"\t\t-", 3, '-'},  {"\xA0y", 1, '\xA0'},  // only space and tab are blank
    };
    for (const Case& c : cases) {
        // Starts as a character no case expects, so a blank line passes only if the call itself
        // writes '\0'.
        char ch = '?';
        EXPECT_EQ(FirstNonBlank(c.line, ch), c.pos) << c.line;
        EXPECT_EQ(ch, c.ch) << c.line;
    }
}

// After 7 characters a tab adds one space to reach column 8; after 8 it adds eight.
TEST(ExpandTabs, StopsEveryEightColumnsAtLeastOneSpace) {
    struct Case {
        std::string_view line, expanded;
    } cases[] = {
        {"", ""},
        {"\t", "        "},
        {"abcdefg\tx", "abcdefg x"},
        {"abcdefgh\tx", "abcdefgh        x"},
        {"a\tb\tc", "a       b       c"},
        {"\t\t", std::string_view("                ")},
        {"no tabs", "no tabs"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExpandTabs(c.line), c.expanded) << c.line;
    }
}

}  // namespace
}  // namespace zem
