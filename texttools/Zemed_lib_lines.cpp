#include "Zemed_lib_lines.h"
#include "Zemed_lib_paragraphs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "BigBlock.h"
#include "ZemStrNum.h"

namespace zem {
namespace {

TShortDateFormat& DateFormat() {
    static TShortDateFormat format;
    return format;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days since 1.3.0000 of the proleptic Gregorian calendar.
int DayNumber(int y, int m, int d) {
    if (m <= 2) {
        --y;
        m += 12;
    }
    return 365 * y + y / 4 - y / 100 + y / 400 + (153 * (m - 3) + 2) / 5 + d - 1;
}

// The digits of one date part, 0 < length <= maxDigits; -1 otherwise.
int DatePart(std::string_view s, size_t maxDigits) {
    if (s.empty() || s.size() > maxDigits) {
        return -1;
    }
    int value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// The date test of the sort; the day number of the date in day.
bool DateOf(std::string_view s, int& day) {
    day = 0;
    if (s.size() < 6) {
        return false;
    }
    size_t p = s.find('.');
    if (p == std::string_view::npos) {
        p = s.find('-');
    }
    return p >= 1 && p <= 2 && s.find(' ') == std::string_view::npos && TextToDate(s, day);
}

int Sign(double d) { return (d > 0) - (d < 0); }

unsigned char Fold(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

// A byte's weight in a text order: bytes of equal weight compare equal, and 0 is the weight of
// the byte 0 alone (the heads below are padded with it).
using Weights = std::array<unsigned char, 256>;

Weights CaseFoldedWeights() {
    Weights w{};
    for (int c = 0; c < 256; ++c) w[c] = Fold(static_cast<unsigned char>(c));
    return w;
}

// The Finnish alphabet: A ... Z, then \xC5 (A with ring), \xC4 (A with diaeresis) and \xD6 (O
// with diaeresis); upper and lower case alike; e with acute counts as E, u with diaeresis as Y,
// the ash as A with diaeresis and o with stroke as O with diaeresis. Every other byte keeps its
// place among the rest, in code order.
Weights FinnishWeights() {
    std::array<int, 256> same;  // the byte whose weight a byte takes
    for (int c = 0; c < 256; ++c) same[c] = Fold(static_cast<unsigned char>(c));
    const std::pair<unsigned char, unsigned char> folds[] = {
        {0xE5, 0xC5}, {0xE4, 0xC4}, {0xF6, 0xD6}, {0xC9, 'E'}, {0xE9, 'E'}, {0xDC, 'Y'},
        {0xFC, 'Y'},  {0xC6, 0xC4}, {0xE6, 0xC4}, {0xD8, 0xD6}, {0xF8, 0xD6}};
    for (const auto& [from, to] : folds) same[from] = to;
    std::vector<int> order;  // the bytes with a weight of their own, in their order
    for (int c = 0; c <= 'Z'; ++c) order.push_back(c);
    for (int c : {0xC5, 0xC4, 0xD6}) order.push_back(c);
    for (int c = 'Z' + 1; c < 256; ++c)
        if (same[c] == c && c != 0xC5 && c != 0xC4 && c != 0xD6) order.push_back(c);
    Weights w{};
    for (size_t rank = 0; rank < order.size(); ++rank) w[static_cast<size_t>(order[rank])] = static_cast<unsigned char>(rank);
    for (int c = 0; c < 256; ++c) w[c] = w[static_cast<size_t>(same[c])];
    return w;
}

const Weights& WeightsOf(TTextOrder order) {
    static const Weights caseFolded = CaseFoldedWeights(), finnish = FinnishWeights();
    return order == TTextOrder::Finnish ? finnish : caseFolded;
}

// Everything the comparison needs of one line, worked out once before sorting, in 40 bytes so
// that the partitions move little memory. The first 24 bytes, with a-z folded, decide nearly all
// text comparisons without reading the line (16 left a quarter of a prose text's neighbours tied,
// each tie a cache miss on the line itself).
constexpr unsigned HeadBytes = 24;
enum : std::uint32_t { Blank = 1, Date = 2, Number = 4 };

struct SortRecord {
    std::uint64_t head[3];  // big-endian, zero-padded
    double value;           // TextToFloat of the line
    std::uint32_t index;    // the line's place in the list before sorting
    std::uint32_t info;     // Blank | Date | Number, min(size, HeadBytes + 1) << 3, day << 8

    bool Is(std::uint32_t kind) const { return (info & kind) != 0; }
    unsigned Size() const { return (info >> 3) & 31; }  // HeadBytes + 1 for any longer line
    std::uint32_t Day() const { return info >> 8; }      // dates up to 9999 fit in 24 bits
};

std::uint64_t BigEndian(const unsigned char* bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
        v = (v << 8) | bytes[i];
    }
    return v;
}

SortRecord Classify(std::string_view s, std::uint32_t index, const Weights& weights) {
    unsigned char head[HeadBytes] = {};
    std::memcpy(head, s.data(), std::min<size_t>(s.size(), HeadBytes));
    for (unsigned char& c : head) {
        c = weights[c];
    }
    SortRecord r{{BigEndian(head), BigEndian(head + 8), BigEndian(head + 16)}, 0, index, 0};
    r.info = static_cast<std::uint32_t>(std::min<size_t>(s.size(), HeadBytes + 1)) << 3;
    if (IsBlankLine(s)) {
        r.info |= Blank;
        return r;
    }
    int day;
    if (DateOf(s, day)) {
        r.info |= Date | static_cast<std::uint32_t>(day) << 8;
    }
    if (IsNumberText(s)) {
        r.info |= Number;
    }
    r.value = TextToFloat(s);
    return r;
}

// Eight bytes with a-z folded to A-Z, in an order that compares as the bytes do.
std::uint64_t FoldedWord(const char* p) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL, high = ones * 0x80;
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    const std::uint64_t seven = w & ~high;
    const std::uint64_t fromA = seven + ones * (0x80 - 'a');     // high bit: byte & 0x7F >= 'a'
    const std::uint64_t aboveZ = seven + ones * (0x80 - 'z' - 1);  // high bit: byte & 0x7F > 'z'
    const std::uint64_t lower = fromA & ~aboveZ & ~w & high;       // and the byte itself below 0x80
    return __builtin_bswap64(w ^ (lower >> 2));
}

// Folded byte order of two lines with equal heads that are both longer than the head.
[[gnu::noinline]] int CompareTails(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    size_t i = HeadBytes;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t wa = FoldedWord(a.data() + i);
        const std::uint64_t wb = FoldedWord(b.data() + i);
        if (wa != wb) {
            return wa < wb ? -1 : 1;
        }
    }
    for (; i < n; ++i) {
        const unsigned char ca = Fold(static_cast<unsigned char>(a[i]));
        const unsigned char cb = Fold(static_cast<unsigned char>(b[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

// CompareTails by byte weights.
[[gnu::noinline]] int CompareTailsBy(const Weights& weights, std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = HeadBytes; i < n; ++i) {
        const unsigned char ca = weights[static_cast<unsigned char>(a[i])];
        const unsigned char cb = weights[static_cast<unsigned char>(b[i])];
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

// Byte order by the weights of the text order; a text that begins a longer one comes first.
// tails(a, b) compares whole lines a and b (by index) when the heads cannot decide.
template <class Tails>
int CompareFolded(const SortRecord& a, const SortRecord& b, const Tails& tails) {
    if (a.head[0] != b.head[0]) {
        return a.head[0] < b.head[0] ? -1 : 1;
    }
    if (a.head[1] != b.head[1]) {
        return a.head[1] < b.head[1] ? -1 : 1;
    }
    if (a.head[2] != b.head[2]) {
        return a.head[2] < b.head[2] ? -1 : 1;
    }
    const unsigned as = a.Size();
    const unsigned bs = b.Size();
    if (as <= HeadBytes || bs <= HeadBytes) {  // the shorter line is the beginning of the other
        return (as > bs) - (as < bs);
    }
    return tails(a.index, b.index);
}

// CompareLines on records. Identical lines give 0 without a byte comparison: they have the
// same kind, day, value and folded text (the blank lines are told apart by their size).
template <class Tails>
int CompareRecords(const SortRecord& a, const SortRecord& b, const Tails& tails) {
    if (a.Is(Blank)) {  // blank lines go last
        return b.Is(Blank) && a.Size() == b.Size() ? 0 : 2;
    }
    if (b.Is(Blank)) {
        return -2;
    }
    if (a.Is(Date)) {
        return !b.Is(Date) ? 2 : b.Day() > a.Day() ? -1 : b.Day() < a.Day() ? 1 : 0;
    }
    if (a.Is(Number) || b.Is(Number)) {
        return Sign(a.value - b.value);
    }
    return CompareFolded(a, b, tails);
}

// One partition step of the quicksort around the pivot: the left scan stops at lines with
// cmp(x) <= 0, the right scan at lines with cmp(x) >= 0, and each pair of stops is swapped until
// the scans cross; cmp(x) is CompareRecords(pivot, x). While the part is long, the stops are
// found a block at a time without branching on each comparison, and the k-th stop of the left
// scan is swapped with the k-th stop of the right scan just as the plain scans would; the last
// short stretch is done by the plain scans. Throughout, the lines below i stop the right scan,
// those above j stop the left scan, and i ... j have not been moved.
template <class Compare>
void Partition(SortRecord* recs, int& i, int& j, Compare cmp) {
    constexpr int Block = 64;
    unsigned char left[Block], right[Block];  // offsets of the stops in the blocks
    int leftCount = 0, leftUsed = 0, rightCount = 0, rightUsed = 0;
    int leftBase = i, rightBase = j;  // first line of the left block, last of the right block
    int freeLo = i, freeHi = j;       // lines in neither block
    bool leftOpen = false, rightOpen = false;
    for (;;) {
        if (!leftOpen) {
            if (freeHi - freeLo + 1 < Block) {
                break;
            }
            leftBase = freeLo;
            freeLo += Block;
            leftCount = leftUsed = 0;
            for (int k = 0; k < Block; ++k) {
                left[leftCount] = static_cast<unsigned char>(k);
                leftCount += cmp(recs[leftBase + k]) <= 0;
            }
            leftOpen = true;
        }
        if (!rightOpen) {
            if (freeHi - freeLo + 1 < Block) {
                break;
            }
            rightBase = freeHi;
            freeHi -= Block;
            rightCount = rightUsed = 0;
            for (int k = 0; k < Block; ++k) {
                right[rightCount] = static_cast<unsigned char>(k);
                rightCount += cmp(recs[rightBase - k]) >= 0;
            }
            rightOpen = true;
        }
        const int n = std::min(leftCount - leftUsed, rightCount - rightUsed);
        for (int k = 0; k < n; ++k) {
            std::swap(recs[leftBase + left[leftUsed + k]], recs[rightBase - right[rightUsed + k]]);
        }
        leftUsed += n;
        rightUsed += n;
        if (n > 0) {
            i = leftBase + left[leftUsed - 1] + 1;
            j = rightBase - right[rightUsed - 1] - 1;
        }
        if (leftUsed == leftCount) {
            leftOpen = false;
            i = leftBase + Block;
        }
        if (rightUsed == rightCount) {
            rightOpen = false;
            j = rightBase - Block;
        }
    }
    do {
        while (cmp(recs[i]) > 0) {
            ++i;
        }
        while (cmp(recs[j]) < 0) {
            --j;
        }
        if (i <= j) {
            std::swap(recs[i], recs[j]);
            ++i;
            --j;
        }
    } while (i <= j);
}

// Partition with CompareRecords narrowed to the pivot's kind of line, written so that the
// compiler can choose between the results without jumps; the results are those of
// CompareRecords.
template <class Tails>
void PartitionAround(const SortRecord& p, SortRecord* recs, int& i, int& j, const Tails& tails) {
    if (p.Is(Blank)) {
        Partition(recs, i, j, [&p](const SortRecord& x) {
            return x.Is(Blank) && x.Size() == p.Size() ? 0 : 2;
        });
    } else if (p.Is(Date)) {
        Partition(recs, i, j, [day = p.Day()](const SortRecord& x) {
            const int byDay = (x.Day() < day) - (x.Day() > day);
            return x.Is(Blank) ? -2 : x.Is(Date) ? byDay : 2;
        });
    } else if (p.Is(Number)) {
        Partition(recs, i, j, [value = p.value](const SortRecord& x) {
            return x.Is(Blank) ? -2 : Sign(value - x.value);
        });
    } else {
        Partition(recs, i, j, [&p, &tails](const SortRecord& x) {
            const int high = (p.head[0] > x.head[0]) - (p.head[0] < x.head[0]);
            const int middle = (p.head[1] > x.head[1]) - (p.head[1] < x.head[1]);
            const int low = (p.head[2] > x.head[2]) - (p.head[2] < x.head[2]);
            int byText = high != 0 ? high : middle != 0 ? middle : low;
            if (byText == 0) {
                byText = CompareFolded(p, x, tails);
            }
            const int byValue = Sign(p.value - x.value);
            return x.Is(Blank) ? -2 : x.Is(Number) ? byValue : byText;
        });
    }
}

// The quicksort of SortLines on the records. The smaller part is sorted by recursion and the
// larger one in the loop, which keeps the stack shallow and the order unchanged.
template <class Tails>
void QuickSort(SortRecord* recs, int L, int R, const Tails& tails) {
    while (L < R) {
        const SortRecord pivot = recs[L + (R - L) / 2];
        int i = L;
        int j = R;
        PartitionAround(pivot, recs, i, j, tails);
        if (j - L < R - i) {
            if (L < j) {
                QuickSort(recs, L, j, tails);
            }
            L = i;
        } else {
            if (i < R) {
                QuickSort(recs, i, R, tails);
            }
            R = j;
        }
    }
}

// QuickSort with the two parts after the first partition step sorted side by side: they never
// touch each other's records, so the order is the one the plain quicksort gives.
template <class Tails>
void QuickSortSideBySide(SortRecord* recs, int L, int R, const Tails& tails) {
    constexpr int WorthAThread = 1 << 16;
    if (R - L < 2 * WorthAThread) {
        QuickSort(recs, L, R, tails);
        return;
    }
    const SortRecord pivot = recs[L + (R - L) / 2];
    int i = L;
    int j = R;
    PartitionAround(pivot, recs, i, j, tails);
    std::thread left;
    try {
        left = std::thread([&] { QuickSort(recs, L, j, tails); });
    } catch (const std::system_error&) {
        QuickSort(recs, L, j, tails);  // no thread to be had: one after the other
    }
    QuickSort(recs, i, R, tails);
    if (left.joinable()) {
        left.join();
    }
}

}  // namespace

void SetShortDateFormat(const TShortDateFormat& format) { DateFormat() = format; }
const TShortDateFormat& ShortDateFormat() { return DateFormat(); }

bool TextToDate(std::string_view s, int& dayNumber) {
    dayNumber = 0;
    const TShortDateFormat& f = DateFormat();
    const size_t sep1 = s.find(f.Separator);
    const size_t sep2 = sep1 == std::string_view::npos ? sep1 : s.find(f.Separator, sep1 + 1);
    if (sep2 == std::string_view::npos || s.find(f.Separator, sep2 + 1) != std::string_view::npos) {
        return false;
    }
    const std::string_view parts[3] = {s.substr(0, sep1), s.substr(sep1 + 1, sep2 - sep1 - 1),
                                       s.substr(sep2 + 1)};
    int yi = 2, mi = 1, di = 0;
    if (f.Order == TDateOrder::MonthDayYear) {
        mi = 0;
        di = 1;
    } else if (f.Order == TDateOrder::YearMonthDay) {
        yi = 0;
        di = 2;
    }
    const int d = DatePart(parts[di], 2);
    const int m = DatePart(parts[mi], 2);
    int y = DatePart(parts[yi], 4);
    const size_t yearDigits = parts[yi].size();
    if (d < 1 || m < 1 || m > 12 || (yearDigits != 2 && yearDigits != 4) || y < 0) {
        return false;
    }
    if (yearDigits == 2) {
        const int base = f.TwoDigitYearBase;
        y = base - ((base % 100) + 100) % 100 + y;
        if (y < base) {
            y += 100;
        }
    }
    if (y < 1 || d > DaysInMonth(y, m)) {
        return false;
    }
    dayNumber = DayNumber(y, m, d);
    return true;
}

bool IsBlankLine(std::string_view s) { return s.empty() || s == " "; }

bool IsDateText(std::string_view s) {
    int day;
    return DateOf(s, day);
}

bool IsNumberText(std::string_view s) {
    size_t i = 0;
    auto peek = [&]() -> char {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
            ++i;
        }
        return i < s.size() ? s[i] : '\0';
    };
    auto digits = [&] {
        int n = 0;
        for (char c = peek(); c >= '0' && c <= '9'; c = peek()) {
            ++i;
            ++n;
        }
        return n;
    };
    if (peek() == '+' || peek() == '-') {
        ++i;
    }
    int mantissa = digits();
    if (peek() == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) {
        return false;
    }
    if (peek() == 'e' || peek() == 'E') {
        ++i;
        if (peek() == '+' || peek() == '-') {
            ++i;
        }
        if (digits() == 0) {
            return false;
        }
    }
    return peek() == '\0' && i == s.size();
}

int CompareDates(std::string_view a, std::string_view b) {
    int da, db;
    if (!DateOf(b, db)) {
        return 2;
    }
    DateOf(a, da);
    return db > da ? -1 : db < da ? 1 : 0;
}

namespace {

// The tails comparison of a text order over lines textOf(index).
template <class TextOf>
auto TailsOf(TTextOrder order, const TextOf& textOf) {
    return [order, &textOf](std::uint32_t a, std::uint32_t b) {
        return order == TTextOrder::Finnish ? CompareTailsBy(WeightsOf(order), textOf(a), textOf(b))
                                            : CompareTails(textOf(a), textOf(b));
    };
}

}  // namespace

int CompareLines(std::string_view a, std::string_view b, TTextOrder order) {
    if (a == b) {
        return 0;
    }
    const std::string_view texts[2] = {a, b};
    const auto textOf = [&texts](std::uint32_t i) { return texts[i]; };
    const Weights& weights = WeightsOf(order);
    return CompareRecords(Classify(a, 0, weights), Classify(b, 1, weights), TailsOf(order, textOf));
}

void SwapLines(std::vector<std::string>& list, int i, int j) {
    const auto size = static_cast<int>(list.size());
    if (i >= 0 && j >= 0 && i < size && j < size) {  // anything else leaves the list as it is
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

namespace {

using SortRecords = std::vector<SortRecord, TBigAllocator<SortRecord>>;

// The records of `count` lines, textOf(i) giving line i, in the order of the sort.
template <class TextOf>
SortRecords SortedRecords(size_t count, const TextOf& textOf, TTextOrder order) {
    SortRecords recs;
    recs.reserve(count);
    const Weights& weights = WeightsOf(order);
    for (size_t i = 0; i < count; ++i) {
        recs.push_back(Classify(textOf(static_cast<std::uint32_t>(i)), static_cast<std::uint32_t>(i), weights));
    }
    QuickSortSideBySide(recs.data(), 0, static_cast<int>(count) - 1, TailsOf(order, textOf));
    return recs;
}

}  // namespace

void SortLines(std::vector<std::string>& list, int L, int R, TTextOrder order) {
    const int last = static_cast<int>(list.size()) - 1;
    L = L < 0 ? 0 : L;
    R = R < 0 || R > last ? last : R;
    if (L >= R) {
        return;
    }
    std::string* first = list.data() + L;
    const SortRecords recs = SortedRecords(static_cast<size_t>(R - L + 1),
                                           [first](std::uint32_t i) { return std::string_view(first[i]); }, order);
    // The strings move once, at the end; fetching a few lines ahead hides the scattered reads.
    std::vector<std::string> sorted;
    sorted.reserve(recs.size());
    for (size_t p = 0; p < recs.size(); ++p) {
        if (p + 8 < recs.size()) {
            __builtin_prefetch(&first[recs[p + 8].index]);
        }
        sorted.push_back(std::move(first[recs[p].index]));
    }
    std::move(sorted.begin(), sorted.end(), first);
}

void SortLineViews(std::span<std::string_view> lines, TTextOrder order) {
    if (lines.size() < 2) {
        return;
    }
    const SortRecords recs = SortedRecords(lines.size(), [&lines](std::uint32_t i) { return lines[i]; }, order);
    std::vector<std::string_view, TBigAllocator<std::string_view>> sorted;
    sorted.reserve(recs.size());
    for (const SortRecord& r : recs) {
        sorted.push_back(lines[r.index]);
    }
    std::copy(sorted.begin(), sorted.end(), lines.begin());
}

namespace {

// The transpose walk: row i becomes column i. table.Row(i) is row i of table.Rows();
// table.Cell(j, i, from, to, withTab) adds bytes [from, to) of row i, after a tab when withTab, to
// output line j, or to a new last line when there are no more than j lines yet;
// table.EndRow() adds the tab that ends a row's cell on the first output line.
template <class Table>
void TransposeRows(Table& table) {
    for (size_t i = 0; i < table.Rows(); ++i) {
        const std::string_view row = table.Row(i);
        size_t from = 0;
        for (size_t j = 0;; ++j) {
            const size_t tab = row.find('\t', from);
            const size_t to = tab == std::string_view::npos ? row.size() : tab;
            // a tab of a later row travels with the cell after it; the first row's tabs go
            const bool withTab = j > 0 && i > 0;
            if (withTab || to > from) {
                table.Cell(j, i, from, to, withTab);
            }
            if (tab == std::string_view::npos) {
                break;
            }
            from = tab + 1;
        }
        if (i + 1 < table.Rows() && table.Lines() > 0) {
            table.EndRow();
        }
    }
}

struct PlainTable {
    const std::vector<std::string>& rows;
    std::vector<std::string> out;
    size_t Rows() const { return rows.size(); }
    std::string_view Row(size_t i) const { return rows[i]; }
    size_t Lines() const { return out.size(); }
    void Cell(size_t j, size_t i, size_t from, size_t to, bool withTab) {
        std::string& line = j < out.size() ? out[j] : out.emplace_back();
        if (withTab) {
            line += '\t';
        }
        line.append(rows[i].data() + from, to - from);
    }
    void EndRow() { out[0] += '\t'; }
};

}  // namespace

void TransposeTable(std::vector<std::string>& list) {
    PlainTable table{list, {}};
    TransposeRows(table);
    list = std::move(table.out);
}

void ReverseLines(std::vector<std::string>& list) { std::reverse(list.begin(), list.end()); }

namespace {

// A line of a marked text: its bytes and the marks of its foreign characters, counted from
// `base` bytes before the line (the text's own offsets for a line that lies in the text).
struct MarkedLine {
    std::string_view bytes;
    TForeignView foreign;
    size_t base;
};

// A text split as SplitLines splits it (CR starts a line, LF is dropped), the lines kept as views
// of the text; only a line with a stray LF in it is copied without the LF.
class MarkedLines {
public:
    MarkedLines(std::string_view text, TForeignView foreign) {
        ForEachLineSpan(text, [&](size_t from, size_t end) {
            const std::string_view line = text.substr(from, end - from);
            const TForeignView marks = ForeignIn(foreign, from, end);
            if (line.find('\n') == std::string_view::npos) {
                lines_.push_back({line, marks, from});
            } else {
                lines_.push_back(WithoutLf(line, marks, from));
            }
        });
    }

    const std::vector<MarkedLine>& Lines() const { return lines_; }

private:
    MarkedLine WithoutLf(std::string_view line, TForeignView marks, size_t base) {
        TMarkedText& copy = stripped_.emplace_back();
        auto mark = marks.begin();
        for (size_t i = 0; i < line.size(); ++i) {
            if (mark != marks.end() && *mark - base == i) {
                copy.foreign.push_back(copy.bytes.size());
                ++mark;
            }
            if (line[i] != '\n') {
                copy.bytes += line[i];
            }
        }
        return {copy.bytes, copy.foreign, 0};
    }

    std::vector<MarkedLine> lines_;
    std::deque<TMarkedText> stripped_;  // a deque: the views of earlier copies stay valid
};

// Appends a line's bytes and marks to a marked text.
void AppendLine(TMarkedText& out, const MarkedLine& line) {
    AppendForeign(out.foreign, line.foreign, out.bytes.size() - line.base);
    out.bytes.append(line.bytes);
}

// The lines in the order lineAt(0), lineAt(1) ... with CR LF between them.
template <class LineAt>
TMarkedText JoinMarked(size_t count, size_t room, LineAt lineAt) {
    TMarkedText out;
    out.bytes.reserve(room);
    for (size_t k = 0; k < count; ++k) {
        if (k > 0) {
            out.bytes += "\r\n";
        }
        AppendLine(out, lineAt(k));
    }
    return out;
}

// The transpose's table on marked lines: cells carry their marks.
struct MarkedTable {
    const std::vector<MarkedLine>& rows;
    std::vector<TMarkedText> out;
    size_t Rows() const { return rows.size(); }
    std::string_view Row(size_t i) const { return rows[i].bytes; }
    size_t Lines() const { return out.size(); }
    void Cell(size_t j, size_t i, size_t from, size_t to, bool withTab) {
        TMarkedText& line = j < out.size() ? out[j] : out.emplace_back();
        if (withTab) {
            line.bytes += '\t';
        }
        const MarkedLine& row = rows[i];
        AppendLine(line, {row.bytes.substr(from, to - from),
                          ForeignIn(row.foreign, row.base + from, row.base + to), row.base + from});
    }
    void EndRow() { out[0].bytes += '\t'; }
};

}  // namespace

TMarkedText SortMarkedLines(std::string_view text, TForeignView foreign) {
    return SortMarkedLines(text, foreign, TTextOrder::CaseFolded);
}

TMarkedText SortMarkedLines(std::string_view text, TForeignView foreign, TTextOrder order) {
    const MarkedLines split(text, foreign);
    const std::vector<MarkedLine>& lines = split.Lines();
    if (lines.size() < 2) {
        return JoinMarked(lines.size(), text.size(), [&](size_t k) { return lines[k]; });
    }
    // The same sort as SortLineViews: the records' order is the order of the lines.
    const SortRecords recs = SortedRecords(lines.size(), [&lines](std::uint32_t i) { return lines[i].bytes; }, order);
    return JoinMarked(lines.size(), text.size(), [&](size_t k) { return lines[recs[k].index]; });
}

TMarkedText TransposeMarkedLines(std::string_view text, TForeignView foreign) {
    const MarkedLines split(text, foreign);
    MarkedTable table{split.Lines(), {}};
    TransposeRows(table);
    return JoinMarked(table.out.size(), text.size(), [&](size_t k) {
        return MarkedLine{table.out[k].bytes, table.out[k].foreign, 0};
    });
}

TMarkedText ReverseMarkedLines(std::string_view text, TForeignView foreign) {
    const MarkedLines split(text, foreign);
    const std::vector<MarkedLine>& lines = split.Lines();
    return JoinMarked(lines.size(), text.size(), [&](size_t k) { return lines[lines.size() - 1 - k]; });
}

}  // namespace zem
