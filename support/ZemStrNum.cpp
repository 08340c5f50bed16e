/*
 * Reads integers, decimal fractions and hex out of text and writes integers back as decimal or hex
 * text. The readers test one byte at a time with HexValue or IsDigitChar, and the decimal ones
 * first skip leading blanks through TrimBlanksLeftView. The padding functions build the bare
 * digits first and then put the fill in front of them. No state is kept between calls.
 */
#include "ZemStrNum.h"

#include "ZemNumber.h"
#include "ZemString.h"

#include <cstdint>

namespace zem {
namespace {

// Value of a hex digit, -1 for any other byte.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

bool LooksNumeric(std::string_view s) {
    if (s.empty()) {
        return false;
    }
    if (IsDigitChar(s[0])) {
        return true;
    }
    return s.size() >= 2 && (s[0] == '+' || s[0] == '-') && IsDigitChar(s[1]);
}

int TextToInt(std::string_view text) {
    std::string_view s = TrimBlanksLeftView(text);
    // Unsigned arithmetic: overflow wraps around like the 32-bit machine word.
    std::uint32_t value = 0;
    bool negative = false;
    int base = 10;
    // A sign and a hex prefix exclude each other: "-$10" drops the sign, stops at "$" and gives 0,
    // while "$1F" gives 31.
    if (s.starts_with("$") || s.starts_with("x") || s.starts_with("X")) {
        base = 16;
        s.remove_prefix(1);
    } else if (s.starts_with("0x") || s.starts_with("0X")) {
        base = 16;
        s.remove_prefix(2);
    } else if (s.starts_with("+") || s.starts_with("-")) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    for (char c : s) {
        const int digit = base == 16 ? HexValue(c) : (IsDigitChar(c) ? c - '0' : -1);
        if (digit < 0) {
            break;
        }
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    }
    if (negative) {
        // Negating as unsigned keeps "-2147483648" exact, though its magnitude does not fit in an
        // int.
        value = 0u - value;
    }
    return static_cast<int>(value);
}

double TextToFloat(std::string_view text) {
    const std::string_view s = TrimBlanksLeftView(text);
    size_t i = 0;
    double sign = 1.0;
    if (s.starts_with("-")) {
        sign = -1.0;
        i = 1;
    } else if (s.starts_with("+")) {
        i = 1;
    }
    double value = 0.0;
    bool fraction = false;
    int k = 1;
    // k counts fraction digits, so the loop ends after the ninth and 10 to the power k stays
    // within an int. "-3,25" is built as 3, then 2/10, then 5/100, and takes its sign last.
    for (; i < s.size() && k <= 9; ++i) {
        const char c = s[i];
        if (IsDigitChar(c)) {
            if (fraction) {
                value += (c - '0') / static_cast<double>(IntPower(10, k));
                ++k;
            } else {
                value = value * 10 + (c - '0');
            }
        } else if ((c == ',' || c == '.') && !fraction) {
            const bool digitBefore = i > 0 && IsDigitChar(s[i - 1]);
            const bool digitAfter = i + 1 < s.size() && IsDigitChar(s[i + 1]);
            // A separator with no digit on either side is passed over and does not start the
            // fraction.
            fraction = digitBefore || digitAfter;
        } else {
            break;
        }
    }
    return sign * value;
}

std::string IntToText(int n) { return std::to_string(n); }

std::string IntToTextPad(int n, int w) {
    // Widened first, because the negation of the smallest int does not fit in an int.
    const long long width = w < 0 ? -static_cast<long long>(w) : w;
    const std::string digits = IntToText(n);
    if (width <= static_cast<long long>(digits.size())) {
        return digits;
    }
    return std::string(static_cast<size_t>(width) - digits.size(), w >= 0 ? '0' : ' ') + digits;
}

int ParseHex4(std::string_view s) {
    int value = 0;
    for (char c : s.substr(0, 4)) {
        const int digit = HexValue(c);
        if (digit < 0) {
            return 0;
        }
        value = value * 16 + digit;
    }
    return value;
}

std::string HexPad(int v, int w) {
    // HexDigits gives "" for 0, so the whole of HexPad(0, 4), "0000", comes from the padding.
    const std::string digits = HexDigits(v);
    if (w <= static_cast<int>(digits.size())) {
        return digits;
    }
    return std::string(static_cast<size_t>(w) - digits.size(), '0') + digits;
}

bool ParseHex(std::string_view s, int& value) {
    std::uint32_t v = 0;  // wraps around like the 32-bit machine word
    bool ok = true;
    for (char c : s) {
        const int digit = HexValue(c);
        // The place moves on for a bad character too: "1G" gives 16 and false.
        v *= 16;
        if (digit >= 0) {
            v += static_cast<std::uint32_t>(digit);
        } else {
            ok = false;
        }
    }
    value = static_cast<int>(v);
    return ok;
}

std::string HexDigits(int v) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string r;
    // Digits come out lowest first, so each goes in front of the others: 26 gives A, then 1, for
    // "1A".
    for (unsigned u = v > 0 ? static_cast<unsigned>(v) : 0u; u != 0; u /= 16) {
        r.insert(r.begin(), digits[u % 16]);
    }
    return r;
}

}  // namespace zem
