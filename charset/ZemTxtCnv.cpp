#include "ZemTxtCnv.h"

#include "ZemStrNum.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace zem {
namespace {

bool IsAnsiTable(std::string_view table) { return table == AnsiLetters; }

// Position k of each byte's first occurrence among the first `count` bytes of a table, or -1.
std::array<signed char, 256> PositionsIn(std::string_view table, std::size_t count) {
    std::array<signed char, 256> pos;
    pos.fill(-1);
    for (std::size_t k = std::min(count, table.size()); k-- > 0;)
        pos[static_cast<unsigned char>(table[k])] = static_cast<signed char>(k);
    return pos;
}

// The byte map between a table and AnsiLetters, or nothing when the table is AnsiLetters itself
// (the editor's case), so the common path does no per-line set-up.
class TableMap {
public:
    TableMap(std::string_view from, std::string_view to, bool identity) {
        if (!identity) map_.emplace(from, to);
    }
    unsigned char operator()(unsigned char b) const { return map_ ? (*map_)[b] : b; }
    bool Identity() const { return !map_; }

private:
    std::optional<TByteMap> map_;
};

TableMap ToAnsi(std::string_view table) { return {table, AnsiLetters, IsAnsiTable(table)}; }
TableMap FromAnsiMap(std::string_view table) { return {AnsiLetters, table, IsAnsiTable(table)}; }

constexpr std::string_view kEntities[8] = {"&Auml", "&auml", "&Ouml", "&ouml",
                                           "&Aring", "&aring", "&Uuml", "&uuml"};
constexpr std::size_t kEntityBuffer = 7;  // "&" plus six more; longer entities are given up

// UTF-8 forms of the Windows-1252 bytes; a byte not listed is written as itself.
struct Utf8Form {
    unsigned char len;
    char bytes[3];
};

constexpr std::array<Utf8Form, 256> MakeUtf8Forms() {
    std::array<Utf8Form, 256> forms{};
    for (int b = 0; b < 256; ++b) forms[b] = {1, {static_cast<char>(b), 0, 0}};
    forms[0x80] = {3, {'\xE2', '\x82', '\xAC'}};
    for (int b : {0xC4, 0xC5, 0xC8, 0xC9, 0xCA, 0xCB, 0xD1, 0xD6, 0xD8, 0xDC, 0xE4, 0xE5, 0xE8,
                  0xE9, 0xEA, 0xEB, 0xF1, 0xF6, 0xF8, 0xFC})
        forms[b] = {2, {'\xC3', static_cast<char>(b - 0x40), 0}};
    for (int b : {0xEC, 0xED, 0xEF}) forms[b] = {1, {'i', 0, 0}};
    return forms;
}
constexpr std::array<Utf8Form, 256> kUtf8Forms = MakeUtf8Forms();

// The Windows-1252 byte of a known two-byte sequence C3 xx, or 0.
constexpr std::array<unsigned char, 256> MakeAfterC3() {
    std::array<unsigned char, 256> after{};
    for (int b = 0; b < 256; ++b)
        if (kUtf8Forms[b].len == 2) after[static_cast<unsigned char>(kUtf8Forms[b].bytes[1])] = b;
    return after;
}
constexpr std::array<unsigned char, 256> kAfterC3 = MakeAfterC3();

// Length of the sequence a byte leads in the UTF-8 form, or 0 when it leads none.
int Utf8LeadLength(unsigned char b) {
    if (b >= 0xC3 && b <= 0xC7) return 2;
    return b == 0xE2 ? 3 : 0;
}

// The Windows-1252 byte of a complete known sequence, or -1.
int DecodeSequence(std::string_view seq) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(seq[i]); };
    if (seq.size() == 2) {
        if (at(0) == 0xC3 && kAfterC3[at(1)] != 0) return kAfterC3[at(1)];
        if (at(0) == 0xC4 && at(1) == 0xB1) return 'i';
    } else if (seq.size() == 3 && at(0) == 0xE2) {
        if (at(1) == 0x80 && at(2) == 0x95) return '-';
        if (at(1) == 0x80 && at(2) == 0x99) return '\'';
        if (at(1) == 0x82 && at(2) == 0xAC) return 0x80;
    }
    return -1;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

