#include "ZemTxtCnv.h"
#include "ZemTxtCnv_result.h"

#include "ZemStrNum.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace zem {
namespace {

bool IsAnsiTable(std::string_view table) { return table == AnsiLetters; }

// The byte map between a table and AnsiLetters, or nothing when the table is AnsiLetters itself
// (the editor's case), so the common path does no per-line set-up.
class TableMap {
public:
    TableMap(std::string_view from, std::string_view to, bool identity) {
        if (!identity) map_.emplace(from, to);
    }
    unsigned char operator()(unsigned char b) const { return map_ ? (*map_)[b] : b; }

private:
    std::optional<TByteMap> map_;
};

TableMap FromAnsiMap(std::string_view table) { return {AnsiLetters, table, IsAnsiTable(table)}; }

constexpr std::string_view kEntities[8] = {"&Auml", "&auml", "&Ouml", "&ouml",
                                           "&Aring", "&aring", "&Uuml", "&uuml"};
constexpr std::size_t kEntityBuffer = 7;  // "&" plus six more; longer entities are given up

// Decoders copy the plain text between the bytes they must look at eight bytes at a time.
// A stop test takes eight bytes as one little-endian word and sets the high bit of every byte
// that stops the copy (at least of the first such byte: a flag above it may be false).
static_assert(std::endian::native == std::endian::little);
constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighBits = 0x8080808080808080ULL;

auto BytesEqualTo(char stop) {
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(stop);
    return [pattern](std::uint64_t w) {
        const std::uint64_t x = w ^ pattern;
        return (x - kOnes) & ~x & kHighBits;
    };
}

// Copies src[0, n) to d up to the first byte the stop test marks; returns the number of bytes
// copied (n when none stops). d needs eight bytes of room beyond what it receives.
template <class Stop>
std::size_t CopyRun(const char* src, std::size_t n, char* d, Stop stop) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, src + i, 8);
        std::memcpy(d + i, &w, 8);
        if (const std::uint64_t marks = stop(w)) return i + std::countr_zero(marks) / 8;
    }
    for (; i < n; ++i) {
        if (stop(static_cast<unsigned char>(src[i])) & 0x80) break;
        d[i] = src[i];
    }
    return i;
}

// The value of each hex digit; 16 for any other byte.
struct HexValues {
    unsigned char of[256];
    constexpr HexValues() : of() {
        for (int b = 0; b < 256; ++b) of[b] = 16;
        for (int d = 0; d < 10; ++d) of['0' + d] = static_cast<unsigned char>(d);
        for (int d = 0; d < 6; ++d) of['A' + d] = of['a' + d] = static_cast<unsigned char>(10 + d);
    }
    unsigned operator()(char c) const { return of[static_cast<unsigned char>(c)]; }
};
constexpr HexValues kHexValue;

// The character an entity buffer ("&" and what follows, without ";") stands for, or 0 when it
// stays as written: not one of ours, or a numeric reference whose low eight bits are 0.
// The index in kEntities of "&" + letter + "uml" and of "&" + letter + "ring"; 8 for none.
struct EntityLetters {
    unsigned char uml[256], ring[256];
    constexpr EntityLetters() : uml(), ring() {
        for (int b = 0; b < 256; ++b) uml[b] = ring[b] = 8;
        uml['A'] = 0, uml['a'] = 1, uml['O'] = 2, uml['o'] = 3, uml['U'] = 6, uml['u'] = 7;
        ring['A'] = 4, ring['a'] = 5;
    }
};
constexpr EntityLetters kEntityLetters;

// The index in kEntities of a buffer ("&" and what follows, without ";"); 8 for none.
std::size_t EntityIndex(std::string_view buffer) {
    const auto letter = buffer.size() > 1 ? static_cast<unsigned char>(buffer[1]) : 0;
    if (buffer.size() == 5 && buffer.substr(2) == "uml") return kEntityLetters.uml[letter];
    if (buffer.size() == 6 && buffer.substr(2) == "ring") return kEntityLetters.ring[letter];
    return 8;
}

