#pragma once
// Document bytes (Windows-1252) to and from the Unicode the Qt widgets show. The mapping is a
// bijection on all 256 byte values: the five bytes Windows-1252 leaves undefined map to the C1
// code points of the same value, so open -> save without edits gives back every byte.
#include "ZemForeign.h"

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

// Characters for a document: bytes with CR LF between lines (a lone CR or LF ends a line too).
// A character Windows-1252 lacks is kept as its UTF-8 and marked in `foreign` (offsets from the
// start of `out`) when `foreign` is given; otherwise it becomes its best-fit text or "?", and
// `replaced` counts it. An emoji is one character.
void AppendAsDocumentBytes(std::string& out, TForeign* foreign, const QString& text, int& replaced);
// The characters of `bytes` whose foreign characters start at `foreign` (offsets in `bytes`);
// `out` needs room for bytes.size() characters.
QChar* MarkedBytesToChars(std::string_view bytes, TForeignView foreign, QChar* out, bool dropCr);
// The characters of one foreign character (a surrogate pair beyond the basic plane).
QString ForeignCharacter(std::string_view sequence);

// Program texts (UTF-8) to and from Qt.
inline QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace zem::platform
