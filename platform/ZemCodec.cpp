#include "ZemCodec.h"

#include <array>

namespace zem::platform {
namespace {

// Unicode of the bytes 0x80..0x9F; the undefined ones keep their own value (C1 controls).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::array<char16_t, 256> ByteChars() {
    std::array<char16_t, 256> chars {};
    for (int b = 0; b < 256; ++b) chars[b] = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b);
    return chars;
}

}  // namespace

constinit const std::array<char16_t, 256> kByteChars = ByteChars();

char CharToByte(QChar ch) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u < 0x100)) return char(u);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u) return char(0x80 + i);
    return '?';
}

QString BytesToQString(std::string_view bytes) {
    QString out(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* p = out.data();
    for (unsigned char b : bytes) *p++ = ByteToChar(b);
    return out;
}

void AppendAsBytes(std::string& out, const QString& text) {
    const std::size_t start = out.size();
    out.resize(start + std::size_t(text.size()));
    char* p = out.data() + start;
    for (QChar ch : text) *p++ = CharToByte(ch);
}

std::string QStringToBytes(const QString& text) {
    std::string out;
    AppendAsBytes(out, text);
    return out;
}

}  // namespace zem::platform
