/*
 * Pins byte-string helpers and the linked list TLista by example. The case tests work on raw
 * single-byte text; where foreign characters occur, test::Marked turns a UTF-8 sample into bytes
 * plus the marks of those characters, the case function gets both, and test::Utf8Of turns the
 * result back for comparison. The search, cut and field tests share one convention: positions
 * count from 1. The list tests follow the cursor, Current together with Index, through moves and
 * inserts, between Init and Done.
 */
#include "ZemString.h"

#include <gtest/gtest.h>

#include "../texttools/TextSamples.h"

#include <set>
#include <string>
#include <vector>

using namespace zem;

namespace {

struct CaseRow {
    std::string in, upper, lower;
};

TEST(ZemString, LetterTableHasNoDuplicateByte) {
    // ASSERT stops the test here if the half size changes. Below, a set drops repeats, so equal
    // sizes mean that no byte occurs twice; a repeated byte could have two different case
    // partners.
    ASSERT_EQ(LetterHalf, 42);
    EXPECT_EQ(std::set<char>(LetterTable.begin(), LetterTable.end()).size(), LetterTable.size());
}

TEST(ZemString, CaseMappingFollowsBothHalvesOfTheTable) {
    // Literals such as "\xC9" "COLE" are split because a hex escape takes in every hex digit that
    // follows, and the C would become part of the byte.
    const std::vector<CaseRow> rows = {
        {"\xE4iti \xD6ljy \xE5\xE4", "\xC4ITI \xD6LJY \xC5\xC4", "\xE4iti \xF6ljy \xE5\xE4"},
        {"\xC9" "COLE \xC7" "A", "\xC9" "COLE \xC7" "A", "\xE9" "cole \xE7" "a"},
        // DOS letters: Windows-1252 punctuation at these bytes changes too.
        {"\x94\x84\x91\x86\xA4", "\x99\x8E\x92\x8F\xA5", "\x94\x84\x91\x86\xA4"},
        {"\x80\x99\x9A\x8E", "\x80\x99\x9A\x8E", "\x87\x94\x81\x84"},
        // Letters outside the table never change.
        {"\xC0\xD8\xDF\xFF\x8A\x9C", "\xC0\xD8\xDF\xFF\x8A\x9C", "\xC0\xD8\xDF\xFF\x8A\x9C"},
        {"", "", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(UpperStr(r.in), r.upper) << r.in;
        EXPECT_EQ(LowerStr(r.in), r.lower) << r.in;
        std::string v = r.in;
        UpperInPlace(v);
        EXPECT_EQ(v, r.upper);
    }
}

TEST(ZemString, SentenceCase) {
    // A digit does not use up the pending capital, so "3 apples" after a full stop gives "3
    // Apples". Letters elsewhere in the sentence are made small, as WORLD shows.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"hello. 3 apples.  WORLD", "Hello. 3 Apples.  World"},
        {"\xE4L\xC4! \xF6\xD6? ok", "\xC4l\xE4! \xF6\xF6? ok"},  // only "." starts a sentence
        {"...x", "...X"},
        {"", ""},
    };
    for (const auto& [in, out] : rows) {
        EXPECT_EQ(SentenceStr(in), out) << in;
    }
}

// Foreign characters keep every byte: ł is C5 82 and → E2 86 92, bytes the table would change
// (82 and 86 are DOS letters), while the unmarked "Å‚" next to them is Windows-1252 and changes.
TEST(ZemString, CaseLeavesForeignCharactersAlone) {
    struct Row {
        std::string_view in, upper, lower, sentence;
    } rows[] = {
        {"Nuoli → ja łódź", "NUOLI → JA łóDź", "nuoli → ja łódź", "Nuoli → ja łódź"},  // ó is not in the table
        {"→ łÓDŹ on. äITI", "→ łÓDŹ ON. ÄITI", "→ łÓdŹ on. äiti", "→ łÓdŹ on. Äiti"},
        {"α beta. γ gamma", "α BETA. γ GAMMA", "α beta. γ gamma", "α beta. γ gamma"},  // α, γ: first letters
        {"😀 ok → x", "😀 OK → X", "😀 ok → x", "😀 Ok → x"},  // neither is a letter
        {"Å‚ą", "Å\u0090ą", "å‚ą", "Å‚ą"},
    };
    for (const Row& r : rows) {
        const TMarkedText t = test::Marked(r.in);
        // A sample without marks would pass through the plain path and prove nothing about foreign
        // characters, so it stops the test.
        ASSERT_FALSE(t.foreign.empty()) << r.in;
        // The marks of the input can decode the result because a case change swaps single bytes
        // and moves no offset.
        EXPECT_EQ(test::Utf8Of(UpperStr(t.bytes, t.foreign), t.foreign), r.upper) << r.in;
        EXPECT_EQ(test::Utf8Of(LowerStr(t.bytes, t.foreign), t.foreign), r.lower) << r.in;
        EXPECT_EQ(test::Utf8Of(SentenceStr(t.bytes, t.foreign), t.foreign), r.sentence) << r.in;
    }
    // Without marks the same bytes are Windows-1252 throughout, as before.
    const TMarkedText t = test::Marked("łódź Ä");
    EXPECT_EQ(UpperStr(t.bytes, {}), UpperStr(t.bytes));
    EXPECT_EQ(SentenceStr(t.bytes, {}), SentenceStr(t.bytes));
}

// In text of the UTF-8 form the DOS rows' bytes are quotes and signs: they keep their bytes and
// do not take the place of a sentence's first letter. „ ” † € are 84 94 86 80, all DOS letters.
TEST(ZemString, CaseOfTheUtf8FormKnowsWindows1252LettersOnly) {
    struct Row {
        std::string_view in, upper, lower, sentence;
    } rows[] = {
        {"„nuoli” → € ja ŁÓDŹ", "„NUOLI” → € JA ŁÓDŹ", "„nuoli” → € ja ŁÓdŹ", "„Nuoli” → € ja ŁÓdŹ"},
        {"†ÄITI. ”äiti”", "†ÄITI. ”ÄITI”", "†äiti. ”äiti”", "†Äiti. ”Äiti”"},
    };
    for (const Row& r : rows) {
        const TMarkedText t = test::Marked(r.in);
        const auto utf8 = [&t](const std::string& bytes) { return test::Utf8Of(bytes, t.foreign); };
        // With the DOS rows in use, byte 84 of the opening quote would turn into 8E, as in the
        // case table test above.
        EXPECT_EQ(utf8(UpperStr(t.bytes, t.foreign, TCaseLetters::Windows1252)), r.upper);
        EXPECT_EQ(utf8(LowerStr(t.bytes, t.foreign, TCaseLetters::Windows1252)), r.lower);
        EXPECT_EQ(utf8(SentenceStr(t.bytes, t.foreign, TCaseLetters::Windows1252)), r.sentence);
        EXPECT_EQ(UpperStr(t.bytes, t.foreign, TCaseLetters::All), UpperStr(t.bytes, t.foreign));
    }
}

TEST(ZemString, SameTextFi) {
    EXPECT_TRUE(SameTextFi("[\xC4\xE4ni]", "[\xC4\xC4NI]"));
    EXPECT_TRUE(SameTextFi("", ""));
    EXPECT_FALSE(SameTextFi("ab", "abc"));
    EXPECT_FALSE(SameTextFi("\xD8", "\xF8"));  // not in the table
}

TEST(ZemString, BuildingAndTrimming) {
    EXPECT_EQ(FillStr('x', 3), "xxx");
    EXPECT_EQ(FillStr('x', -2), "");
    EXPECT_EQ(SpaceStr(2), "  ");
    struct Pad { std::string s; int w; std::string out; };
    // A positive width fills on the right and cuts longer text to that width. A negative one fills
    // on the left and leaves longer text whole.
    for (const Pad& p : std::vector<Pad>{{"FF", 6, "FF0000"},
                                        {"FF", -6, "0000FF"},
                                        {"abcdefgh", 3, "abc"},
                                        {"abcdefgh", -3, "abcdefgh"},
                                        {"ab", 0, ""}}) {
        EXPECT_EQ(PadStr(p.s, '0', p.w), p.out) << p.s << p.w;
    }
    // Only leading spaces and tabs go here, while StripBlanks also takes those between the
    // letters.
    EXPECT_EQ(TrimBlanksLeft(" \t a b "), "a b ");
    EXPECT_EQ(StripBlanks(" a\tb c "), "abc");
}

TEST(ZemString, NextTabColumn) {
    struct Row { int column, width, next; };
    // Tab stops lie at 1, 1 + width, 1 + 2 * width and so on, and the result is the next stop
    // after the column: with width 8, both 5 and 8 lead to 9, and 9 leads to 17. Width 0 acts as
    // 1.
    for (const Row& r : std::vector<Row>{{1, 8, 9}, {5, 8, 9}, {9, 8, 17}, {8, 8, 9}, {3, 1, 4},
                                         {4, 0, 5}}) {
        EXPECT_EQ(NextTabColumn(r.column, r.width), r.next) << r.column << "/" << r.width;
    }
}

TEST(ZemString, SubStrAndTailStr) {
    struct Row { int from, count; std::string out; };
    // A negative start counts from the end, and 0 or a start before the text means the first
    // character. A count of 0 runs to the end and a negative one leaves that many characters off
    // it: from 2 with -1 gives "bcde". The rows with extreme integers guard the position
    // arithmetic against overflow.
    for (const Row& r : std::vector<Row>{{2, -1, "bcde"}, {-2, 0, "ef"}, {0, 3, "abc"},
                                         {5, 10, "ef"}, {7, 1, ""}, {-10, 2, "ab"},
                                         {3, -10, ""}, {-1, 1, "f"},
                                         {-2147483647 - 1, -2147483647 - 1, ""},
                                         {2147483647, 2147483647, ""}}) {
        EXPECT_EQ(SubStr("abcdef", r.from, r.count), r.out) << r.from << "," << r.count;
    }
    EXPECT_EQ(TailStr("abcdef", 3), "cdef");
    EXPECT_EQ(TailStr("abcdef", 7), "");
    EXPECT_EQ(TailStr("abcdef", -5), "abcdef");
}

TEST(ZemString, CountOfAndReplaceAll) {
    EXPECT_EQ(CountOf("\n", "a\nb\n"), 2);
    EXPECT_EQ(CountOf("aa", "aaaa"), 2);
    EXPECT_EQ(CountOf("aa", "aaa"), 1);
    // An empty pattern counts once per character here, yet ReplaceAllStr leaves the text unchanged
    // for it.
    EXPECT_EQ(CountOf("", "abc"), 3);
    EXPECT_EQ(ReplaceAllStr("a\tb\t", "\t", "\\tab "), "a\\tab b\\tab ");
    EXPECT_EQ(ReplaceAllStr("aaa", "a", "aa"), "aaaaaa");  // the replacement is not rescanned
    EXPECT_EQ(ReplaceAllStr("abc", "", "x"), "abc");
}

TEST(ZemString, FindNth) {
    struct Row { std::string p, s; bool cs; int start, n; bool found; int pos; };
    // A positive n counts matches forward from start, a negative one backward from the end of the
    // text. Matches may overlap, unlike in CountOf: "aa" is found three times in "aaaa".
    for (const Row& r : std::vector<Row>{
             {"\\", "C:\\dir\\f.txt", true, 1, -1, true, 7},
             {"\\", "C:\\dir\\f.txt", true, 1, 1, true, 3},
             {"\\", "C:\\dir\\f.txt", true, 4, 1, true, 7},
             {"\\", "C:\\dir\\f.txt", true, 1, 3, false, 0},
             {"aa", "aaaa", true, 0, 3, true, 3},  // overlapping matches
             {"\xE4", "A\xC4", false, 1, 0, true, 2},
             {"\xE4", "A\xC4", true, 1, 1, false, 0},
             {"x", "axbx", true, 3, -2, false, 0},  // the backward search stops at start
             {"abc", "ab", true, 1, 1, false, 0},
         }) {
        // A failed search must overwrite this -1 with 0.
        int pos = -1;
        EXPECT_EQ(FindNth(r.p, r.s, r.cs, r.start, r.n, pos), r.found) << r.s << " " << r.n;
        EXPECT_EQ(pos, r.pos) << r.s << " " << r.n;
    }
}

TEST(ZemString, FieldStr) {
    struct Row { std::string s; char d; int n; std::string out; };
    // Quotes work only at the start of a field, where a doubled quote stands for one. With a space
    // as delimiter a run of them separates once, but leading spaces still make an empty first
    // field. A field number out of range gives the same empty text as an empty field.
    for (const Row& r : std::vector<Row>{
             {"2,80,0,72,0", ',', 2, "80"},
             {"2,80,0,72,0", ',', 5, "0"},
             {"2,80,0,72,0", ',', 6, ""},
             {"a,,b", ',', 2, ""},
             {"a,,b", ',', 3, "b"},
             {"\"a,b\",c", ',', 1, "a,b"},
             {"\"a\"\"b\"", ',', 1, "a\"b"},
             {"\"x\"\"y\",z", ',', 2, "z"},
             {"\"a\"x,b", ',', 1, "ax"},
             {"a\"b,c", ',', 1, "a\"b"},
             {"a   b", ' ', 2, "b"},
             {"  a b", ' ', 1, ""},
             {"  a b", ' ', 2, "a"},
             {"f\ax\a", '\a', 2, "x"},
             {"abc", ',', 0, ""},
             {"", ',', 1, ""},
         }) {
        EXPECT_EQ(FieldStr(r.s, r.d, r.n), r.out) << r.s << " #" << r.n;
    }
}

std::string Texts(const TLista& l) {
    std::string r;
    // Follows the row links and leaves the list's own cursor alone, so it can be called between
    // cursor checks.
    for (const TListaRivi* row = l.First; row != nullptr; row = row->NextRow) {
        r += row->Text + "|";
    }
    return r;
}

TEST(ZemString, ListCursorWalk) {
    TLista l;
    l.Init();
    EXPECT_EQ(l.MoveForward(1), nullptr);
    EXPECT_EQ(l.MoveBack(1), nullptr);
    l.Append("a");
    l.Append("b");
    EXPECT_EQ(l.Index, 2);
    // Clearing Current puts the cursor outside the list; the next MoveForward enters at the first
    // row and sets Index anew.
    l.Current = nullptr;
    ASSERT_NE(l.MoveForward(1), nullptr);
    EXPECT_EQ(l.Current->Text, "a");
    EXPECT_EQ(l.MoveForward(1)->Text, "b");
    EXPECT_EQ(l.MoveForward(1), nullptr);
    EXPECT_EQ(l.Current->Text, "b");
    EXPECT_EQ(l.Index, 2);
    l.Current = nullptr;
    EXPECT_EQ(l.MoveBack(5)->Text, "b");  // entering from outside counts as all steps
    // Running off the start returns null, but the cursor still goes as far as it can and stays on
    // the first row.
    EXPECT_EQ(l.MoveBack(5), nullptr);
    EXPECT_EQ(l.Current->Text, "a");
    EXPECT_EQ(l.Index, 1);
    l.Done();
    EXPECT_EQ(l.Count, 0);
    EXPECT_EQ(l.First, nullptr);
}

TEST(ZemString, ListInsertBefore) {
    TLista l;
    l.Init();
    l.InsertBefore("c");  // empty list
    EXPECT_EQ(l.Index, 1);
    l.InsertBefore("a");  // before the first row: becomes First, cursor on it
    EXPECT_EQ(l.First->Text, "a");
    EXPECT_EQ(l.Current->Text, "a");
    l.MoveForward(1);
    l.InsertBefore("b");
    EXPECT_EQ(l.Index, 2);
    l.Current = nullptr;
    l.InsertBefore("d");  // without a cursor: appended
    EXPECT_EQ(Texts(l), "a|b|c|d|");
    EXPECT_EQ(l.Count, 4);
    // Texts sees only the forward links, so this walks back from d over c and b to a.
    EXPECT_EQ(l.Last->PrevRow->PrevRow->PrevRow, l.First);
    l.Done();
}

}  // namespace
