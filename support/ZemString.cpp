/*
 * Implements byte-string text functions and a linked line list. Case changes go through 256-entry
 * maps built once from LetterTable; the variants that take foreign marks cut the text into plain
 * stretches and map those alone, so lengths and marks stay valid. Substring functions turn their
 * arguments into a 1-based start and a count and leave the range checks to Clamped. The list keeps
 * its cursor, its ends and its two counters in step in every method that changes them.
 */
#include "ZemString.h"

#include <algorithm>
#include <array>

namespace zem {
namespace {

using Ll = long long;  // position arithmetic on int arguments must not overflow

// Lookup tables indexed by the unsigned byte. A byte that has no other case maps to itself, so
// MapBytes can run over any text.
struct CaseMaps {
    std::array<unsigned char, 256> pos{};  // 1-based position in LetterTable, 0 when absent
    std::array<char, 256> upper{}, lower{};
};

// The maps of the first `letters` letters of each half of LetterTable.
CaseMaps MakeMaps(int letters) {
    CaseMaps m;
    for (int b = 0; b < 256; ++b) {
        m.upper[b] = m.lower[b] = static_cast<char>(b);
    }
    for (int k = 0; k < static_cast<int>(LetterTable.size()); ++k) {
        const auto b = static_cast<unsigned char>(LetterTable[k]);
        // k % LetterHalf is the letter's number within its half, so a smaller `letters` leaves out
        // the same letters from both halves. The stored position still counts from the start of
        // the whole table.
        if (m.pos[b] == 0 && k % LetterHalf < letters) {
            m.pos[b] = static_cast<unsigned char>(k + 1);
        }
    }
    for (int k = 0; k < letters; ++k) {
        const auto up = static_cast<unsigned char>(LetterTable[k]);
        const auto low = static_cast<unsigned char>(LetterTable[k + LetterHalf]);
        m.upper[low] = static_cast<char>(up);
        m.lower[up] = static_cast<char>(low);
    }
    return m;
}

const CaseMaps& Maps() {
    // Built on the first call and shared after that; initialisation of a local static runs once
    // even with several threads.
    static const CaseMaps maps = MakeMaps(LetterHalf);
    return maps;
}

// Without the DOS rows, the last eight letters of each half.
const CaseMaps& Windows1252Maps() {
    // 42 - 8 = 34 letters stay: A-Z and the eight Windows-1252 ones.
    static const CaseMaps maps = MakeMaps(LetterHalf - 8);
    return maps;
}

const CaseMaps& MapsOf(TCaseLetters letters) { return letters == TCaseLetters::All ? Maps() : Windows1252Maps(); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void MapBytes(char* p, char* end, const std::array<char, 256>& map) {
    for (; p != end; ++p) {
        *p = map[static_cast<unsigned char>(*p)];
    }
}

// Sentence case over [p, end): a sentence's first letter upper case, every other letter lower
// case; a "." starts the next sentence. sentenceStart carries on from stretch to stretch.
void SentenceCase(char* p, char* end, bool& sentenceStart, const CaseMaps& maps) {
    bool start = sentenceStart;  // a local: the bytes written could alias the caller's flag
    for (; p != end; ++p) {
        char& c = *p;
        const auto b = static_cast<unsigned char>(c);
        if (start) {
            // Blanks, digits and signs leave the flag set, so the capital waits for the next
            // letter: "ab. cd EF" becomes "Ab. Cd ef".
            if (maps.pos[b] > 0) {
                start = false;
            }
            c = maps.upper[b];
        } else {
            c = maps.lower[b];
        }
        if (c == '.') {
            start = true;
        }
    }
    sentenceStart = start;
}

// Calls plain(from, to) for each stretch of Windows-1252 bytes of s and foreign(at) for each
// foreign character between them, in order. A mark past the end or inside the character before
// it is passed over; a character cut by the end ends there.
template <class Plain, class Foreign>
void ForEachStretch(std::string_view s, TForeignView foreign, Plain&& plain, Foreign&& onForeign) {
    size_t from = 0;
    for (size_t at : foreign) {
        // `from` is the end of the last foreign character, so marks have to come in rising order;
        // one that lies below it is skipped.
        if (at < from || at >= s.size()) {
            continue;
        }
        plain(from, at);
        onForeign(at);
        from = std::min(s.size(), at + ForeignLength(static_cast<unsigned char>(s[at])));
    }
    // The rest after the last foreign character, or the whole text when there are no marks. The
    // stretch may be empty.
    plain(from, s.size());
}

// The substring rule on 1-based positions: start < 1 counts as 1, past the end or a negative
// count gives "", a count running past the end is cut.
std::string Clamped(std::string_view s, Ll start, Ll count) {
    // Raising start to 1 does not shorten count: start -5 with count 2 on "abc" gives "ab". The
    // cut to the length comes last, when start is known to lie inside the text.
    const Ll len = static_cast<Ll>(s.size());
    if (start < 1) {
        start = 1;
    }
    if (start > len || count <= 0) {
        return {};
    }
    if (count > len - start + 1) {
        count = len - start + 1;
    }
    return std::string(s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count)));
}

bool MatchesAt(std::string_view s, size_t at, std::string_view p, bool caseSensitive) {
    // Near the end the part comes out shorter than p, and then both comparisons fail on the size.
    // `at` must not exceed s.size(), or substr throws; FindNth keeps to that.
    const std::string_view part = s.substr(at, p.size());
    return caseSensitive ? part == p : SameTextFi(part, p);
}

}  // namespace

