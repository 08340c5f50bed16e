#pragma once
// Line tools on a line list: sorting (blank lines last, dates by date, numbers by value, other
// lines without regard to the case of a-z), transposing a tab-separated table and reversing.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ZemForeign.h"

namespace zem {

// The user's short date format: the order of the three parts and their separator. The program
// sets it from the system locale; the default is the Finnish day.month.year.
enum class TDateOrder { DayMonthYear, MonthDayYear, YearMonthDay };
struct TShortDateFormat {
    TDateOrder Order = TDateOrder::DayMonthYear;
    char Separator = '.';
    // A two-digit year yy means the year in TwoDigitYearBase ... TwoDigitYearBase + 99 ending in yy.
    int TwoDigitYearBase = 1950;
};
void SetShortDateFormat(const TShortDateFormat& format);
const TShortDateFormat& ShortDateFormat();

// Reads a date under the short date format: one- or two-digit day and month, a two- or
// four-digit year, nothing else. dayNumber counts days, so later dates have larger numbers.
// False (and dayNumber 0) for anything else, impossible dates such as 31.2.2020 included.
bool TextToDate(std::string_view s, int& dayNumber);

// The order of the text lines (those that are neither blank, dates nor numbers): bytes by their
// codes with a-z folded to A-Z (the described order), or the Finnish alphabet, with upper and
// lower case alike and the letters \xC5, \xC4 and \xD6 (A with ring, A and O with diaeresis)
// after Z in that order.
enum class TTextOrder { CaseFolded, Finnish };

// Sorts entries L ... R in place (L < 0 means the first entry, R < 0 the last) by CompareLines,
// with the order that a middle-pivot quicksort gives for lines that compare equal.
void SortLines(std::vector<std::string>& list, int L, int R, TTextOrder order = TTextOrder::CaseFolded);
// The same order for lines held elsewhere (a whole text read once): the views are sorted.
void SortLineViews(std::span<std::string_view> lines, TTextOrder order = TTextOrder::CaseFolded);
// Negative when a sorts before b, 0 when they are equal for the sort, positive after.
int CompareLines(std::string_view a, std::string_view b, TTextOrder order = TTextOrder::CaseFolded);
// Empty, or exactly one space.
bool IsBlankLine(std::string_view s);
// At least six characters, no space, the first "." (else "-") at position 2 or 3, and a valid
// date under the short date format.
bool IsDateText(std::string_view s);
// After removing spaces and tabs: optional sign, digits with an optional "." and fraction
// digits, an optional exponent. A decimal comma is not accepted.
bool IsNumberText(std::string_view s);
// For a date a: 2 when b is not a date, else -1, 0 or 1 as b's date is later, the same or earlier.
int CompareDates(std::string_view a, std::string_view b);
// Exchanges entries i and j; an index outside the list changes nothing.
void SwapLines(std::vector<std::string>& list, int i, int j);

// Rows become columns: output line j holds the j-th cells of the rows, tab-separated. Empty
// cells of the first row get no output line of their own.
void TransposeTable(std::vector<std::string>& list);
void ReverseLines(std::vector<std::string>& list);

// The three tools on a text of lines (CR LF between lines, no break after the last; split as
// SplitLines splits) with foreign characters at `foreign`: each foreign character moves with its
// line or cell, and the result's marks point at the same characters. The sort gives the order
// SortLines gives the same bytes (a foreign character compares by its bytes).
TMarkedText SortMarkedLines(std::string_view text, TForeignView foreign);
TMarkedText SortMarkedLines(std::string_view text, TForeignView foreign, TTextOrder order);
TMarkedText TransposeMarkedLines(std::string_view text, TForeignView foreign);
TMarkedText ReverseMarkedLines(std::string_view text, TForeignView foreign);

}  // namespace zem
