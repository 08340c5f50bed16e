/*
 * Checks text search and replace-all with tables of fixed cases and, for FindText and
 * ReplaceAllText, with 2000 random rounds against a simpler reference computation. Match positions
 * count from 1, while selection starts and caret results are offsets from 0, so mixing them shifts
 * an expectation by one. No match is 0 from FindText but -1 from FindNextPosition. Samples with
 * foreign characters become bytes plus marks before a call, and replaced text is turned back into
 * UTF-8, so equal bytes with different marks do not pass as equal.
 */
#include <gtest/gtest.h>

#include <random>

#include "BigBlock.h"
#include "TextSamples.h"
#include "Zemed_lib_search.h"

namespace zem {
namespace {

// A match may begin on start itself: "aa" in "aaa" is found from 2, but from 3 only one character
// is left and the result is 0. A start of -5 acts as 1. In "aaaab" the pattern "AaB" fits at 3
// after partial matches at 1 and 2, so a mismatch must not skip a later beginning.
TEST(FindText, ForwardFromPosition) {
    struct Case {
        std::string_view text, pattern;
        int start;
        bool matchCase;
        int pos;
    } cases[] = {
        {"abc abc", "abc", 1, true, 1},   {"abc abc", "abc", 2, true, 5},
        {"abc abc", "abc", 6, true, 0},   {"aaa", "aa", 2, true, 2},
        {"aaa", "aa", 3, true, 0},        {"abcd", "cd", 1, true, 3},
        {"xkissa", "Kissa", 1, false, 2}, {"xkissa", "Kissa", 1, true, 0},
        {"\xC4iti", "\xE4iti", 1, false, 0},  // only a-z are folded
        {"`", "@", 1, false, 0},          {"{", "[", 1, false, 0},
        {"abc", "", 1, true, 0},          {"", "a", 1, false, 0},
        {"abc", "a", -5, true, 1},        {"abc", "c", 99, true, 0},
        {"aaaab", "AaB", 1, false, 3},    {"abababc", "ABABC", 1, false, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindText(c.text, c.pattern, c.start, c.matchCase), c.pos)
            << c.text << " / " << c.pattern << " @" << c.start;
    }
}

TEST(FindText, AgreesWithPlainComparisonOnRandomTexts) {
    // So few letters make matches and near misses frequent. The last two bytes differ by 32 like a
    // letter and its capital, yet must stay different when case is ignored.
    const std::string letters = "aAbB\xE4\xC4";
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 random(3);
    auto make = [&](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += letters[random() % letters.size()];
        return s;
    };
    auto fold = [](std::string s) {
        for (char& c : s) c = c >= 'a' && c <= 'z' ? char(c - 32) : c;
        return s;
    };
    for (int round = 0; round < 2000; ++round) {
        const std::string text = make(random() % 30), pattern = make(1 + random() % 4);
        const bool matchCase = round % 2 == 0;
        // Runs from 1 to two past the text length, so a text of 5 characters gets starts 1 to 7,
        // including ones where nothing can match.
        const int start = 1 + static_cast<int>(random() % (text.size() + 2));
        const std::string t = matchCase ? text : fold(text), p = matchCase ? pattern : fold(pattern);
        const size_t at = start - 1 <= static_cast<int>(t.size()) ? t.find(p, start - 1) : std::string::npos;
        // The reference counts from 0 and reports npos, so a hit moves up by one and a miss
        // becomes 0.
        ASSERT_EQ(FindText(text, pattern, start, matchCase), at == std::string::npos ? 0 : int(at) + 1)
            << text << " / " << pattern;
    }
}

// Each result is fed back as the position to continue after. For "aa" in "aaa", 0 gives 1, then
// the search from 2 gives 2, the one from 3 gives -1, and -1 starts again at 1. Stepping by one
// rather than by the pattern length is what finds the overlapping match.
TEST(FindNextPosition, StepsThroughOverlappingMatchesThenStartsOver) {
    struct Case {
        std::string_view text, pattern;
        std::vector<int> steps;  // positions after each find-next, from 0
    } cases[] = {
        {"abc abc", "abc", {1, 5, -1, 1}},
        {"aaa", "aa", {1, 2, -1, 1}},
        {"x", "", {-1}},
    };
    for (const Case& c : cases) {
        int pos = 0;
        for (int expected : c.steps) {
            pos = FindNextPosition(c.text, c.pattern, pos, true);
            EXPECT_EQ(pos, expected) << c.text;
        }
    }
}

// Samples in UTF-8: characters Windows-1252 lacks are foreign (marked); "Å‚" is the unmarked
// Windows-1252 pair C5 82, whose bytes are those of a foreign ł.
TEST(FindNextPosition, MatchesOnlyWhereTheMarksAreThePatterns) {
    // Positions count bytes: in "Å‚ ja ł" the first two characters take one byte each, so ł begins
    // at 7 and covers two. A match also has to begin on a whole foreign character, so "łł" in
    // "łłł" is found at 1 and 3.
    struct Case {
        std::string_view text, pattern;
        bool matchCase;
        std::vector<int> steps;  // positions after each find-next, from 0
    } cases[] = {
        {"Å‚ ja ł", "ł", true, {7, -1, 7}},
        {"Å‚ ja ł", "Å‚", true, {1, -1, 1}},
        {"→ †’", "†’", true, {5, -1}},  // never inside →
        {"łłł", "łł", true, {1, 3, -1}},
        {"łłł", "Å‚Å‚", false, {-1}},
        {"x Å‚", "ł", false, {-1}},
        {"Ja ŁÓDŹ ja", "ja ŁÓDŹ JA", false, {1, -1}},  // a-z folded, the foreign letters as they are
        {"Ja ŁÓDŹ", "ja łÓDŹ", false, {-1}},
        {"ł→a ja", "A", false, {6, 9, -1}},
        {"ł→a ja", "→a", true, {3, -1}},
    };
    for (const Case& c : cases) {
        const TMarkedText text = test::Marked(c.text), pattern = test::Marked(c.pattern);
        int pos = 0;
        for (int expected : c.steps) {
            pos = FindNextPosition(text.bytes, text.foreign, pattern.bytes, pattern.foreign, pos, c.matchCase);
            EXPECT_EQ(pos, expected) << c.text << " / " << c.pattern;
        }
    }
}

// The last case removes the middle byte of →, at offset 3 after the two bytes of ł. The bytes left
// on both sides no longer form a foreign character, so they must read as the single Windows-1252
// characters â and ’.
TEST(ReplaceAllText, KeepsAndAddsMarks) {
    struct Case {
        std::string_view text;
        int selStart, selLength;
        std::string_view pattern, replacement, result;
        int count;
    } cases[] = {
        {"Å‚ ja ł ja", 0, 0, "ł", "→", "Å‚ ja → ja", 1},
        {"Å‚ ja ł ja", 0, 0, "ja", "ją", "Å‚ ją ł ją", 2},
        {"Å‚ ja ł ja", 0, 0, "Å‚", "😀", "😀 ja ł ja", 1},
        {"ł ja ł", 0, 2, "ł", "ß", "ß ja ß", 2},  // the selection first
        {"ł→ł", 0, 0, "→", "", "łł", 1},
        {"ł→", 3, 1, "", "x", "łâx’", 1},  // a selection inside → leaves its bytes unmarked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TMarkedText text = test::Marked(c.text), pattern = test::Marked(c.pattern),
                          replacement = test::Marked(c.replacement);
        TByteBlock out;
        TForeign outForeign;
        const TReplaceAllResult r =
            ReplaceAllText(text.bytes, text.foreign, c.selStart, c.selLength, 0, pattern.bytes, pattern.foreign,
                           replacement.bytes, replacement.foreign, true, out, outForeign);
        EXPECT_EQ(test::Utf8Of(out.View(), outForeign), c.result);
        EXPECT_EQ(r.Count, c.count);
        // The replacer takes no selection, so only cases without one can be compared.
        if (c.selLength > 0) continue;
        // The replacer that streams lines gives the same.
        const TReplacer replacer(pattern.bytes, pattern.foreign, replacement.bytes, replacement.foreign, true);
        // Begins with text already in the line: Append must keep it and place the new marks one
        // byte further on.
        std::string line = "x";
        TForeign lineForeign;
        EXPECT_EQ(replacer.Append(text.bytes, text.foreign, line, lineForeign), c.count);
        EXPECT_EQ(test::Utf8Of(line, lineForeign), "x" + std::string(c.result));
    }
}

// The search begins one past searchPos, so 1 in "abc abc" skips the first match, while 0 and -1
// both begin at the start. SearchPos ends as -1 once a search runs out; with an empty pattern it
// stays as given, or moves to the end of the replaced selection. CaretPos is the offset after the
// last replacement, or -1 if there was none. A selection of 99 characters is cut at the end of the
// text. The largest int as searchPos has no next int to begin at and must give no match.
TEST(ReplaceAllText, Cases) {
    struct Case {
        std::string_view text;
        int selStart, selLength, searchPos;
        std::string_view pattern, replacement;
        bool matchCase;
        std::string_view result;
        int count, searchPosAfter, caret;
    } cases[] = {
        {"a a", 0, 0, 0, "a", "aa", true, "aa aa", 2, -1, 5},
        {"aaa", 0, 0, 0, "a", "", true, "", 3, -1, 0},
        {"abc abc", 0, 3, 0, "abc", "X", true, "X X", 2, -1, 3},   // the selection is replaced first
        {"abc abc", 0, 0, 1, "abc", "X", true, "abc X", 1, -1, 5},  // after the last match start
        {"abc abc", 0, 0, -1, "abc", "X", true, "X X", 2, -1, 3},
        {"abc", 0, 1, 0, "", "zz", true, "zzbc", 1, 2, 2},          // no find text: no search
        {"abc", 0, 0, 7, "", "zz", true, "abc", 0, 7, -1},
        {"abc", 0, 0, 0, "x", "y", true, "abc", 0, -1, -1},
        {"Ja ja JA j\xE4", 0, 0, 0, "ja", "jaa", false, "jaa jaa jaa j\xE4", 3, -1, 11},
        {"ab", 0, 0, 0, "a", "aa", true, "aab", 1, -1, 2},          // inserted text is not searched
        {"aaa", 0, 0, 0, "aa", "a", true, "aa", 1, -1, 1},
        {"abc", 1, 99, 0, "q", "X", true, "aX", 1, -1, 2},
        {"abc", 0, 0, 2147483647, "a", "X", true, "abc", 0, -1, -1},
    };
    for (const Case& c : cases) {
        const TReplaceAllResult r = ReplaceAllText(c.text, c.selStart, c.selLength, c.searchPos,
                                                   c.pattern, c.replacement, c.matchCase);
        EXPECT_EQ(r.Text, c.result) << c.text;
        EXPECT_EQ(r.Count, c.count) << c.text;
        EXPECT_EQ(r.SearchPos, c.searchPosAfter) << c.text;
        EXPECT_EQ(r.CaretPos, c.caret) << c.text;
    }
}

// The replace-all loop as the window runs it, editing the text after every match.
TReplaceAllResult LoopOnTheText(std::string t, int selStart, int selLength, int pos,
                                const std::string& pattern, const std::string& repl, bool matchCase) {
    // Count and CaretPos keep their initial values when nothing is replaced, and the random test
    // compares them in that state too.
    TReplaceAllResult r;
    const int n = static_cast<int>(pattern.size());
    if (selLength > 0) {
        t.replace(selStart, selLength, repl);
        ++r.Count;
        r.CaretPos = selStart + int(repl.size());
        // Leaves pos on the last inserted character, counted from 1, so the search goes on just
        // after the insertion. With selStart 0 and an empty replacement it is 0, which begins at
        // the first character.
        pos = selStart + 1 + int(repl.size()) - 1;
    }
    // An empty pattern would match everywhere without using up text, so it must skip the search
    // and leave pos alone.
    while (!pattern.empty()) {
        pos = pos > 0 ? pos + 1 : 1;
        bool found = false;
        // Tries each place where the whole pattern still fits; the bound is worked out from the
        // current size, since replacements change it.
        while (!found && pos + n - 1 <= int(t.size())) {
            found = true;
            for (int k = 0; k < n && found; ++k) {
                char a = t[pos - 1 + k], b = pattern[k];
                if (!matchCase) {
                    a = a >= 'a' && a <= 'z' ? char(a - 32) : a;
                    b = b >= 'a' && b <= 'z' ? char(b - 32) : b;
                }
                found = a == b;
            }
            pos += found ? 0 : 1;
        }
        if (!found) {
            pos = -1;
            break;
        }
        t.replace(pos - 1, n, repl);
        ++r.Count;
        r.CaretPos = pos - 1 + int(repl.size());
        // Stepping over the insertion keeps "a" to "aa" from matching its own output: a match at 1
        // sets pos to 2, and the next search begins at 3. As each round uses up at least one
        // original character, the loop ends.
        pos = pos + int(repl.size()) - 1;
    }
    r.Text = t;
    r.SearchPos = pos;
    return r;
}

// With only a, A and b in short texts, overlaps, case differences and repeated matches come up
// often. All four result fields must agree, not just the text.
TEST(ReplaceAllText, GivesWhatTheEditingLoopGives) {
    std::mt19937 random(5);
    auto make = [&](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += "aAb"[random() % 3];
        return s;
    };
    for (int round = 0; round < 2000; ++round) {
        const std::string text = make(random() % 20);
        // Patterns have 0 to 2 characters and replacements 0 to 3, so empty patterns, deletions
        // and growing text all occur.
        const std::string pattern = make(random() % 3), repl = make(random() % 4);
        const bool matchCase = random() % 2;
        int selStart = 0, selLength = 0;
        if (!text.empty() && random() % 2) {
            selStart = int(random() % text.size());
            // Stays between 1 and the characters left after selStart, so the reference loop never
            // gets a selection past the end.
            selLength = 1 + int(random() % (text.size() - selStart));
        }
        // Runs from -1 to the text length, covering both values that begin at the start and one
        // with nothing left to search.
        const int searchPos = int(random() % (text.size() + 2)) - 1;
        const TReplaceAllResult expected =
            LoopOnTheText(text, selStart, selLength, searchPos, pattern, repl, matchCase);
        const TReplaceAllResult r =
            ReplaceAllText(text, selStart, selLength, searchPos, pattern, repl, matchCase);
        ASSERT_EQ(r.Text, expected.Text) << text << " " << pattern << " " << repl;
        ASSERT_EQ(r.Count, expected.Count) << text << " " << pattern << " " << repl;
        ASSERT_EQ(r.SearchPos, expected.SearchPos) << text << " " << pattern << " " << repl;
        ASSERT_EQ(r.CaretPos, expected.CaretPos) << text << " " << pattern << " " << repl;
    }
}

}  // namespace
}  // namespace zem
