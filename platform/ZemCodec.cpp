/*
 * Turns Windows-1252 document bytes into Qt's UTF-16 text and back. Bytes become characters
 * through one table built at compile time; characters become bytes through UnicodeToWindows1252,
 * whose negative result means there is no such byte. What happens then depends on the function: a
 * plain '?', a best-fit text, or UTF-8 kept in the bytes with its start offset listed. The
 * functions with a QChar pointer return the end of what they wrote, so calls can be chained into
 * one buffer.
 */
#include "ZemCodec.h"

#include "Windows1252.h"
#include "ZemBestFit.h"

#include <array>

namespace zem::platform {
namespace {

constexpr std::array<char16_t, 256> ByteChars() {
    std::array<char16_t, 256> chars {};
    for (int b = 0; b < 256; ++b) chars[b] = Windows1252ToUnicode(static_cast<unsigned char>(b));
    return chars;
}

}  // namespace

// Being constinit, the table is complete before any dynamic initialisation, so static objects
// elsewhere can already convert text.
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
    // One byte per UTF-16 unit: a character stored as a surrogate pair takes two bytes here,
    // unlike in AppendAsDocumentBytes.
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

void AppendAsDocumentBytes(std::string& out, TForeign* foreign, const QString& text, int& replaced) {
    const qsizetype n = text.size();
    out.reserve(out.size() + std::size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n') {
            out += "\r\n";
            // The LF of a CR LF pair is skipped, or "a\r\nb" would get two line breaks.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            continue;
        }
        const int b = UnicodeToWindows1252(c);
        if (b >= 0) {
            out += char(b);
            continue;
        }
        char32_t code = c;
        // The increment consumes the low half, so a pair gives one mark or one count.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode()))
            code = QChar::surrogateToUcs4(c, text[++i].unicode());
        else if (QChar::isSurrogate(c))
            code = 0xFFFD;  // half of a pair: nothing that could be kept
        if (foreign) {
            // Noted before the bytes are appended, so the offset points at the sequence's first
            // byte and the list stays ascending.
            foreign->push_back(out.size());
            AppendUtf8(out, code);
        } else {
            const std::string fit = BestFitOf(code);
            out += fit.empty() ? std::string("?") : fit;
            ++replaced;
        }
    }
}

// Copies the plain runs between marks and decodes the sequence at each mark; the marks must
// ascend. With the bytes 61 D0 96 62 and a mark at 1, it writes "a", decodes two bytes to one
// character, goes on at 3 and writes "b".
QChar* MarkedBytesToChars(std::string_view bytes, TForeignView foreign, QChar* out, bool dropCr) {
    std::size_t at = 0;
    for (std::size_t m : foreign) {
        if (m >= bytes.size()) break;
        out = BytesToChars(bytes.substr(at, m - at), out, dropCr);
        const std::size_t n = ForeignLength(static_cast<unsigned char>(bytes[m]));
        const char32_t code = ForeignCode(bytes.substr(m, n));
        if (QChar::requiresSurrogates(code)) {
            *out++ = QChar(QChar::highSurrogate(code));
            *out++ = QChar(QChar::lowSurrogate(code));
        } else {
            *out++ = QChar(char16_t(code));
        }
        at = m + n;
    }
    // A sequence cut short by the end would leave `at` past it, where substr throws; the limit
    // gives an empty rest.
    return BytesToChars(bytes.substr(std::min(at, bytes.size())), out, dropCr);
}

QString ForeignCharacter(std::string_view sequence) {
    const char32_t code = ForeignCode(sequence);
    return QString::fromUcs4(&code, 1);
}

}  // namespace zem::platform
