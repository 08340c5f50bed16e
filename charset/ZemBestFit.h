#pragma once
// Characters beyond Windows-1252 written in a form that has only Windows-1252: each becomes a
// close Windows-1252 text (a letter without its accent, "->" for an arrow) or "?" when there is
// none, and the caller counts the replaced characters so that the user can be told.
#include <string>
#include <string_view>

#include "ZemForeign.h"

namespace zem {

// The Windows-1252 byte of a code point, or -1 when Windows-1252 lacks the character. The five
// bytes Windows-1252 leaves undefined are the C1 code points of the same value.
int Windows1252ByteOf(char32_t code);

// The Windows-1252 text closest to a character: its own byte when Windows-1252 has it, else a
// well-known best fit (a Latin letter without its diacritic, "->" for an arrow, a space for the
// typographic spaces), or empty when there is none (Greek, Cyrillic, emoji ...).
std::string BestFitOf(char32_t code);

// A text in Windows-1252: each character without a byte of its own becomes its best fit, or "?".
// `replaced` is set to the number of characters so replaced.
std::string ToWindows1252BestFit(std::u32string_view text, int& replaced);
// The same for a text with marked foreign characters (each marked run is one character); the
// unmarked bytes are Windows-1252 already and stay.
std::string ToWindows1252BestFit(std::string_view bytes, TForeignView foreign, int& replaced);

}  // namespace zem