// The cast matters where char is signed: a byte from 0x80 up would otherwise be a negative index.
int LetterPos(char c) { return Maps().pos[static_cast<unsigned char>(c)]; }
char UpperChar(char c) { return Maps().upper[static_cast<unsigned char>(c)]; }
char LowerChar(char c) { return Maps().lower[static_cast<unsigned char>(c)]; }

std::string UpperStr(std::string_view s) {
    std::string r(s);
    UpperInPlace(r);
    return r;
}

void UpperInPlace(std::string& s) { MapBytes(s.data(), s.data() + s.size(), Maps().upper); }

std::string LowerStr(std::string_view s) {
    std::string r(s);
    MapBytes(r.data(), r.data() + r.size(), Maps().lower);
    return r;
}

std::string SentenceStr(std::string_view s) {
    std::string r(s);
    bool sentenceStart = true;
    SentenceCase(r.data(), r.data() + r.size(), sentenceStart, Maps());
    return r;
}

std::string UpperStr(std::string_view s, TForeignView foreign) { return UpperStr(s, foreign, TCaseLetters::All); }
std::string LowerStr(std::string_view s, TForeignView foreign) { return LowerStr(s, foreign, TCaseLetters::All); }
std::string SentenceStr(std::string_view s, TForeignView foreign) {
    return SentenceStr(s, foreign, TCaseLetters::All);
}

std::string UpperStr(std::string_view s, TForeignView foreign, TCaseLetters letters) {
    std::string r(s);
    const std::array<char, 256>& upper = MapsOf(letters).upper;
    // The stretches are read from r while r is being written. That works because the mapping
    // leaves the foreign bytes alone and does not change the size, so each lead byte still gives
    // its length.
    ForEachStretch(r, foreign, [&](size_t from, size_t to) { MapBytes(r.data() + from, r.data() + to, upper); },
                   [](size_t) {});
    return r;
}

std::string LowerStr(std::string_view s, TForeignView foreign, TCaseLetters letters) {
    std::string r(s);
    const std::array<char, 256>& lower = MapsOf(letters).lower;
    ForEachStretch(r, foreign, [&](size_t from, size_t to) { MapBytes(r.data() + from, r.data() + to, lower); },
                   [](size_t) {});
    return r;
}

std::string SentenceStr(std::string_view s, TForeignView foreign, TCaseLetters letters) {
    std::string r(s);
    bool sentenceStart = true;
    const CaseMaps& maps = MapsOf(letters);
    ForEachStretch(
        r, foreign, [&](size_t from, size_t to) { SentenceCase(r.data() + from, r.data() + to, sentenceStart, maps); },
        [&](size_t at) { sentenceStart = sentenceStart && !IsForeignLetter(ForeignCode(std::string_view(r).substr(at))); });
    return r;
}

bool SameTextFi(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The bytes are compared after mapping, so the Windows-1252 and the DOS byte of the same
        // letter stay different: 0xE5 maps to 0xC5, but 0x86 to 0x8F.
        if (UpperChar(a[i]) != UpperChar(b[i])) {
            return false;
        }
    }
    return true;
}

std::string FillStr(char c, int n) { return n > 0 ? std::string(static_cast<size_t>(n), c) : std::string(); }

std::string SpaceStr(int n) { return FillStr(' ', n); }

