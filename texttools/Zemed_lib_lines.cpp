#include "Zemed_lib_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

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
    size_t p = s.find('.');
    if (p == std::string_view::npos) {
        p = s.find('-');
    }
    day = 0;
    return s.size() >= 6 && s.find(' ') == std::string_view::npos && p != std::string_view::npos &&
           p >= 1 && p <= 2 && TextToDate(s, day);
}

int Sign(double d) { return (d > 0) - (d < 0); }

char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Everything the comparison needs of one line, worked out once before sorting. The first
// sixteen bytes are kept as numbers, raw and folded, so that most comparisons never read the
// line itself.
constexpr size_t HeadBytes = 16;

struct alignas(64) SortKey {
    const char* data = nullptr;
    std::uint32_t size = 0;
    std::uint32_t index = 0;         // the line's place in the list before sorting
    std::uint64_t raw[2] = {0, 0};   // big-endian, zero-padded
    std::uint64_t fold[2] = {0, 0};  // the same with a-z folded to A-Z
    double value = 0;                // TextToFloat of the line
    int day = 0;
    bool blank = false;
    bool date = false;
    bool number = false;
};

std::uint64_t BigEndian(const unsigned char* bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) {
        v = (v << 8) | bytes[i];
    }
    return v;
}

SortKey Classify(std::string_view s) {
    SortKey k;
    k.data = s.data();
    k.size = static_cast<std::uint32_t>(s.size());
    unsigned char raw[HeadBytes] = {};
    std::memcpy(raw, s.data(), std::min(s.size(), HeadBytes));
    unsigned char fold[HeadBytes];
    for (size_t i = 0; i < HeadBytes; ++i) {
        fold[i] = raw[i] >= 'a' && raw[i] <= 'z' ? static_cast<unsigned char>(raw[i] - 32) : raw[i];
    }
    for (size_t h = 0; h < 2; ++h) {
        k.raw[h] = BigEndian(raw + 8 * h);
        k.fold[h] = BigEndian(fold + 8 * h);
    }
    k.blank = IsBlankLine(s);
    if (!k.blank) {
        k.date = DateOf(s, k.day);
        k.number = IsNumberText(s);
        k.value = TextToFloat(s);
    }
    return k;
}

[[gnu::always_inline]] inline bool SameText(const SortKey& a, const SortKey& b) {
    const size_t n = a.size;
    return n == b.size && a.raw[0] == b.raw[0] && a.raw[1] == b.raw[1] &&
           (n <= HeadBytes || std::memcmp(a.data + HeadBytes, b.data + HeadBytes, n - HeadBytes) == 0);
}