void DecodeEntity(std::string_view buffer, std::string_view table, std::string& out) {
    for (std::size_t k = 0; k < 8; ++k) {
        if (buffer == kEntities[k]) {
            out += table.size() > k ? table[k] : AnsiLetters[k];
            return;
        }
    }
    if (buffer.size() >= 2 && buffer[1] == '#') {
        const unsigned char value = static_cast<unsigned>(TextToInt(buffer.substr(2))) & 0xFFu;
        if (value != 0) {
            out += static_cast<char>(FromAnsiMap(table)(value));
            return;
        }
    }
    out += buffer;  // not ours, or a reference to 0: as written
    out += ';';
}

template <class Convert>
std::string Converted(Convert convert) {
    std::string out;
    convert(out);
    return out;
}

}  // namespace

TByteMap::TByteMap(std::string_view from, std::string_view to) {
    for (int b = 0; b < 256; ++b) map_[b] = static_cast<unsigned char>(b);
    const std::size_t n = std::min(from.size(), to.size());
    for (std::size_t k = n; k-- > 0;)  // backwards, so the first occurrence wins
        map_[static_cast<unsigned char>(from[k])] = static_cast<unsigned char>(to[k]);
    for (int b = 0; b < 0x80; ++b)
        if (map_[b] != b) asciiStays_ = false;
}

void TByteMap::Apply(std::string& line) const {
    unsigned char* p = reinterpret_cast<unsigned char*>(line.data());
    const std::size_t n = line.size();
    std::size_t i = 0;
    if (asciiStays_) {  // most text is ASCII: skip it eight bytes at a time
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ULL)
                for (std::size_t j = i; j < i + 8; ++j) p[j] = map_[p[j]];
            i += 8;
        }
    }
    for (; i < n; ++i) p[i] = map_[p[i]];
}

std::string MapChars(std::string_view from, std::string_view to, std::string_view line) {
    std::string out(line);
    TByteMap(from, to).Apply(out);
    return out;
}

std::string DosEncode(std::string_view table, std::string_view line) {
    return MapChars(table, DosLetters, line);
}

std::string DosDecode(std::string_view table, std::string_view line) {
    return MapChars(DosLetters, table, line);
}

std::string FromAnsi(std::string_view table, std::string_view line) {
    return MapChars(AnsiLetters, table, line);
}

void HtmlEncode(std::string_view table, std::string_view line, std::string& out) {
    static const std::array<signed char, 256> ansiPositions = PositionsIn(AnsiLetters, 8);
    const std::array<signed char, 256> positions =
        IsAnsiTable(table) ? ansiPositions : PositionsIn(table, 8);
    out.clear();
    out.reserve(line.size());
    std::size_t run = 0;  // start of the bytes copied as they are
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int k = positions[static_cast<unsigned char>(line[i])];
        if (k < 0) continue;
        out.append(line.data() + run, i - run);
        out += kEntities[k];
        out += ';';
        run = i + 1;
    }
    out.append(line.data() + run, line.size() - run);
}

std::string HtmlEncode(std::string_view table, std::string_view line) {
    return Converted([&](std::string& out) { HtmlEncode(table, line, out); });
}

void HtmlDecode(std::string_view table, std::string_view line, std::string& out) {
    out.clear();
    out.reserve(line.size());
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n) {
        const void* amp = std::memchr(line.data() + i, '&', n - i);
        const std::size_t start = amp ? static_cast<const char*>(amp) - line.data() : n;
        out.append(line.data() + i, start - i);
        if (start == n) break;
        // An entity is pending from `start`; its buffer is line[start, i).
        i = start + 1;
        bool pending = true;
        while (pending && i < n) {
            const char c = line[i];
            if (c == '&') break;  // emitted as written; a new entity starts here
            if (c == ';') {
                DecodeEntity(line.substr(start, i - start), table, out);
                pending = false;
            } else if (i + 1 - start == kEntityBuffer) {
                out.append(line.data() + start, kEntityBuffer);
                pending = false;
            }
            ++i;
        }
        if (pending) out.append(line.data() + start, i - start);
    }
}

std::string HtmlDecode(std::string_view table, std::string_view line) {
    return Converted([&](std::string& out) { HtmlDecode(table, line, out); });
}

std::string Utf8CharOf(unsigned char b) {
    const Utf8Form& form = kUtf8Forms[b];
    return std::string(form.bytes, form.len);
}