std::string PadStr(std::string_view s, char c, int w) {
    const Ll len = static_cast<Ll>(s.size());
    // With fill ".", "abc" becomes "abc.." for w = 5, "ab" for w = 2 and "..abc" for w = -5.
    if (w >= 0) {
        std::string r(s.substr(0, static_cast<size_t>(w)));
        r.append(static_cast<size_t>(w - static_cast<Ll>(r.size())), c);
        return r;
    }
    const Ll fill = -static_cast<Ll>(w) - len;
    std::string r(fill > 0 ? static_cast<size_t>(fill) : 0, c);
    r += s;
    return r;
}

std::string_view TrimBlanksLeftView(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) {
        ++i;
    }
    return s.substr(i);
}

std::string TrimBlanksLeft(std::string_view s) { return std::string(TrimBlanksLeftView(s)); }

// Drops spaces and tabs everywhere in the text, between words too.
std::string StripBlanks(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        if (!IsBlank(c)) {
            r += c;
        }
    }
    return r;
}

int NextTabColumn(int column, int width) {
    if (width <= 0) {
        return column + 1;  // a tab always moves on, so callers filling up to it terminate
    }
    // The second modulo keeps the remainder in 0..width-1 even for a column below 1. With width 8,
    // columns 1 to 8 go to 9, and column 9 goes to 17.
    const int rem = ((column - 1) % width + width) % width;
    return column + width - rem;
}

std::string SubStr(std::string_view s, int from, int count) {
    const Ll len = static_cast<Ll>(s.size());
    Ll f = from;
    Ll n = count;
    if (f == 0) {
        f = 1;
    } else if (f < 0) {
        // On "abcdef", from -3 becomes 6 - 3 + 1 = 4, the "d".
        f = len + f + 1;
    }
    if (n == 0) {
        n = len;
    } else if (n < 0) {
        // Uses the start resolved above, so the order of the two steps matters. On "abcdef", from
        // 2 with count -1 gives 6 - 2 - 1 + 1 = 4 bytes, "bcde".
        n = len - f + n + 1;
    }
    return Clamped(s, f, n);
}

// The full length as count is enough from any start; Clamped cuts what runs past the end.
std::string TailStr(std::string_view s, int from) { return Clamped(s, from, static_cast<Ll>(s.size())); }

// Matches do not overlap here, unlike in FindNth: "aa" occurs twice in "aaaa". An empty p gives
// the length of s.
int CountOf(std::string_view p, std::string_view s) {
    if (p.empty()) {
        return static_cast<int>(s.size());
    }
    int count = 0;
    for (size_t at = s.find(p); at != std::string_view::npos; at = s.find(p, at + p.size())) {
        ++count;
    }
    return count;
}