// Byte order after folding a-z; a text that begins a longer one comes first.
int CompareFolded(const SortKey& a, const SortKey& b) {
    for (int h = 0; h < 2; ++h) {
        if (a.fold[h] != b.fold[h]) {
            return a.fold[h] < b.fold[h] ? -1 : 1;
        }
    }
    const size_t n = std::min(a.size, b.size);
    for (size_t i = HeadBytes; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(Fold(a.data[i]));
        const auto cb = static_cast<unsigned char>(Fold(b.data[i]));
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
}

int CompareKeys(const SortKey& a, const SortKey& b) {
    if (SameText(a, b)) {
        return 0;
    }
    int r;
    if (a.blank) {
        r = -2;
    } else if (b.blank) {
        r = 2;
    } else if (a.date) {
        r = !b.date ? 2 : b.day > a.day ? -1 : b.day < a.day ? 1 : 0;
    } else if (a.number || b.number) {
        r = Sign(a.value - b.value);
    } else {
        r = CompareFolded(a, b);
    }
    return a.blank || b.blank ? -r : r;  // blank lines go last
}

// One partition step of the quicksort around pivot; cmp(x) is CompareKeys(pivot, x).
template <class Compare>
void Partition(std::vector<SortKey>& keys, int& i, int& j, Compare cmp) {
    do {
        while (cmp(keys[i]) > 0) {
            ++i;
        }
        while (cmp(keys[j]) < 0) {
            --j;
        }
        if (i <= j) {
            std::swap(keys[i], keys[j]);
            ++i;
            --j;
        }
    } while (i <= j);
}

// Partition with CompareKeys narrowed to the pivot's kind of line, which leaves fewer
// branches in the inner loops; the results are those of CompareKeys.
void PartitionAround(const SortKey& p, std::vector<SortKey>& keys, int& i, int& j) {
    if (p.blank) {
        Partition(keys, i, j, [&p](const SortKey& x) { return SameText(p, x) ? 0 : 2; });
    } else if (p.date) {
        Partition(keys, i, j, [&p](const SortKey& x) {
            const int r = x.date ? (x.day > p.day ? -1 : x.day < p.day ? 1 : 0) : 2;
            return SameText(p, x) ? 0 : x.blank ? -2 : r;
        });
    } else if (p.number) {
        Partition(keys, i, j, [&p](const SortKey& x) {
            const int r = Sign(p.value - x.value);
            return SameText(p, x) ? 0 : x.blank ? -2 : r;
        });
    } else {
        Partition(keys, i, j, [&p](const SortKey& x) {
            if (SameText(p, x)) {
                return 0;
            }
            return x.blank ? -2 : x.number ? Sign(p.value - x.value) : CompareFolded(p, x);
        });
    }
}

// The quicksort of SortLines on the keys. The smaller part is sorted by recursion and the
// larger one in the loop, which keeps the stack shallow and the order unchanged.
void QuickSort(std::vector<SortKey>& keys, int L, int R) {
    while (L < R) {
        const SortKey pivot = keys[L + (R - L) / 2];
        int i = L;
        int j = R;
        PartitionAround(pivot, keys, i, j);
        if (j - L < R - i) {
            if (L < j) {
                QuickSort(keys, L, j);
            }
            L = i;
        } else {
            if (i < R) {
                QuickSort(keys, i, R);
            }
            R = j;
        }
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

int CompareLines(std::string_view a, std::string_view b) {
    return CompareKeys(Classify(a), Classify(b));
}

void SwapLines(std::vector<std::string>& list, int i, int j) {
    const auto size = static_cast<int>(list.size());
    if (i >= 0 && j >= 0 && i < size && j < size) {  // anything else leaves the list as it is
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

void SortLines(std::vector<std::string>& list, int L, int R) {
    const int last = static_cast<int>(list.size()) - 1;
    L = L < 0 ? 0 : L;
    R = R < 0 || R > last ? last : R;
    if (L >= R) {
        return;
    }
    std::vector<SortKey> keys(static_cast<size_t>(R - L + 1));
    for (int i = L; i <= R; ++i) {
        SortKey& k = keys[static_cast<size_t>(i - L)];
        k = Classify(list[static_cast<size_t>(i)]);
        k.index = static_cast<std::uint32_t>(i);
    }
    QuickSort(keys, 0, R - L);
    // The strings move once, at the end; fetching a few lines ahead hides the scattered reads.
    std::vector<std::string> sorted(keys.size());
    for (size_t p = 0; p < keys.size(); ++p) {
        if (p + 8 < keys.size()) {
            __builtin_prefetch(&list[keys[p + 8].index]);
        }
        sorted[p] = std::move(list[keys[p].index]);
    }
    std::move(sorted.begin(), sorted.end(), list.begin() + L);
}

void TransposeTable(std::vector<std::string>& list) {
    std::vector<std::string> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string_view row = list[i];
        size_t from = 0;
        for (size_t j = 0;; ++j) {
            const size_t tab = row.find('\t', from);
            const std::string_view cell =
                row.substr(from, tab == std::string_view::npos ? tab : tab - from);
            // a tab of a later row travels with the cell after it; the first row's tabs go
            const bool withTab = j > 0 && i > 0;
            if (withTab || !cell.empty()) {
                std::string& line = j < out.size() ? out[j] : out.emplace_back();
                if (withTab) {
                    line += '\t';
                }
                line += cell;
            }
            if (tab == std::string_view::npos) {
                break;
            }
            from = tab + 1;
        }
        if (i + 1 < list.size() && !out.empty()) {
            out[0] += '\t';
        }
    }
    list = std::move(out);
}

void ReverseLines(std::vector<std::string>& list) { std::reverse(list.begin(), list.end()); }

}  // namespace zem
