#include "ZemFileText.h"
#include "ZemLineStream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace zem;

// Bytes cut into pieces at random places (a CR LF cut between its CR and LF included) give the
// lines SplitFileLines gives for the whole, and say whether the input ended with a break.
TEST(LineSplitter, PiecesGiveTheLinesOfTheWhole) {
    std::mt19937 random(9);
    const std::string_view atoms[] = {"a", "bb", "\xE4", "\r", "\n", "\r\n", " ", "pitk\xE4 rivi ilman katkoa"};
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        for (size_t n = random() % 30; n > 0; --n) bytes += atoms[random() % std::size(atoms)];
        TLineSplitter splitter;
        std::vector<std::string> lines;
        const auto take = [&lines](std::string_view line) { lines.emplace_back(line); };
        for (size_t at = 0; at < bytes.size();) {
            const size_t size = 1 + random() % 9;
            splitter.Add(std::string_view(bytes).substr(at, size), take);
            at += size;
        }
        const bool endedWithBreak = splitter.Finish(take);
        ASSERT_EQ(lines, SplitFileLines(bytes)) << testing::PrintToString(bytes);
        EXPECT_EQ(endedWithBreak, bytes.empty() || bytes.back() == '\r' || bytes.back() == '\n');
    }
}

TEST(LineSplitter, NextLineBreakFindsTheFirstCrOrLfAtEveryPlace) {
    for (size_t at = 0; at < 20; ++at) {
        for (char brk : {'\r', '\n'}) {
            std::string bytes(20, 'x');
            bytes[at] = brk;
            bytes += "\r\n";  // a later break must not be taken for the first
            for (size_t from = 0; from <= at; ++from) EXPECT_EQ(NextLineBreak(bytes, from), at) << at << " " << from;
        }
    }
    EXPECT_EQ(NextLineBreak("ei katkoa \x8D\x8A\xFF", 0), 13u);
    EXPECT_EQ(NextLineBreak("", 0), 0u);
}
