#pragma once
// Unicode of the Windows-1252 bytes. Bytes below 0x80 and from 0xA0 up are their own code
// points; the five bytes Windows-1252 leaves undefined map to the C1 code points of the same
// value, so that the mapping is one-to-one on all 256 bytes.
namespace zem {

inline constexpr char16_t kWindows1252High[32] = {  // 0x80..0x9F
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t Windows1252ToUnicode(unsigned char b) {
    return b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b);
}

// The Windows-1252 byte of a code point, or -1 when Windows-1252 has no such character.
constexpr int UnicodeToWindows1252(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u < 0x100)) return int(u);
    if (u > 0x2122 || (u >= 0x100 && u < 0x152)) return -1;  // outside the high characters' span
    for (int i = 0; i < 32; ++i)
        if (kWindows1252High[i] == u) return 0x80 + i;
    return -1;
}

// Writes the UTF-8 form of a Windows-1252 byte to d (one to three bytes); returns its length.
inline int PutUtf8OfWindows1252(unsigned char b, char* d) {
    const char16_t u = Windows1252ToUnicode(b);
    if (u < 0x80) {
        d[0] = char(u);
        return 1;
    }
    if (u < 0x800) {
        d[0] = char(0xC0 | (u >> 6));
        d[1] = char(0x80 | (u & 0x3F));
        return 2;
    }
    d[0] = char(0xE0 | (u >> 12));
    d[1] = char(0x80 | ((u >> 6) & 0x3F));
    d[2] = char(0x80 | (u & 0x3F));
    return 3;
}

}  // namespace zem
