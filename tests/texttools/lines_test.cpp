/*
 * Checks the line tools of the text library (sort, comparison, date and number recognition,
 * transpose, swap and reverse) against tables of samples and a plain quicksort. Most samples are
 * single strings that Lines cuts at "|", so one row shows a whole list before and after.
 * CompareLines is tested by itself and also drives ReferenceSort, whose result the random rounds
 * demand from SortLines line for line. The date format is a setting shared by the whole process,
 * so the fixture puts it back around each test. Marked texts go through both their own routines
 * and the plain ones, and the bytes must agree.
 */
#include <gtest/gtest.h>

#include <random>

#include "TextSamples.h"
#include "Zemed_lib_lines.h"
#include "Zemed_lib_paragraphs.h"

namespace zem {
namespace {

using test::Lines;

// Reduces a comparison to -1, 0 or 1, so the table of cases fixes only the direction and not the
// size of the result.
int Sign(int v) { return (v > 0) - (v < 0); }

class LineTools : public ::testing::Test {
protected:
    // Reset before as well as after: DateFormatSetting leaves its last format in force, and the
    // sort and comparison tests read dates such as 15.1.2020 by the default one.
    void SetUp() override { SetShortDateFormat({}); }
    void TearDown() override { SetShortDateFormat({}); }
};

TEST_F(LineTools, SortSamples) {
    struct Case {
        std::string_view in, out;
    } cases[] = {
        {"b||a| |B", "a|B|b|| "},  // blank lines last
        {"10|9|x", "x|9|10"},      // numbers by value, a word reads as 0
        {"15.1.2020|1.2.2020|3.12.2019", "3.12.2019|15.1.2020|1.2.2020"},
        {"Öljy|ähky|Åke|auto|Äiti", "auto|Äiti|Åke|Öljy|ähky"},  // by Windows-1252 codes
        {"abc|ab|ABD", "ab|abc|ABD"},
        {"2,5|1|3", "1|2,5|3"},  // a decimal comma is read for its value next to a number
        {"-1|+2|1e1|0.5", "-1|0.5|1e1|+2"},  // the value reader stops at the exponent
        {"x", "x"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = Lines(c.in);
        SortLines(list, 0, static_cast<int>(list.size()) - 1);
        EXPECT_EQ(list, Lines(c.out)) << c.in;
    }
}

// Both ends are inclusive: 1 to 2 sorts only "c|b" in the middle. A negative L counts as the first
// line, and an R of -1 or past the end as the last, so 2 to -1 sorts "b|a". A start after the end
// changes nothing.
TEST_F(LineTools, SortRange) {
    struct Case {
        int L, R;
        std::string_view out;
    } cases[] = {
        {1, 2, "d|b|c|a"}, {-1, -1, "a|b|c|d"}, {2, -1, "d|c|a|b"}, {0, 99, "a|b|c|d"}, {3, 1, "d|c|b|a"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = Lines("d|c|b|a");
        SortLines(list, c.L, c.R);
        EXPECT_EQ(list, Lines(c.out)) << c.L << " " << c.R;
    }
    std::vector<std::string> empty;
    SortLines(empty, 0, -1);
    EXPECT_TRUE(empty.empty());
}

// The quicksort as the editor defines it, run on the texts with CompareLines: the sort must
// give exactly this order, also for lines that compare equal or inconsistently.
void ReferenceSort(std::vector<std::string>& list, int L, int R) {
    // The pivot is a copy because the swaps below move lines, and a reference would then name
    // another line. The list must not be empty: with L = 0 and R = -1 the index is 0, which does
    // not exist.
    const std::string pivot = list[static_cast<size_t>((L + R) / 2)];
    int i = L, j = R;
    do {
        while (CompareLines(pivot, list[static_cast<size_t>(i)]) > 0) ++i;
        while (CompareLines(pivot, list[static_cast<size_t>(j)]) < 0) --j;
        // Both scans stop at a line equal to the pivot, so equal lines are swapped too: "a|A"
        // comes out as "A|a". This is why the sort is not stable and why the exact order needs a
        // reference. With i equal to j the line is swapped with itself, but both indexes still
        // step, which ends the loop.
        if (i <= j) {
            SwapLines(list, i++, j--);
        }
    } while (i <= j);
    // Here j is below i, and the two parts L to j and i to R do not overlap. A part of one line
    // needs no further work.
    if (L < j) ReferenceSort(list, L, j);
    if (i < R) ReferenceSort(list, i, R);
}

// The vocabulary mixes lines that compare equal (a and A, 1.2.2020 and 01.02.2020) with pairs that
// each come after the other, such as a date and a word. For these no order is the only right one,
// so the result depends on the exact steps of the partition.
TEST_F(LineTools, SortKeepsTheQuicksortOrderOfEqualAndInconsistentLines) {
    const std::vector<std::string> vocabulary = {
        "", " ", "  ", "a", "A", "b", "B", "ab", "AB", "10", "9", "09", "9.0", "1,5", "1.5",
        " 7", "x7", "1.2.2020", "01.02.2020", "3.1.2020", "31.2.2020", "-", "\xE4", "\xC4",
        // longer than the part of a line the sort keeps beside it
        "abcdefghijklmnopqrs", "ABCDEFGHIJKLMNOPQRS", "abcdefghijklmnopqrt", "abcdefghijklmnop",
        "abcdefghijklmnopq\xE4"};
    // A fixed seed repeats the same lists on every run, so the round number in a failure is enough
    // to find the list again.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        // At least one line, as ReferenceSort reads its pivot before it checks anything.
        std::vector<std::string> list(1 + random() % 40);
        for (std::string& line : list) {
            line = vocabulary[random() % vocabulary.size()];
        }
        std::vector<std::string> expected = list;
        ReferenceSort(expected, 0, static_cast<int>(expected.size()) - 1);
        SortLines(list, 0, -1);
        ASSERT_EQ(list, expected) << "round " << round;
    }
}

// Lines that share long beginnings and differ in bytes the case folding must not mix up.
TEST_F(LineTools, SortKeepsTheQuicksortOrderOfLinesWithCommonBeginnings) {
    // The lengths lie on both sides of 8 and 16 bytes, and a head and a tail can meet as a date or
    // a number: "1.2.20" with "20" is a date, "12" with ".5" a number. The last literal is in two
    // parts because the hex escape \xC4 would otherwise take the letters after it as more digits.
    const std::string_view heads[] = {"", "a", "Abcdefg", "abcdefgh", "ABCDEFGHIJKLMNO",
                                      "abcdefghijklmnop", "abcdefghijklmnopq", "1.2.20", "12",
                                      "abcdefghijklmnopqrstuvwx", "ABCDEFGHIJKLMNOPQRSTUVWXyz{}",
                                      "abcdefghijklmnopqrstuvwxyz`@[]^_~\x7F\xE4\xC4" "abcdefgh"};
    // Several tails are characters with codes between Z and a, or just after z, where folding to
    // the wrong case changes the order. The zero byte needs its length given, or the view would be
    // empty.
    const std::string_view tails[] = {"", " ", "a", "A", "z", "Z", "[", "\\", "_", "`", "{",
                                      std::string_view("\0", 1), "\x80", "\xE4", "\xC4", "\xFF",
                                      "0", "5", ",5", ".5", "20", "e1", "1.2020", "-"};
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        // some lists long enough for the partition to work in blocks, one for two threads
        std::vector<std::string> list(round == 0 ? 140000 : round % 50 == 0 ? 3000 : 1 + random() % 60);
        for (std::string& line : list) {
            line = heads[random() % std::size(heads)];
            for (unsigned n = random() % 3; n > 0; --n) {
                line += tails[random() % std::size(tails)];
            }
        }
        std::vector<std::string> expected = list;
        ReferenceSort(expected, 0, static_cast<int>(expected.size()) - 1);
        // Views of lines held elsewhere come in the same order as the lines themselves.
        std::vector<std::string_view> views(list.begin(), list.end());
        // The views point into the lines of list, so they are sorted and compared before SortLines
        // moves those lines. Sorting the views leaves list in its random order for the second
        // check.
        SortLineViews(views);
        ASSERT_EQ(std::vector<std::string>(views.begin(), views.end()), expected) << "round " << round;
        SortLines(list, 0, -1);
        ASSERT_EQ(list, expected) << "round " << round;
    }
}

// Two dates compare by the calendar, so 31.1. comes before 1.2. although "3" is after "1". If
// either line is a number, both compare by value: "1,5" is below "2", and "x" is below "9" as 0. A
// date against a word gives 1 both ways round. Other texts compare with a-z raised to A-Z, so "_"
// (5F) comes after "z", taken as 5A. A zero byte counts like any other, and a line comes after its
// own beginning.
TEST_F(LineTools, CompareLinesCases) {
    struct Case {
        std::string_view a, b;
        int sign;
    } cases[] = {
        {"a", "a", 0},          {"abc", "ABC", 0},       {"", "x", 1},
        {"x", "", -1},          {"", " ", 1},            {" ", "", 1},  // both blank: each after the other
        {"ab", "abc", -1},      {"b", "a", 1},           {"1,5", "x", -1},
        {"1,5", "2", -1},       {"10", "9", 1},          {"x", "9", -1},
        {"1.2.2020", "x", 1},   {"x", "1.2.2020", 1},    {"1.2.2020", "01.02.2020", 0},
        {"31.1.2020", "1.2.2020", -1}, {"1.1.2021", "31.12.2020", 1},
        {"\xE4", "\xC4", 1},    {"{", "a", 1},           // only a-z are folded
        {"_", "z", 1},          {"[", "a", 1},           {"`", "Z", 1},  // between the cases
        {"\x80", "z", 1},       {"\xFF", "\xFE", 1},
        {"ab", std::string_view("ab\0", 3), -1},      {std::string_view("a\0b", 3), "a", 1},
        {"abcdefgh", "ABCDEFGHI", -1},                 {"abcdefghijklmnop", "ABCDEFGHIJKLMNOP", 0},
        {"abcdefghijklmnopqrsT", "ABCDEFGHIJKLMNOPQRSt", 0},
        {"abcdefghijklmnopq_", "ABCDEFGHIJKLMNOPQz", 1},
        {std::string_view("abcdefghijklmnop\0", 17), "abcdefghijklmnop", 1},
        {std::string_view("abcdefghijklmnopq\0", 18), "abcdefghijklmnopq", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(CompareLines(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
    }
}

// The whole text must be the date, without even a blank after it. The year has two or four digits
// and is not 0000, and the day must exist: 29.2. is accepted in 2020 but not in 1900, which was no
// leap year.
TEST_F(LineTools, DateText) {
    struct Case {
        std::string_view s;
        bool date;
    } cases[] = {
        {"1.2.2020", true},   {"01.02.20", true},  {"1.2.20", true},     {"1.2.2", false},
        {"31.2.2020", false}, {"29.2.2020", true}, {"29.2.2021", false}, {"29.2.1900", false},
        {"2020.1.2", false},  {"1.2.2020 ", false}, {"1.13.2020", false}, {"1.2.020", false},
        {"0.1.2020", false},  {"1.2.2020x", false}, {"1-2-2020", false},  {"1.2.0000", false},
        {"", false},          {"1..2020", false},  {"1.2.20.20", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDateText(c.s), c.date) << c.s;
    }
}

TEST_F(LineTools, DateFormatSetting) {
    struct Case {
        TShortDateFormat format;
        std::string_view s;
        bool date;
    } cases[] = {
        {{TDateOrder::DayMonthYear, '-', 1950}, "1-2-2020", true},
        {{TDateOrder::DayMonthYear, '-', 1950}, "1.2.2020", false},
        {{TDateOrder::MonthDayYear, '.', 1950}, "12.31.2020", true},
        {{TDateOrder::MonthDayYear, '.', 1950}, "31.12.2020", false},
        {{TDateOrder::YearMonthDay, '.', 1950}, "20.1.31", true},
        {{TDateOrder::MonthDayYear, '/', 1950}, "12/31/2020", false},  // no "." or "-" in it
    };
    for (const Case& c : cases) {
        SetShortDateFormat(c.format);
        EXPECT_EQ(IsDateText(c.s), c.date) << c.s;
    }
    // A two-digit year falls in the hundred years that start at the base. With 1950, 49 would be
    // 1949, before the base, and so becomes 2049, while 50 stays 1950. With 1976, 75 becomes 2075.
    struct Year {
        int base;
        std::string_view two, four;
    } years[] = {{1950, "1.1.49", "1.1.2049"}, {1950, "1.1.50", "1.1.1950"}, {1976, "1.1.75", "1.1.2075"}};
    for (const Year& y : years) {
        SetShortDateFormat({TDateOrder::DayMonthYear, '.', y.base});
        int a, b;
        // The assertions also guard a and b, which have no value until a text has been read as a
        // date.
        ASSERT_TRUE(TextToDate(y.two, a));
        ASSERT_TRUE(TextToDate(y.four, b));
        EXPECT_EQ(a, b) << y.two;
    }
}

// For two dates the result is -1, 0 or 1; 2 is a separate answer for a second text that is no
// date.
TEST_F(LineTools, CompareDatesAgainstNonDates) {
    EXPECT_EQ(CompareDates("1.2.2020", "abc"), 2);
    EXPECT_EQ(CompareDates("1.2.2020", "2.2.2020"), -1);
    EXPECT_EQ(CompareDates("2.2.2020", "1.2.2020"), 1);
    EXPECT_EQ(CompareDates("1.2.2020", "1.02.2020"), 0);
}

// Blanks are allowed around and between the digits, and a point needs a digit on only one side. A
// decimal comma does not make a number here, so "1,5" against a word is compared as text.
TEST_F(LineTools, NumberText) {
    struct Case {
        std::string_view s;
        bool number;
    } cases[] = {
        {"12", true},    {"-1.5", true},  {"+3", true},    {"1e5", true},   {"1E-5", true},
        {" 1 000 ", true}, {"\t7\t", true}, {"1.", true},   {".5", true},    {"1,5", false},
        {"", false},     {" ", false},    {"0x1A", false}, {"inf", false},  {"nan", false},
        {".", false},    {"1e", false},   {"e5", false},   {"--1", false},  {"1.2.3", false},
        {"+", false},    {std::string_view("1\0", 2), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumberText(c.s), c.number) << c.s;
    }
}

// Cells of the first row start the lines, and later rows add a tab and their cell to the line of
// the same position. In "a\t\tc|d\te\tf" the empty cell starts no line, so c becomes the second
// line and takes e, and f opens a third line with nothing before its tab.
TEST_F(LineTools, Transpose) {
    struct Case {
        std::string_view in, out;
    } cases[] = {
        {"a\tb\tc|d\te\tf", "a\td|b\te|c\tf"},
        {"a\tb\tc|d\te|g\th\ti", "a\td\tg|b\te\th|c\ti"},  // a short row adds nothing to the missing cells
        {"a\t\tc|d\te\tf", "a\td|c\te|\tf"},            // an empty first-row cell gets no line
        {"ab\t\tcd|x\ty\tz", "ab\tx|cd\ty|\tz"},
        {"\ta|b\tc", "a\tb|\tc"},
        {"a\tb", "a|b"},
        {"a|b|c", "a\tb\tc"},
        {"ab\tcd|ef\tgh", "ab\tef|cd\tgh"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = Lines(c.in);
        TransposeTable(list);
        EXPECT_EQ(list, Lines(c.out)) << c.in;
    }
    // A single blank line has no cell to start a line with, so the list ends up empty and not with
    // one blank line.
    std::vector<std::string> empty = {""};
    TransposeTable(empty);
    EXPECT_TRUE(empty.empty());
}

// Foreign characters travel with their lines and cells, and the bytes come out as the tools on
// line lists give them. Samples in UTF-8 with "|" for CR LF; characters Windows-1252 lacks are
// foreign, "Å‚" the unmarked bytes of a foreign ł.
TEST_F(LineTools, MarkedTextsKeepTheirForeignCharacters) {
    using Marked = TMarkedText (*)(std::string_view, TForeignView);
    using Plain = void (*)(std::vector<std::string>&);
    // SortLines takes a range as well as the list, so it is wrapped to fit the same pointer type
    // as the other two tools.
    const Plain sort = [](std::vector<std::string>& l) { SortLines(l, 0, -1); };
    struct Case {
        Marked marked;
        Plain plain;
        std::string in, out;
    } cases[] = {
        {SortMarkedLines, sort, "łódź|Łódź|abc|→ nuoli|ą", "abc|ą|Łódź|łódź|→ nuoli"},
        {SortMarkedLines, sort, "łb|Å‚a|ła", "ła|Å‚a|łb"},  // equal bytes keep their own marks
        {SortMarkedLines, sort, "ł|| |10|9", "ł|9|10|| "},  // a word reads as 0 next to numbers
        {TransposeMarkedLines, &TransposeTable, "ł\t→|a\tą", "ł\ta|→\tą"},
        {TransposeMarkedLines, &TransposeTable, "ł\t\t😀|x\ty\tz", "ł\tx|😀\ty|\tz"},
        {ReverseMarkedLines, &ReverseLines, "ł|→|a", "a|→|ł"},
        {ReverseMarkedLines, &ReverseLines, "ła\n→|b", "b|ła→"},  // a stray LF goes, as in a line list
        {ReverseMarkedLines, &ReverseLines, "", ""},
    };
    const auto breaks = [](std::string s) {
        for (size_t at = s.find('|'); at != std::string::npos; at = s.find('|', at)) s.replace(at, 1, "\r\n");
        return s;
    };
    for (const Case& c : cases) {
        const TMarkedText in = test::Marked(breaks(c.in));
        const TMarkedText out = c.marked(in.bytes, in.foreign);
        // This compares the characters with their marks, the check below only the bytes. In the
        // sample with "Å‚a" and "ła" the bytes of both lines are the same, so only this check
        // notices if the marks stay behind when the quicksort swaps them.
        EXPECT_EQ(test::Utf8Of(out), breaks(c.out)) << c.in;
        std::vector<std::string> list;
        SplitLines(in.bytes, list);
        c.plain(list);
        EXPECT_EQ(out.bytes, JoinLines(list)) << c.in;
    }
}

TEST_F(LineTools, SwapOutsideTheListChangesNothing) {
    std::vector<std::string> list = Lines("a|b");
    // An index past the end, a negative one, and a line with itself.
    for (auto [i, j] : {std::pair{0, 2}, {-1, 0}, {1, 1}}) {
        SwapLines(list, i, j);
        EXPECT_EQ(list, Lines("a|b"));
    }
    SwapLines(list, 1, 0);
    EXPECT_EQ(list, Lines("b|a"));
}

TEST_F(LineTools, Reverse) {
    std::vector<std::string> list = Lines("1|2|3");
    ReverseLines(list);
    EXPECT_EQ(list, Lines("3|2|1"));
    list.clear();
    ReverseLines(list);
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace zem