char DecodeEntity(std::string_view buffer, std::string_view table) {
    const std::size_t k = EntityIndex(buffer);
    if (k < 8) return table.size() > k ? table[k] : AnsiLetters[k];
    if (buffer.size() >= 2 && buffer[1] == '#') {
        const unsigned char value = static_cast<unsigned>(TextToInt(buffer.substr(2))) & 0xFFu;
        if (value != 0) return static_cast<char>(FromAnsiMap(table)(value));
    }
    return 0;
}

// What each byte becomes when a line is written in a longer form: every byte has a slot of
// `stride` bytes holding its text, so a line expands with one fixed-size copy per byte and no
// branch; the text's own length says how far the output moves on.
class Expansion {
public:
    void Build(const std::array<std::string, 256>& texts) {
        std::size_t longest = 1;
        for (const std::string& t : texts) longest = std::max(longest, t.size());
        longest_ = longest;
        stride_ = std::max<std::size_t>(8, longest);
        slots_.assign(256 * stride_, 0);
        for (int b = 0; b < 256; ++b) {
            std::copy(texts[b].begin(), texts[b].end(), slots_.begin() + b * stride_);
            len_[b] = texts[b].size();
        }
    }

    void Expand(std::string_view line, std::string& out) const {
        // A short line takes the longest possible size at once; a long one is measured first
        // so that its output never takes more memory than it needs.
        std::size_t size = line.size() * longest_;
        if (size > kMeasureAbove) {
            size = 0;
            for (char c : line) size += len_[static_cast<unsigned char>(c)];
        }
        out.resize(size + stride_);  // room for the last whole-slot copy
        char* d = out.data();
        if (stride_ == 8)  // the usual case: a copy of constant size
            for (char c : line) d = CopySlot<8>(d, static_cast<unsigned char>(c));
        else
            for (char c : line) d = CopySlot<0>(d, static_cast<unsigned char>(c));
        out.resize(d - out.data());
    }

private:
    static constexpr std::size_t kMeasureAbove = 1 << 16;

    template <std::size_t Stride>
    char* CopySlot(char* d, unsigned char b) const {
        const std::size_t stride = Stride ? Stride : stride_;
        std::memcpy(d, slots_.data() + b * stride, stride);
        return d + len_[b];
    }

    std::vector<char> slots_;
    std::array<std::size_t, 256> len_{};
    std::size_t longest_ = 1, stride_ = 8;
};

// The expansion for one set of arguments, kept until other arguments come, so a document
// converts without building it once per line.
struct ExpansionCache {
    bool built = false;
    std::string table, prefix, also;
    Expansion expansion;

    template <class Text>  // Text(byte) -> what the byte becomes
    const Expansion& For(std::string_view t, std::string_view p, std::string_view a, Text text) {
        if (built && t == table && p == prefix && a == also) return expansion;
        std::array<std::string, 256> texts;
        for (int b = 0; b < 256; ++b) texts[b] = text(static_cast<unsigned char>(b));
        expansion.Build(texts);
        table = t;
        prefix = p;
        also = a;
        built = true;
        return expansion;
    }
};

}  // namespace

TByteMap::TByteMap(std::string_view from, std::string_view to) {
    for (int b = 0; b < 256; ++b) map_[b] = static_cast<unsigned char>(b);
    const std::size_t n = std::min(from.size(), to.size());
    for (std::size_t k = n; k-- > 0;)  // backwards, so the first occurrence wins
        map_[static_cast<unsigned char>(from[k])] = static_cast<unsigned char>(to[k]);
}

void TByteMap::Apply(std::string& line) const {
    for (char& c : line) c = static_cast<char>(map_[static_cast<unsigned char>(c)]);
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
    thread_local ExpansionCache cache;
    cache.For(table, {}, {}, [&](unsigned char b) {
        const std::size_t k = table.substr(0, 8).find(static_cast<char>(b));
        return k == std::string_view::npos ? std::string(1, static_cast<char>(b))
                                           : std::string(kEntities[k]) + ';';
    }).Expand(line, out);
}

std::string HtmlEncode(std::string_view table, std::string_view line) {
    return Converted([&](std::string& out) { HtmlEncode(table, line, out); });
}