bool FindNth(std::string_view p, std::string_view s, bool caseSensitive, int start, int n,
             int& position) {
    position = 0;
    const Ll last = static_cast<Ll>(s.size()) - static_cast<Ll>(p.size()) + 1;  // last candidate
    const Ll first = start < 1 ? 1 : start;
    const Ll wanted = n == 0 ? 1 : (n < 0 ? -static_cast<Ll>(n) : n);
    Ll found = 0;
    // A p longer than the rest of the text makes last smaller than first, and the loop does not
    // run. `start` is the lower limit in both directions. For "aa" in "aaaa" last is 3, so n = 2
    // finds position 2 and n = -1 finds position 3.
    for (Ll k = 0; k <= last - first; ++k) {
        const Ll i = n > 0 || n == 0 ? first + k : last - k;
        if (MatchesAt(s, static_cast<size_t>(i - 1), p, caseSensitive) && ++found == wanted) {
            position = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

std::string ReplaceAllStr(std::string_view s, std::string_view p, std::string_view r) {
    if (p.empty()) {
        return std::string(s);
    }
    std::string out;
    out.reserve(s.size());
    size_t from = 0;
    for (size_t at = s.find(p); at != std::string_view::npos; at = s.find(p, from)) {
        out.append(s.substr(from, at - from));
        out.append(r);
        // The search goes on behind the match in s, so inserted text is not searched again:
        // replacing "aa" by "a" in "aaa" gives "aa".
        from = at + p.size();
    }
    out.append(s.substr(from));
    return out;
}

std::string FieldStr(std::string_view s, char d, int n) {
    // 1-based positions as in the walk this follows: field f starts at a, e marks its end.
    const Ll len = static_cast<Ll>(s.size());
    Ll f = 1, a = 1, e = 0;
    bool inQuotes = false;
    std::string r;
    auto bytes = [&](Ll from, Ll to) {
        if (to >= from) {
            r.append(s.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1)));
        }
    };
    // One pass over s that collects bytes for field n alone. In a;"b;c";d with n = 2 the field
    // starts at 3, the opening quote moves a to 4, and the closing quote at 7 adds bytes 4 to 6,
    // "b;c". The ";" at 8 then ends the walk with nothing left to add.
    for (Ll i = 1; i <= len && f <= n; ++i) {
        const char c = s[static_cast<size_t>(i - 1)];
        e = i;
        if (inQuotes && c == '"') {
            if (f == n) {
                bytes(a, i - 1);
            }
            a = i + 1;
            inQuotes = false;
            // With a = i + 1 and e = i - 1 the final bytes(a, e) adds nothing when the text ends
            // at this quote.
            e = i - 1;
        } else if (!inQuotes && i == a && c == '"') {
            if (i > 1 && s[static_cast<size_t>(i - 2)] == '"' && f == n) {
                r += '"';  // a doubled quote inside a quoted value stands for one quote
            }
            inQuotes = true;
            a = i + 1;
        } else if (!inQuotes && c == d) {
            const Ll delimAt = i;
            // A run of spaces counts as one separator. The 0-based index i is the character after
            // the 1-based position i.
            if (d == ' ') {
                while (i < len && s[static_cast<size_t>(i)] == ' ') {
                    ++i;
                }
            }
            ++f;
            if (f > n) {
                // The end is taken before the separator itself, not after the run of spaces that i
                // has skipped.
                e = delimAt - 1;
                break;
            }
            a = i + 1;
        }
    }
    // The text has fewer than n fields. An unclosed quote is no such case: the rest of the text is
    // then the field.
    if (f < n) {
        return {};
    }
    bytes(a, e);
    return r;
}

void TLista::Init() { Clear(); }

// Frees each row after reading its successor and resets the pointers, so a second call, as after
// Done and then the destructor, finds an empty list.
void TLista::Clear() {
    for (TListaRivi* row = First; row != nullptr;) {
        TListaRivi* next = row->NextRow;
        delete row;
        row = next;
    }
    Current = First = Last = nullptr;
    Index = Count = 0;
}

// Adds after Last wherever the cursor stands, and moves the cursor to the new row; InsertBefore is
// the method that works at the cursor.
void TLista::Append(std::string_view text) {
    auto* row = new TListaRivi{std::string(text), Last, nullptr};
    if (Last != nullptr) {
        Last->NextRow = row;
    } else {
        First = row;
    }
    Last = row;
    Current = row;
    ++Count;
    Index = Count;
}

void TLista::InsertBefore(std::string_view text) {
    if (Current == nullptr) {
        Append(text);  // on an empty list this also makes the row First and Last with Index 1
        return;
    }
    auto* row = new TListaRivi{std::string(text), Current->PrevRow, Current};
    if (Current->PrevRow != nullptr) {
        Current->PrevRow->NextRow = row;
    } else {
        First = row;
    }
    Current->PrevRow = row;
    Current = row;
    // Index stays as it is: the new row takes the place of the old cursor row, which moves one
    // further.
    ++Count;
}

// From before the first row a call goes to the first row, whatever n is. Otherwise it stops at the
// last row when n is too large and returns nullptr, but the cursor has moved: in three rows, Index
// 2 and n = 5 end at Index 3.
TListaRivi* TLista::MoveForward(int n) {
    if (Current == nullptr) {
        Current = First;
        Index = First != nullptr ? 1 : 0;
        return Current;
    }
    int steps = 0;
    while (steps < n && Current->NextRow != nullptr) {
        Current = Current->NextRow;
        ++Index;
        ++steps;
    }
    return steps >= n ? Current : nullptr;
}

// Mirror of MoveForward: an unset cursor goes to the last row, and a walk that is too long stops
// on the first row and returns nullptr.
TListaRivi* TLista::MoveBack(int n) {
    if (Current == nullptr) {
        Current = Last;
        Index = Count;
        return Current;
    }
    int steps = 0;
    while (steps < n && Current->PrevRow != nullptr) {
        Current = Current->PrevRow;
        --Index;
        ++steps;
    }
    return steps >= n ? Current : nullptr;
}

}  // namespace zem
