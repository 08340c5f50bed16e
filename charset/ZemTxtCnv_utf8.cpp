// The UTF-8 form: Windows-1252 text with its marked foreign characters to UTF-8 and back.
#include "ZemTxtCnv.h"
#include "ZemTxtCnv_result.h"

#include "Windows1252.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zem {
namespace {

static_assert(std::endian::native == std::endian::little);  // bytes are taken from words low first

// Copies sixteen bytes from p to d and returns how many of them are ASCII before the first that
// is not (16 when all are). Most text is mostly ASCII: it moves sixteen bytes a step.
inline unsigned CopyAscii16(const char* p, char* d) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
    const unsigned high = unsigned(_mm_movemask_epi8(v));
    return high ? unsigned(std::countr_zero(high)) : 16;
#else
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::uint64_t w[2];
    std::memcpy(w, p, 16);
    std::memcpy(d, w, 16);
    const std::uint64_t first = w[0] & kHighBits, second = w[1] & kHighBits;
    return first ? unsigned(std::countr_zero(first)) / 8 : second ? 8 + unsigned(std::countr_zero(second)) / 8 : 16;
#endif
}

// The length of the well-formed UTF-8 sequence of two to four bytes at the start of s, with its
// code point; 0 when s starts with ASCII, a stray or malformed byte, or an incomplete sequence.
std::size_t WellFormedUtf8(std::string_view s, char32_t& code) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = at(0);
    std::size_t len = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < len || at(1) < low || at(1) > high) return 0;
    code = lead & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) {
        if ((at(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (at(i) & 0x3F);
    }
    return len;
}

// The Windows-1252 byte of a code point, -1 for none, by table: every character of Windows-1252
// lies below U+0800 or in U+2000..U+213F.
struct ByteOfCode {
    std::int16_t low[0x800];
    std::int16_t punctuation[0x140];
    constexpr ByteOfCode() : low(), punctuation() {
        for (char32_t c = 0; c < 0x800; ++c) low[c] = std::int16_t(UnicodeToWindows1252(c));
        for (char32_t c = 0; c < 0x140; ++c) punctuation[c] = std::int16_t(UnicodeToWindows1252(0x2000 + c));
    }
    constexpr int operator()(char32_t c) const {
        return c < 0x800 ? low[c] : c - 0x2000 < 0x140 ? punctuation[c - 0x2000] : -1;
    }
};
constexpr ByteOfCode kByteOf;
static_assert(kByteOf(0x20AC) == 0x80 && kByteOf(0x2122) == 0x99 && kByteOf(0x81) == 0x81 && kByteOf(0x80) < 0);

// Whether the 32 bytes at p are all ASCII; when they are, they are copied to d.
inline bool CopiedAscii32(const char* p, char* d) {
#if defined(__SSE2__)
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    if (_mm_movemask_epi8(_mm_or_si128(a, b)) != 0) return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), b);
#else
    std::uint64_t w[4];
    std::memcpy(w, p, 32);
    if (((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ULL) != 0) return false;
    std::memcpy(d, w, 32);
#endif
    return true;
}

// The UTF-8 of every Windows-1252 byte, padded to four bytes so that it is written with one copy.
struct Utf8OfBytes {
    char bytes[256][4] = {};
    unsigned char length[256] = {};
    constexpr Utf8OfBytes() {
        for (int b = 0; b < 256; ++b) {
            const char16_t u = Windows1252ToUnicode(static_cast<unsigned char>(b));
            char* d = bytes[b];
            if (u < 0x80) {
                d[0] = char(u), length[b] = 1;
            } else if (u < 0x800) {
                d[0] = char(0xC0 | (u >> 6)), d[1] = char(0x80 | (u & 0x3F)), length[b] = 2;
            } else {
                d[0] = char(0xE0 | (u >> 12)), d[1] = char(0x80 | ((u >> 6) & 0x3F)), d[2] = char(0x80 | (u & 0x3F));
                length[b] = 3;
            }
        }
    }
    char* Put(char* d, char c) const {
        const auto b = static_cast<unsigned char>(c);
        std::memcpy(d, bytes[b], 4);
        return d + length[b];
    }
};
constexpr Utf8OfBytes kUtf8Of;

// The UTF-8 of every two Windows-1252 bytes (up to six bytes) with its length in the eighth byte,
// so that a pair is written with one copy of eight bytes: half the steps of a byte at a time.
struct Utf8OfPairs {
    std::unique_ptr<std::uint64_t[]> texts{new std::uint64_t[1 << 16]};
    Utf8OfPairs() {
        for (int first = 0; first < 256; ++first)
            for (int second = 0; second < 256; ++second) {
                const char pair[2] = {char(first), char(second)};
                char text[8] = {};
                text[7] = static_cast<char>(kUtf8Of.Put(kUtf8Of.Put(text, pair[0]), pair[1]) - text);
                std::memcpy(&texts[PairIndex(pair)], text, 8);
            }
    }
    static std::uint16_t PairIndex(const char* pair) {
        std::uint16_t index;
        std::memcpy(&index, pair, 2);
        return index;
    }
};

// Writes line[i, to), plain Windows-1252, as UTF-8 at d and returns the end; d needs three bytes
// of room per byte and eight more. Thirty-two ASCII bytes are copied at once; any other stretch
// goes through the table two bytes a step without a branch per byte, which beats stopping at each
// letter beyond ASCII when those come every few words.
char* EncodePlain(const char* line, std::size_t i, std::size_t to, char* d) {
    static const Utf8OfPairs pairs;
    const std::uint64_t* const texts = pairs.texts.get();  // kept in a register: d may alias anything
    const auto put = [&](const char* pair) {
        const std::uint64_t text = texts[Utf8OfPairs::PairIndex(pair)];
        std::memcpy(d, &text, 8);
        d += text >> 56;
    };
    while (to - i >= 32) {
        if (CopiedAscii32(line + i, d)) {
            d += 32;
        } else {
            for (std::size_t k = i; k < i + 32; k += 2) put(line + k);
        }
        i += 32;
    }
    for (; to - i >= 2; i += 2) put(line + i);
    return i < to ? kUtf8Of.Put(d, line[i]) : d;
}

// The bytes of the run marked at `at`, cut at the end of the line.
std::size_t RunLength(std::string_view line, std::size_t at) {
    const auto lead = static_cast<unsigned char>(line[at]);
    return std::min<std::size_t>(2 + (lead >= 0xE0) + (lead >= 0xF0), line.size() - at);  // ForeignLength
}

// Copies a run of `length` bytes (at most four) of which `left` can be read, with one copy of
// four bytes where there is room: runs are short and many.
inline void CopyRun(char* d, const void* from, std::size_t length, std::size_t left) {
    if (left >= 4)
        std::memcpy(d, from, 4);
    else
        std::memcpy(d, from, length);
}

template <class Map>  // Map(byte) -> the byte of the caller's table
void DecodeUtf8(std::string_view line, std::string& out, TForeign* foreign, std::size_t base, Map map) {
    out.resize(line.size() + 16);  // decoding never lengthens a line; room for a sixteen-byte copy
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    char* const start = out.data();
    char* d = start;
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n) {
        if (n - i >= 16) {
            const unsigned ascii = CopyAscii16(line.data() + i, d);
            i += ascii;
            d += ascii;
            if (ascii == 16) continue;
        } else if (p[i] < 0x80) {
            *d++ = static_cast<char>(p[i++]);
            continue;
        }
        // The letters of Windows-1252 are two bytes, its signs mostly three: those are looked up
        // at once.
        const unsigned char lead = p[i];
        std::size_t len = 0;
        int byte = -1;
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            len = 2;
            byte = kByteOf.low[(lead & 0x1F) << 6 | (p[i + 1] & 0x3F)];
        } else if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 &&
                   (p[i + 2] & 0xC0) == 0x80) {
            len = 3;  // no overlong form or surrogate begins so
            byte = kByteOf(char32_t(lead & 0x0F) << 12 | char32_t(p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F));
        } else {
            char32_t code = 0;
            len = WellFormedUtf8(line.substr(i), code);
            if (len > 0) byte = kByteOf(code);
        }
        if (byte >= 0) {
            *d++ = static_cast<char>(map(static_cast<unsigned char>(byte)));
        } else if (len == 0) {  // malformed: the byte stays, as Windows-1252
            *d++ = static_cast<char>(lead);
            len = 1;
        } else {  // a character Windows-1252 lacks stays as it is, marked
            if (foreign) foreign->push_back(base + std::size_t(d - start));
            CopyRun(d, p + i, len, n - i);
            d += len;
        }
        i += len;
    }
    out.resize(std::size_t(d - start));
}

}  // namespace

