#pragma once
// Document bytes (Windows-1252) to and from the Unicode the Qt widgets show. The mapping is a
// bijection on all 256 byte values: the five bytes Windows-1252 leaves undefined map to the C1
// code points of the same value, so open -> save without edits gives back every byte.
#include <QString>
#include <array>
#include <string>
#include <string_view>

namespace zem::platform {

// The character of every byte value, for loops over whole texts.
extern const std::array<char16_t, 256> kByteChars;
inline QChar ByteToChar(unsigned char byte) { return QChar(kByteChars[byte]); }
// The byte of a character; '?' for a character that has no Windows-1252 byte.
char CharToByte(QChar ch);

QString BytesToQString(std::string_view bytes);
// Writes the characters of `bytes` from `out` on and returns the end; with `dropCr` a line break
// (CR LF) gives LF alone, as the desktop's clipboard carries it.
QChar* BytesToChars(std::string_view bytes, QChar* out, bool dropCr);
std::string QStringToBytes(const QString& text);
void AppendAsBytes(std::string& out, const QString& text);  // no temporary for big texts

// Program texts (UTF-8) to and from Qt.
inline QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace zem::platform