std::string AnsiOfUtf8(std::string_view seq) {
    const int b = DecodeSequence(seq);
    return b < 0 ? std::string(seq) : std::string(1, static_cast<char>(b));
}

void Utf8Encode(std::string_view table, std::string_view line, std::string& out) {
    const TableMap toAnsi = ToAnsi(table);
    out.clear();
    out.reserve(line.size() + line.size() / 8);
    std::size_t run = 0;  // start of the ASCII bytes copied as they are
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b < 0x80 && toAnsi.Identity()) continue;
        out.append(line.data() + run, i - run);
        const Utf8Form& form = kUtf8Forms[toAnsi(b)];
        out.append(form.bytes, form.len);
        run = i + 1;
    }
    out.append(line.data() + run, line.size() - run);
}

std::string Utf8Encode(std::string_view table, std::string_view line) {
    return Converted([&](std::string& out) { Utf8Encode(table, line, out); });
}

void Utf8Decode(std::string_view table, std::string_view line, std::string& out) {
    const TableMap fromAnsi = FromAnsiMap(table);
    out.clear();
    out.reserve(line.size());
    const std::size_t n = line.size();
    std::size_t run = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int len = Utf8LeadLength(static_cast<unsigned char>(line[i]));
        if (len == 0) continue;
        out.append(line.data() + run, i - run);
        run = i + 1;
        if (i + 1 == n) break;  // a lead byte ending the line is dropped
        const int b = DecodeSequence(line.substr(i, len));
        if (b < 0) {
            out += line[i];  // unknown or incomplete: the lead byte stays, scanning goes on after it
        } else {
            out += static_cast<char>(fromAnsi(static_cast<unsigned char>(b)));
            i += len - 1;
            run = i + 1;
        }
    }
    if (run < n) out.append(line.data() + run, n - run);
}

std::string Utf8Decode(std::string_view table, std::string_view line) {
    return Converted([&](std::string& out) { Utf8Decode(table, line, out); });
}

void EscapeEncode(std::string_view table, std::string_view line, std::string_view prefix,
                  std::string_view alsoEscaped, std::string& out) {
    // The Windows-1252 value written for each escaped byte, or -1.
    std::array<int, 256> value;
    value.fill(-1);
    for (char c : alsoEscaped) value[static_cast<unsigned char>(c)] = static_cast<unsigned char>(c);
    const std::size_t n = std::min(table.size(), AnsiLetters.size());
    for (std::size_t k = n; k-- > 0;)
        value[static_cast<unsigned char>(table[k])] = static_cast<unsigned char>(AnsiLetters[k]);

    out.clear();
    out.reserve(line.size() + line.size() / 8);
    std::size_t run = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int v = value[static_cast<unsigned char>(line[i])];
        if (v < 0) continue;
        out.append(line.data() + run, i - run);
        out += prefix;
        out += HexPad(v, 2);
        run = i + 1;
    }
    out.append(line.data() + run, line.size() - run);
}

std::string EscapeEncode(std::string_view table, std::string_view line, std::string_view prefix) {
    return Converted([&](std::string& out) { EscapeEncode(table, line, prefix, {}, out); });
}

void EscapeDecode(std::string_view table, std::string_view line, std::string_view prefix,
                  std::string& out) {
    const TableMap fromAnsi = FromAnsiMap(table);
    out.clear();
    out.reserve(line.size());
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t p = line.find(prefix, i);
        if (p == std::string_view::npos) break;
        out.append(line.data() + i, p - i);
        const std::size_t digits = p + prefix.size();
        if (digits + 2 <= n && IsHexDigit(line[digits]) && IsHexDigit(line[digits + 1])) {
            const int v = ParseHex4(line.substr(digits, 2));
            if (v != 0) {
                out += static_cast<char>(fromAnsi(static_cast<unsigned char>(v)));
                i = digits + 2;  // after the decoded byte: it never starts a new escape
                continue;
            }
        }
        out += line[p];  // not an escape (or value 0): stays as written
        i = p + 1;
    }
    if (i < n) out.append(line.data() + i, n - i);
}

std::string EscapeDecode(std::string_view table, std::string_view line, std::string_view prefix) {
    return Converted([&](std::string& out) { EscapeDecode(table, line, prefix, out); });
}

}  // namespace zem
