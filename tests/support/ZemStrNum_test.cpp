/*
 * Pins the conversions between numbers and text with tables of inputs and expected results. The
 * checks are EXPECT ones, so a failed row prints its input and the loop goes on with the next. The
 * rows fix the edge behaviour: unusable text yields a value, not an exception, and integers wrap
 * at 32 bits.
 */
#include "ZemNumber.h"
#include "ZemStrNum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zem;

namespace {

TEST(ZemNumber, IntPower) {
    struct Row { int a, n, out; };
    // A zero base gives 0 even for exponent 0, while 5 gives 1 for the exponents 0 and -2. 10^10
    // less twice 2^32 leaves 1410065408.
    for (const Row& r : std::vector<Row>{{10, 3, 1000}, {0, 0, 0}, {0, 3, 0}, {5, 0, 1},
                                         {5, -2, 1}, {-2, 3, -8},
                                         {2, 32, 0}, {10, 10, 1410065408}}) {  // wraps at 32 bits
        EXPECT_EQ(IntPower(r.a, r.n), r.out) << r.a << "^" << r.n;
    }
}

TEST(ZemStrNum, LooksNumeric) {
    // At most one sign and then a digit decide; what follows the digit is not judged, so "+0x"
    // passes.
    for (const char* s : {"7", "-3", "+0x", "0abc"}) {
        EXPECT_TRUE(LooksNumeric(s)) << s;
    }
    for (const char* s : {"-", "x1", "", " 1", "+-1"}) {
        EXPECT_FALSE(LooksNumeric(s)) << s;
    }
}

TEST(ZemStrNum, TextToInt) {
    struct Row { std::string s; int out; };
    for (const Row& r : std::vector<Row>{
             {"42", 42}, {"  12abc", 12}, {"\t 12", 12}, {"-7", -7}, {"+7", 7}, {"x1F", 31},
             {"$1F", 31}, {"0x1F", 31}, {"0X1f", 31}, {"abc", 0}, {"1,5", 1}, {"", 0},
             {"-", 0}, {"$", 0}, {"0x", 0}, {"-$1F", 0}, {"2147483647", 2147483647},
             {"-2147483648", -2147483647 - 1},
             {"2147483648", -2147483647 - 1},  // wraps around as 32-bit arithmetic does
             {"4294967297", 1}, {"$FFFFFFFF", -1}, {"99999999999999999999", 1661992959}}) {
        EXPECT_EQ(TextToInt(r.s), r.out) << r.s;
    }
}

TEST(ZemStrNum, TextToFloat) {
    struct Row { std::string s; double out; };
    for (const Row& r : std::vector<Row>{
             {"3,14", 3.14}, {"3.14", 3.14}, {",5", 0.5}, {"1.2.3", 1.2}, {"12 kg", 12},
             {"-0,001", -0.001}, {"abc", 0}, {"", 0}, {".", 0}, {" +2", 2}, {"5.", 5},
             {"0.1234567891", 0.123456789}, {"-.5", -0.5}}) {
        // The tenth decimal of 0.1234567891 is dropped. It is worth 1e-10, far above the
        // tolerance, so keeping it would fail here.
        EXPECT_NEAR(TextToFloat(r.s), r.out, 1e-12) << r.s;
    }
}

TEST(ZemStrNum, DecimalTexts) {
    EXPECT_EQ(IntToText(-15), "-15");
    EXPECT_EQ(IntToText(-2147483647 - 1), "-2147483648");
    struct Row { int n, w; std::string out; };
    // A negative width pads with spaces, a positive one with zeros, which go before the minus
    // sign.
    for (const Row& r : std::vector<Row>{{7, 2, "07"}, {7, -3, "  7"}, {1234, 2, "1234"},
                                         {-5, 4, "00-5"}, {0, 0, "0"}}) {
        EXPECT_EQ(IntToTextPad(r.n, r.w), r.out) << r.n << "/" << r.w;
    }
}

TEST(ZemStrNum, HexTexts) {
    struct H4 { std::string s; int out; };
    for (const H4& r : std::vector<H4>{{"e4", 228}, {"1G", 0}, {"12345", 4660}, {"", 0},
                                       {"FFFF", 65535}}) {
        EXPECT_EQ(ParseHex4(r.s), r.out) << r.s;
    }
    struct Pad { int v, w; std::string out; };
    for (const Pad& r : std::vector<Pad>{{0, 2, "00"}, {10, 2, "0A"}, {0x1A2, 2, "1A2"}, {0, 0, ""}}) {
        EXPECT_EQ(HexPad(r.v, r.w), r.out) << r.v;
    }
    struct Parse { std::string s; bool ok; int value; };
    for (const Parse& r : std::vector<Parse>{{"FFFFFF", true, 16777215}, {"1G2", false, 258},
                                             {"ff", true, 255}, {"", true, 0},
                                             {"FFFFFFFF", true, -1}, {"100000000", true, 0}}) {
        // Starting from 99 shows that ParseHex writes the value even when it fails: the bad digit
        // of 1G2 counts as 0, so 256 + 0 + 2 = 258.
        int v = 99;
        EXPECT_EQ(ParseHex(r.s, v), r.ok) << r.s;
        EXPECT_EQ(v, r.value) << r.s;
    }
    EXPECT_EQ(HexDigits(255), "FF");
    EXPECT_EQ(HexDigits(0), "");
    EXPECT_EQ(HexDigits(-1), "");
    EXPECT_EQ(HexDigits(2147483647), "7FFFFFFF");
}

}  // namespace