std::string Utf8CharOf(unsigned char b) {
    char bytes[3];
    return std::string(bytes, PutUtf8OfWindows1252(b, bytes));
}

std::string AnsiOfUtf8(std::string_view seq) {
    char32_t code = 0;
    const std::size_t len = seq.empty() ? 0 : WellFormedUtf8(seq, code);
    const int b = len > 0 && len == seq.size() ? kByteOf(code) : -1;
    return b < 0 ? std::string(seq) : std::string(1, static_cast<char>(b));
}

// The marks are walked with the line: each run is found where the next mark says, never by
// looking at the bytes. Marks out of order or beyond the line are passed over.
void Utf8Encode(std::string_view table, std::string_view line, std::string& out, TForeignView foreign) {
    std::string mapped;
    if (table != AnsiLetters) {  // the table's letters become Windows-1252 ones; the runs stay
        mapped = MapChars(table, AnsiLetters, line);
        for (std::size_t at : foreign)
            if (at < line.size()) mapped.replace(at, RunLength(line, at), line.substr(at, RunLength(line, at)));
        line = mapped;
    }
    const std::size_t n = line.size();
    out.resize(3 * n + 8);
    char* d = out.data();
    std::size_t i = 0;
    for (std::size_t at : foreign) {
        if (at >= n) break;
        if (at < i) continue;
        d = EncodePlain(line.data(), i, at, d);
        const std::size_t len = RunLength(line, at);
        CopyRun(d, line.data() + at, len, n - at);
        d += len;
        i = at + len;
    }
    d = EncodePlain(line.data(), i, n, d);
    out.resize(std::size_t(d - out.data()));
}

void Utf8Encode(std::string_view table, std::string_view line, std::string& out) {
    Utf8Encode(table, line, out, {});
}

std::string Utf8Encode(std::string_view table, std::string_view line) {
    return Converted([&](std::string& out) { Utf8Encode(table, line, out, {}); });
}

// Text written by the earlier rules, with raw single bytes for the letters outside their small
// table, reads as those letters: a raw byte from 0x80 up followed by ASCII is never well-formed.
void Utf8Decode(std::string_view table, std::string_view line, std::string& out, TForeign* foreign,
                std::size_t base) {
    if (table == AnsiLetters) return DecodeUtf8(line, out, foreign, base, [](unsigned char b) { return b; });
    const TByteMap fromAnsi(AnsiLetters, table);
    DecodeUtf8(line, out, foreign, base, [&](unsigned char b) { return fromAnsi[b]; });
}

void Utf8Decode(std::string_view table, std::string_view line, std::string& out) {
    Utf8Decode(table, line, out, nullptr);
}

std::string Utf8Decode(std::string_view table, std::string_view line) {
    return Converted([&](std::string& out) { Utf8Decode(table, line, out, nullptr); });
}

}  // namespace zem
