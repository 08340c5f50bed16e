#pragma once
// Characters beyond Windows-1252. A document of the UTF-8 form keeps each character that
// Windows-1252 lacks as its own UTF-8 bytes: a foreign character. Which byte runs are foreign
// characters is known beside the bytes and never guessed from them (ordinary Windows-1252 text
// such as "Ä”" forms well-formed UTF-8 too). Every byte outside a marked run is Windows-1252.
#include "BigBlock.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zem {

// The foreign characters of a text: the offsets of their first bytes, ascending. Each is the
// well-formed UTF-8 (2 to 4 bytes) of one character that Windows-1252 lacks. A big text may have
// millions: a big list lives in huge pages.
using TForeign = std::vector<std::size_t, TBigAllocator<std::size_t>>;
using TForeignView = std::span<const std::size_t>;

// The bytes a foreign character takes, from its first byte.
inline std::size_t ForeignLength(unsigned char lead) { return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// A text with its foreign characters.
struct TMarkedText {
    std::string bytes;
    TForeign foreign;
};

// The length of the well-formed UTF-8 sequence at the start of `at` when it is the form of a
// character Windows-1252 lacks (a foreign character), else 0.
std::size_t ForeignSequenceLength(std::string_view at);
// The code point of the well-formed sequence at the start of `at` (a marked run).
char32_t ForeignCode(std::string_view at);
// The marks of `marks` that start in [from, to), as a view (no copy).
TForeignView ForeignIn(TForeignView marks, std::size_t from, std::size_t to);
// Appends `marks`, each moved by `by` (which may be negative as a wrapped difference).
void AppendForeign(TForeign& to, TForeignView marks, std::size_t by);
// The number of characters of `bytes` (whose marks are `marks`): a foreign character counts one.
std::size_t CharacterCount(std::string_view bytes, TForeignView marks);
// Whether a foreign character is a letter of some alphabet (Latin, Greek, Cyrillic, the scripts
// of Asia ...), for the word rules; arrows, dashes, symbols and emoji are not.
bool IsForeignLetter(char32_t code);
// The UTF-8 of a code point (1 to 4 bytes) appended to `out`.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace zem
