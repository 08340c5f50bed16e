#pragma once
// Numbers to text and back. Reading is lenient: it never fails, it takes the readable prefix
// and gives 0 for the rest. Integer reading wraps around on overflow as 32-bit arithmetic does.
#include <string>
#include <string_view>

namespace zem {

bool IsDigitChar(char c);
// A digit first, or a sign followed by a digit.
bool LooksNumeric(std::string_view s);
// Optional sign and decimal digits, or hex after "$", "x", "X", "0x" or "0X"; leading blanks skipped.
int TextToInt(std::string_view s);
// Decimal number with "," or "." as the separator; at most nine fraction digits are read.
double TextToFloat(std::string_view s);
std::string IntToText(int n);
// Padded on the left to |w| characters: with "0" when w >= 0, with spaces when w < 0; never cut.
std::string IntToTextPad(int n, int w);
// The first four characters as hex digits; 0 when one of them is not a hex digit.
int ParseHex4(std::string_view s);
// Upper-case hex digits of v without leading zeros, padded on the left with "0" to w; never cut.
std::string HexPad(int v, int w);
// Hex digits; a non-hex character counts as the digit 0 and makes the result false.
bool ParseHex(std::string_view s, int& value);
// Upper-case hex digits of a positive number; "" for 0 and for negative numbers.
std::string HexDigits(int v);

}  // namespace zem
