#pragma once
// Text functions shared by the whole editor: case mapping that knows the Finnish and other
// western letters in both the Windows-1252 and the DOS byte forms, substrings and searches with
// 1-based positions, the field splitter of setting values, and the linked line list.
// Texts are byte strings; nothing here reports an error, bad input gives a neutral result.
#include <string>
#include <string_view>

#include "ZemForeign.h"

namespace zem {

// Upper half (42 bytes), then the lower half: position k and k + 42 are the two cases of one
// letter. A-Z, then ÅÄÖÜÉÆÇÑ in Windows-1252, then the same eight letters as DOS bytes.
inline constexpr std::string_view LetterTable =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "\xC5\xC4\xD6\xDC\xC9\xC6\xC7\xD1"
    "\x8F\x8E\x99\x9A\x90\x92\x80\xA5"
    "abcdefghijklmnopqrstuvwxyz"
    "\xE5\xE4\xF6\xFC\xE9\xE6\xE7\xF1"
    "\x86\x84\x94\x81\x82\x91\x87\xA4";
inline constexpr int LetterHalf = static_cast<int>(LetterTable.size() / 2);
inline constexpr std::string_view DigitChars = "0123456789";

// 1-based position of the byte in LetterTable, 0 when absent.
int LetterPos(char c);
// True when the byte occurs anywhere in LetterTable.
inline bool IsLetterByte(char c) { return LetterPos(c) > 0; }
char UpperChar(char c);
char LowerChar(char c);

std::string UpperStr(std::string_view s);
void UpperInPlace(std::string& s);
std::string LowerStr(std::string_view s);
std::string SentenceStr(std::string_view s);
// The same on a text with foreign characters (`foreign`: their offsets in `s`): only
// Windows-1252 letters change, so the result has the same length and the same marks. In sentence
// case a foreign letter is a letter without case: the first letter of a sentence all the same.
std::string UpperStr(std::string_view s, TForeignView foreign);
std::string LowerStr(std::string_view s, TForeignView foreign);
std::string SentenceStr(std::string_view s, TForeignView foreign);
// Which letters of the table a case change knows. Text of the UTF-8 form holds no DOS letters:
// there the bytes of the table's DOS rows are Windows-1252 quotes and signs („ ” † € ™ ...), which
// keep their bytes and are no letters for the sentence's first letter.
enum class TCaseLetters { All, Windows1252 };
std::string UpperStr(std::string_view s, TForeignView foreign, TCaseLetters letters);
std::string LowerStr(std::string_view s, TForeignView foreign, TCaseLetters letters);
std::string SentenceStr(std::string_view s, TForeignView foreign, TCaseLetters letters);
bool SameTextFi(std::string_view a, std::string_view b);

std::string FillStr(char c, int n);
std::string SpaceStr(int n);
// w >= 0: s padded on the right with c and cut to w; w < 0: right-aligned to -w, never cut.
std::string PadStr(std::string_view s, char c, int w);
std::string TrimBlanksLeft(std::string_view s);
std::string_view TrimBlanksLeftView(std::string_view s);  // the same, without a copy
std::string StripBlanks(std::string_view s);
// The column after a tab typed at the 1-based column `column`.
int NextTabColumn(int column, int width);

// from 0 means 1, from < 0 counts from the end (-1 is the last byte); count 0 means to the end,
// count < 0 stops that many bytes before the end (-1: one before the end). Out of range clamps.
std::string SubStr(std::string_view s, int from, int count);
std::string TailStr(std::string_view s, int from);
int CountOf(std::string_view p, std::string_view s);
// The |n|-th occurrence of p at or after `start`, searched forwards (n > 0) or backwards from
// the end (n < 0); occurrences may overlap. position is 0 when not found.
bool FindNth(std::string_view p, std::string_view s, bool caseSensitive, int start, int n,
             int& position);
std::string ReplaceAllStr(std::string_view s, std::string_view p, std::string_view r);
// The n-th (1-based) field of s separated by d; a field starting with '"' is quoted.
std::string FieldStr(std::string_view s, char d, int n);

// One row of TLista.
struct TListaRivi {
    std::string Text;
    TListaRivi* PrevRow = nullptr;
    TListaRivi* NextRow = nullptr;
};

// A doubly linked line list with a cursor; owns its rows. Current == nullptr means the cursor
// stands before the first row.
class TLista {
public:
    TListaRivi* Current = nullptr;
    TListaRivi* First = nullptr;
    TListaRivi* Last = nullptr;
    int Index = 0;
    int Count = 0;

    TLista() = default;
    ~TLista() { Clear(); }
    TLista(const TLista&) = delete;
    TLista& operator=(const TLista&) = delete;

    void Init();
    void Clear();
    void Done() { Clear(); }
    void Append(std::string_view text);
    void InsertBefore(std::string_view text);
    // Steps the cursor n rows; returns the cursor row when all n steps were made, else nullptr.
    TListaRivi* MoveForward(int n);
    TListaRivi* MoveBack(int n);
};

}  // namespace zem