void HtmlDecode(std::string_view table, std::string_view line, std::string& out) {
    out.resize(line.size() + 8);  // decoding never lengthens a line; room for CopyRun
    char* d = out.data();
    const auto emit = [&d](std::string_view text) { d = std::copy(text.begin(), text.end(), d); };
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t run = CopyRun(line.data() + i, n - i, d, BytesEqualTo('&'));
        i += run;
        d += run;
        if (i == n) break;
        // The letters' own entities, nearly all there is, are recognised at once.
        if (i + 2 <= n) {
            const std::string_view rest = line.substr(i + 2);  // after "&" and a letter
            const auto letter = static_cast<unsigned char>(line[i + 1]);
            const bool uml = rest.starts_with("uml;"), ring = !uml && rest.starts_with("ring;");
            const std::size_t k = uml ? kEntityLetters.uml[letter] : ring ? kEntityLetters.ring[letter] : 8;
            if (k < 8) {
                *d++ = table.size() > k ? table[k] : AnsiLetters[k];
                i += uml ? 6 : 7;
                continue;
            }
        }
        // An entity is pending from `start`; its buffer is line[start, i).
        const std::size_t start = i++;
        bool pending = true;
        while (pending && i < n) {
            const char c = line[i];
            if (c == '&') break;  // emitted as written; a new entity starts here
            if (c == ';') {
                const char decoded = DecodeEntity(line.substr(start, i - start), table);
                if (decoded)
                    *d++ = decoded;
                else
                    emit(line.substr(start, i + 1 - start));
                pending = false;
            } else if (i + 1 - start == kEntityBuffer) {
                emit(line.substr(start, kEntityBuffer));
                pending = false;
            }
            ++i;
        }
        if (pending) emit(line.substr(start, i - start));
    }
    out.resize(d - out.data());
}

std::string HtmlDecode(std::string_view table, std::string_view line) {
    return Converted([&](std::string& out) { HtmlDecode(table, line, out); });
}

void EscapeEncode(std::string_view table, std::string_view line, std::string_view prefix,
                  std::string_view alsoEscaped, std::string& out) {
    thread_local ExpansionCache cache;
    cache.For(table, prefix, alsoEscaped, [&](unsigned char b) {
        const char c = static_cast<char>(b);
        const std::size_t k = table.substr(0, AnsiLetters.size()).find(c);
        if (k != std::string_view::npos)  // written as its Windows-1252 byte
            return std::string(prefix) + HexPad(static_cast<unsigned char>(AnsiLetters[k]), 2);
        if (alsoEscaped.find(c) != std::string_view::npos)
            return std::string(prefix) + HexPad(b, 2);
        return std::string(1, c);
    }).Expand(line, out);
}

std::string EscapeEncode(std::string_view table, std::string_view line, std::string_view prefix) {
    return Converted([&](std::string& out) { EscapeEncode(table, line, prefix, {}, out); });
}

void EscapeDecode(std::string_view table, std::string_view line, std::string_view prefix,
                  std::string& out, std::string_view tabWord) {
    const TableMap fromAnsi = FromAnsiMap(table);
    out.resize(line.size() + 8);  // decoding never lengthens a line; room for CopyRun
    char* d = out.data();
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n) {
        if (!prefix.empty()) {  // straight to the next possible prefix
            const std::size_t run = CopyRun(line.data() + i, n - i, d, BytesEqualTo(prefix[0]));
            i += run;
            d += run;
            if (i == n) break;
            if (!tabWord.empty() && line.substr(i).starts_with(tabWord)) {
                *d++ = '\t';
                i += tabWord.size();
                continue;
            }
        }
        const std::size_t digits = i + prefix.size();
        bool escape = digits + 2 <= n;
        for (std::size_t k = 0; escape && k < prefix.size(); ++k) escape = line[i + k] == prefix[k];
        const unsigned high = escape ? kHexValue(line[digits]) : 16, low = escape ? kHexValue(line[digits + 1]) : 16;
        const unsigned v = (high | low) < 16 ? high * 16 + low : 0;
        if (v == 0) {  // not an escape, or value 0: stays as written
            *d++ = line[i++];
        } else {
            *d++ = static_cast<char>(fromAnsi(static_cast<unsigned char>(v)));
            i = digits + 2;  // after the decoded byte: it never starts a new escape
        }
    }
    out.resize(d - out.data());
}

std::string EscapeDecode(std::string_view table, std::string_view line, std::string_view prefix) {
    return Converted([&](std::string& out) { EscapeDecode(table, line, prefix, out); });
}

}  // namespace zem
