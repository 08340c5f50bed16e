#include <gtest/gtest.h>

#include "ZemPrintLayout.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zem {
namespace {

// Collects the bytes; `fit` (when not negative) is how many bytes of a row fit the page width.
struct BytesSink : TPrintSink {
    std::string bytes;
    long fit = -1;
    void Write(std::string_view b) override { bytes.append(b); }
    std::size_t FittingLength(std::string_view row) override {
        return fit < 0 ? row.size() : std::min(row.size(), static_cast<std::size_t>(fit));
    }
};

std::string Lay(const std::vector<std::string>& lines, TPageLimits limits, TPrintMode mode = TPrintMode::PlainText,
                long fit = -1) {
    BytesSink sink;
    sink.fit = fit;
    LayOutPages(lines, limits, mode, sink);
    return sink.bytes;
}

std::string Col(const std::string& text, int width) { return text + std::string(width - text.size(), ' ') + " "; }

struct Case {
    const char* name;
    TPageLimits limits;  // Yla, Ala, Vasen, Oikea, Palstat
    std::vector<std::string> lines;
    std::string expected;
};

TEST(PageLayout, OneColumnPlainTextBytes) {
    const std::vector<std::string> abcd{"a", "b", "c", "d"};
    const Case cases[] = {
        {"top 2, rows 5, left 3", {2, 5, 3, 80, 1}, abcd, "\r\n\r\n   a\r\n   b\r\n   c\f\r\n\r\n   d\r\n\f"},
        {"rows 0: only the last form feed", {2, 0, 3, 80, 1}, abcd, "\r\n\r\n   a\r\n   b\r\n   c\r\n   d\r\n\f"},
        {"no lines print nothing", {2, 5, 3, 80, 1}, {}, ""},
        {"form feed in a line, top 0: next line goes on after it", {0, 0, 0, 80, 1}, {"a\f", "b"}, "a\fb\r\n\f"},
        {"form feed in a line, top 1: the same", {1, 0, 0, 80, 1}, {"a\f", "b"}, "\r\na\fb\r\n\f"},
        {"form feed in a line, top 2: one top row after it", {2, 0, 0, 80, 1}, {"a\f", "b"},
         "\r\n\r\na\f\r\nb\r\n\f"},
        {"last line a single form feed: two form feeds", {0, 0, 0, 80, 1}, {"x", "\f"}, "x\r\n\f\f"},
        {"a full last page ends with one form feed", {0, 2, 0, 80, 1}, {"a", "b"}, "a\r\nb\f"},
        {"DOS letters", {0, 0, 0, 80, 1}, {"\xE4 \xF6 \xC5"}, "\x84 \x94 \x8F\r\n\f"},
        {"DOS letters along a long row", {0, 0, 1, 80, 1}, {"abcdefg\xE4ijklmno\xF6pq\xC5\xE9\x80"},
         " abcdefg\x84ijklmno\x94pq\x8F\x82\x80\r\n\f"},
        {"tabs expanded before the margin is put", {0, 0, 2, 80, 1}, {"ab\tc"}, "  ab      c\r\n\f"},
        // Top rows that fill the whole page leave one row for text, so every line is printed.
        {"top rows not below rows per page", {3, 2, 0, 80, 1}, {"a", "b"}, "\r\na\f\r\nb\f"},
    };
    for (const Case& c : cases) EXPECT_EQ(Lay(c.lines, c.limits), c.expected) << c.name;
}

TEST(PageLayout, PlainTextRowsAreCutToThePrinterWidthWhenMeasured) {
    EXPECT_EQ(Lay({"abcdefgh", "ab"}, {0, 0, 2, 80, 1}, TPrintMode::PlainText, 5), "  abc\r\n  ab\r\n\f");
}

TEST(PageLayout, PrinterModes) {
    const std::string hundred(100, 'x');
    // Fixed pitch: margin, then the row cut to the right limit; no form feed at the end.
    EXPECT_EQ(Lay({hundred}, {0, 0, 8, 80, 1}, TPrintMode::FixedPitch), std::string(8, ' ') + std::string(72, 'x') + "\r\n");
    EXPECT_EQ(Lay({"a\tb", "c"}, {0, 1, 1, 80, 1}, TPrintMode::FixedPitch), " a       b\f c\f");
    // Proportional: twice the margin, tabs kept for the channel, cut by the measured width.
    EXPECT_EQ(Lay({"a\tb\xE4", "cdefgh"}, {0, 0, 2, 80, 1}, TPrintMode::Proportional, 9),
              "    a\tb\xE4\r\n    cdefg\r\n");
}

TEST(PageLayout, SeveralColumns) {
    const Case cases[] = {
        {"two columns of three rows", {0, 3, 0, 21, 2}, {"1", "2", "3", "4", "5", "6"},
         Col("1", 10) + Col("4", 10) + "\r\n" + Col("2", 10) + Col("5", 10) + "\r\n" + Col("3", 10) +
             Col("6", 10) + "\r\n\f"},
        {"a filled first column is still output", {0, 3, 0, 21, 2}, {"1", "2", "3"},
         Col("1", 10) + "\r\n" + Col("2", 10) + "\r\n" + Col("3", 10) + "\r\n\f"},
        {"three columns, margin, top row, two pages", {1, 3, 2, 26, 3}, {"a", "b", "c", "d", "e", "f", "g"},
         " \r\n  " + Col("a", 7) + Col("c", 7) + Col("e", 7) + "\r\n  " + Col("b", 7) + Col("d", 7) + Col("f", 7) +
             "\r\n\f \r\n  " + Col("g", 7) + "\r\n\f"},
        {"a form feed ends the column; the rest starts the next", {0, 3, 0, 21, 2}, {"a", "x\fy"},
         Col("a", 10) + Col("y", 10) + "\r\n" + Col("x", 10) + "\r\n\f"},
        {"a long line is cut, tabs expanded, DOS letters", {0, 2, 0, 9, 2}, {"abcdefgh", "\xE4\tx"},
         Col("abcd", 4) + "\r\n" + Col("\x84", 4) + "\r\n\f"},
        // A column that a form feed ended early: the next column's rows still start at its place.
        {"later column rows below an early end start at their column", {0, 3, 0, 21, 2}, {"a\f", "b", "c"},
         Col("a", 10) + Col("b", 10) + "\r\n" + std::string(11, ' ') + Col("c", 10) + "\r\n\f"},
        {"a column without width keeps its pieces whole", {0, 1, 10, 10, 2}, {"abc", "de"},
         std::string(10, ' ') + "abc de \r\n\f"},
        {"rows are cut to 160 characters", {0, 1, 0, 300, 3}, {std::string(99, 'a'), std::string(99, 'b')},
         std::string(99, 'a') + " " + std::string(60, 'b') + "\r\n\f"},
    };
    for (const Case& c : cases) EXPECT_EQ(Lay(c.lines, c.limits), c.expected) << c.name;
}

TEST(PageLayout, SeveralColumnsPagesHoldTheBufferRowsEvenWithoutALimit) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 400; ++i) lines.push_back(std::to_string(i));
    for (const int ala : {0, 200}) {
        const std::string out = Lay(lines, {0, ala, 0, 9, 2});
        // 151 rows per column: page 1 holds 1..302, page 2 303..400; nothing is lost.
        EXPECT_EQ(out.substr(0, 12), Col("1", 4) + Col("152", 4) + "\r\n") << ala;
        EXPECT_NE(out.find("\f" + Col("303", 4) + "\r\n"), std::string::npos) << ala;
        EXPECT_NE(out.find(Col("400", 4) + "\r\n\f"), std::string::npos) << ala;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 2) << ala;
    }
    // Top rows of the whole buffer still leave one text row per column.
    EXPECT_EQ(Lay({"a", "b"}, {400, 0, 0, 9, 2}).find(Col("a", 4) + Col("b", 4) + "\r\n\f"), 150u * 3);
}

TEST(PageLayout, PrinterPagesAreSeparatedByFormFeedsWithNoneAtTheEnd) {
    EXPECT_EQ(Lay({"1", "2", "3"}, {0, 1, 0, 9, 2}, TPrintMode::FixedPitch),
              Col("1", 4) + Col("2", 4) + "\r\n\f" + Col("3", 4) + "\r\n");
    EXPECT_EQ(ColumnWidth({0, 0, 3, 80, 1}), 77);
    EXPECT_EQ(ColumnWidth({0, 0, 10, 10, 3}), 0);  // (0 - 3 + 1) / 3 rounds toward zero
}

}  // namespace
}  // namespace zem
