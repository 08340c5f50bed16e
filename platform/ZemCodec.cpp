#include "ZemCodec.h"

#include "Windows1252.h"

#include <array>

namespace zem::platform {
namespace {

constexpr std::array<char16_t, 256> ByteChars() {
    std::array<char16_t, 256> chars {};
    for (int b = 0; b < 256; ++b) chars[b] = Windows1252ToUnicode(static_cast<unsigned char>(b));
    return chars;
}

}  // namespace

constinit const std::array<char16_t, 256> kByteChars = ByteChars();

char CharToByte(QChar ch) {
    const int b = UnicodeToWindows1252(ch.unicode());
    return b < 0 ? '?' : char(b);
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

QChar* BytesToChars(std::string_view bytes, QChar* out, bool dropCr) {
    for (unsigned char b : bytes)
        if (b != '\r' || !dropCr) *out++ = ByteToChar(b);
    return out;
}

std::string QStringToBytes(const QString& text) {
    std::string out;
    AppendAsBytes(out, text);
    return out;
}

}  // namespace zem::platform
