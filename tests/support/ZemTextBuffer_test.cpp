// The edit control's byte buffer against a plain string on random edit sequences.
#include "ZemTextBuffer.h"

#include <gtest/gtest.h>

#include <random>

using zem::TTextBuffer;

namespace {

// The line starts of a CR LF text, computed the slow and obvious way.
std::vector<std::size_t> LineStarts(const std::string& text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\r' && text[i + 1] == '\n') starts.push_back(i + 2);
    return starts;
}

std::size_t SnapIn(const std::string& text, std::size_t at) {
    at = std::min(at, text.size());
    return at > 0 && at < text.size() && text[at - 1] == '\r' && text[at] == '\n' ? at - 1 : at;
}

void ExpectSame(const TTextBuffer& b, const std::string& model, std::mt19937& rng, const std::string& where) {
    ASSERT_EQ(b.Slice(0, b.Size()), model) << where;
    const auto starts = LineStarts(model);
    ASSERT_EQ(b.LineCount(), starts.size()) << where;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        ASSERT_EQ(b.LineStart(i), starts[i]) << where << " line " << i;
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] - 2 : model.size();
        ASSERT_EQ(b.LineEnd(i), end) << where << " line " << i;
        longest = std::max(longest, end - starts[i]);
    }
    ASSERT_EQ(b.LongestLine(), longest) << where;
    for (int k = 0; k < 8; ++k) {
        const std::size_t at = rng() % (model.size() + 1);
        const std::size_t line = std::size_t(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
        ASSERT_EQ(b.LineOf(at), line) << where << " offset " << at;
        ASSERT_EQ(b.Snap(at), SnapIn(model, at)) << where << " offset " << at;
    }
}

std::string RandomBytes(std::mt19937& rng, std::size_t maxLength) {
    static const char kAlphabet[] = {'a', 'b', ' ', '\r', '\n', '\xE4', '\xF6', '\t', '\0'};
    std::string s(rng() % (maxLength + 1), ' ');
    for (char& c : s) c = kAlphabet[rng() % sizeof kAlphabet];
    return s;
}

}  // namespace

TEST(TextBuffer, LineBreaksBecomeCrLf) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"", ""}, {"a\rb\nc\r\nd", "a\r\nb\r\nc\r\nd"}, {"\r\r\n\n", "\r\n\r\n\r\n"}, {"x\r", "x\r\n"}};
    for (const Case& c : cases) EXPECT_EQ(zem::WithCrLf(c.in), c.out) << c.in;
}

TEST(TextBuffer, FillingInPiecesPairsACrWithTheLfOfTheNextPiece) {
    struct Case {
        std::vector<std::string> pieces;
        std::string text;
    } cases[] = {
        {{"a\r", "\nb"}, "a\r\nb"},
        {{"a\r", "\r\nb\r"}, "a\r\n\r\nb\r\n"},
        {{"\na\n", "\nb"}, "\r\na\r\n\r\nb"},
        {{std::string(70000, 'x') + "\r", "\n"}, std::string(70000, 'x') + "\r\n"},  // across the inner chunks too
    };
    for (const Case& c : cases) {
        TTextBuffer b;
        b.Append("old\r");
        b.Clear();
        for (const std::string& p : c.pieces) b.Append(p);
        b.EndAppend();
        EXPECT_EQ(b.Slice(0, b.Size()), c.text);
        EXPECT_EQ(b.LineCount(), LineStarts(c.text).size());
        EXPECT_FALSE(b.CanUndo());
        EXPECT_FALSE(b.Modified());
    }
}

// Random replaces, undos and redos; the model keeps every state of the history.
TEST(TextBuffer, RandomEditsAgreeWithAStringModel) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::mt19937 rng(seed);
        TTextBuffer b;
        std::vector<std::string> history{zem::WithCrLf(RandomBytes(rng, 40))};
        b.Append(history[0]);
        b.EndAppend();
        std::size_t done = 0, clean = 0;
        for (int op = 0; op < 400; ++op) {
            const std::string where = "seed " + std::to_string(seed) + " op " + std::to_string(op);
            const std::string& now = history[done];
            const unsigned kind = rng() % 10;
            if (kind < 6) {
                const std::size_t from = SnapIn(now, rng() % (now.size() + 1));
                const std::size_t to = SnapIn(now, from + rng() % 6);
                // Now and then a line longer than most, which an undo or a later edit takes away.
                const std::string bytes =
                    rng() % 16 == 0 ? std::string(1000 + rng() % 2000, 'x') : RandomBytes(rng, rng() % 4 == 0 ? 300 : 5);
                const std::string inserted = zem::WithCrLf(bytes);
                const std::size_t end = b.Replace(from, to, bytes, from);
                ASSERT_EQ(end, from + inserted.size()) << where;
                if (from == to && inserted.empty()) continue;
                std::string next = now.substr(0, from) + inserted + now.substr(to);
                history.resize(done + 1);
                if (clean > done) clean = std::size_t(-1);
                history.push_back(std::move(next));
                ++done;
            } else if (kind < 8) {
                ASSERT_EQ(b.CanUndo(), done > 0) << where;
                if (b.Undo() != TTextBuffer::npos) --done;
            } else if (kind < 9) {
                ASSERT_EQ(b.CanRedo(), done + 1 < history.size()) << where;
                if (b.Redo() != TTextBuffer::npos) ++done;
            } else {
                b.SetModified(false);
                clean = done;
            }
            ExpectSame(b, history[done], rng, where);
            ASSERT_EQ(b.Modified(), done != clean) << where;
        }
    }
}

// Typing joins steps: undoing everything still gives back the start, redoing the end.
TEST(TextBuffer, TypingStepsUndoToTheStartAndRedoToTheEnd) {
    for (unsigned seed : {11u, 12u, 13u}) {
        std::mt19937 rng(seed);
        TTextBuffer b;
        const std::string start = zem::WithCrLf(RandomBytes(rng, 60));
        b.Append(start);
        std::size_t caret = 0;
        for (int op = 0; op < 300; ++op) {
            const unsigned kind = rng() % 8;
            if (kind < 4) {
                caret = b.Replace(caret, caret, std::string(1, "ab \r"[rng() % 4]), caret, true);
            } else if (kind < 5 && caret > 0) {  // backspace
                const std::size_t from = b.Snap(caret - 1);
                caret = b.Replace(from, caret, "", caret, true);
            } else if (kind < 6 && caret < b.Size()) {  // delete forward
                const std::size_t to = std::min(b.Size(), caret + (b.At(caret) == '\r' ? 2 : 1));
                caret = b.Replace(caret, to, "", caret, true);
            } else {  // the caret goes elsewhere
                b.EndTyping();
                caret = b.Snap(rng() % (b.Size() + 1));
            }
        }
        const std::string end = b.Slice(0, b.Size());
        std::mt19937 check(seed);
        while (b.CanUndo()) b.Undo();
        ExpectSame(b, start, check, "undone");
        while (b.CanRedo()) b.Redo();
        ExpectSame(b, end, check, "redone");
    }
}

TEST(TextBuffer, TypedLettersAreOneStepAndAnEditWithoutHistoryClearsIt) {
    TTextBuffer b;
    b.Append("x");
    std::size_t caret = 1;
    for (char c : std::string("abc")) caret = b.Replace(caret, caret, std::string(1, c), caret, true);
    caret = b.Replace(caret - 1, caret, "", caret, true);  // backspace joins a deletion step only
    EXPECT_EQ(b.Slice(0, b.Size()), "xab");
    EXPECT_EQ(b.Undo(), 4u);
    EXPECT_EQ(b.Slice(0, b.Size()), "xabc");
    EXPECT_EQ(b.Undo(), 1u);
    EXPECT_EQ(b.Slice(0, b.Size()), "x");
    EXPECT_FALSE(b.CanUndo());
    b.Redo();
    b.SetModified(false);
    b.Replace(0, 1, "y", 0, false, false);
    EXPECT_FALSE(b.CanUndo());
    EXPECT_FALSE(b.CanRedo());
    EXPECT_TRUE(b.Modified());
}

TEST(TextBuffer, BigTextGrowsAndKeepsItsLines) {
    TTextBuffer b;
    std::string model;
    for (int i = 0; i < 50000; ++i) model += "rivi " + std::to_string(i) + "\r\n";
    b.Append(model);
    b.Replace(10, 10, std::string(3 << 20, 'z'), 10);  // grows the block with the gap mid-text
    model.insert(10, std::string(3 << 20, 'z'));
    EXPECT_EQ(b.Slice(0, b.Size()), model);
    EXPECT_EQ(b.LineCount(), 50001u);
    EXPECT_EQ(b.LongestLine(), (3u << 20) + 6);
    EXPECT_EQ(b.Contiguous(b.LineStart(40000), b.LineEnd(40000)), "rivi 40000");
}

// A byte map reaches the bytes on both sides of the gap and keeps the lines; a map that would
// make or unmake a line break is refused with the text untouched.
TEST(TextBuffer, MappingBytesInPlace) {
    TTextBuffer b;
    b.Append("a\x84\r\nb\x94");
    b.EndAppend();
    b.Replace(2, 2, "\x84", 2);  // the gap now lies inside the text
    std::array<unsigned char, 256> table;
    for (int i = 0; i < 256; ++i) table[i] = (unsigned char)i;
    table[0x84] = 0xE4;
    table[0x94] = 0xF6;
    b.MapBytes(table);
    EXPECT_EQ(b.Slice(0, b.Size()), "a\xE4\xE4\r\nb\xF6");
    EXPECT_EQ(b.LineCount(), 2u);
    EXPECT_FALSE(b.CanUndo());
    table['x'] = '\n';
    EXPECT_THROW(b.MapBytes(table), std::invalid_argument);
    EXPECT_EQ(b.Slice(0, b.Size()), "a\xE4\xE4\r\nb\xF6");
}

// A long replacement whose only lone CR or LF lies deep inside (past the first 4080 bytes that
// one round of the sixteen-at-a-time count covers) still has its breaks made CR LF.
TEST(TextBuffer, LoneBreaksDeepInALongReplacement) {
    for (const std::size_t at : {std::size_t(15), std::size_t(4095), std::size_t(9001)}) {
        for (const char lone : {'\r', '\n'}) {
            std::string text;
            while (text.size() < 10000) text += "rivi\r\n";
            text.insert(at, 1, lone);
            TTextBuffer b;
            b.Replace(0, 0, text, 0);
            EXPECT_EQ(b.Slice(0, b.Size()), zem::WithCrLf(text)) << at << " " << int(lone);
            EXPECT_EQ(b.LineCount(), std::size_t(std::count(text.begin(), text.end(), '\n')) + (lone == '\r' ? 2 : 1));
        }
    }
}

// Replacing most of a big text keeps the old block for undo instead of copying the removed
// bytes: the kept head and tail (one of them split by the gap) and the lines agree with a
// string model through replace, undo, redo and an edit after it.
// ExpectSame for texts too big for a printed difference: the first differing offset instead.
void SameBig(const TTextBuffer& b, const std::string& model, std::mt19937& rng, const std::string& where) {
    const std::string text = b.Slice(0, b.Size());
    const auto diff = std::mismatch(text.begin(), text.end(), model.begin(), model.end());
    ASSERT_TRUE(text == model) << where << ": sizes " << text.size() << " / " << model.size() << ", first difference at "
                               << (diff.first - text.begin());
    ExpectSame(b, model, rng, where);
}

TEST(TextBuffer, ReplacingMostOfABigTextUndoesAndRedoes) {
    std::mt19937 rng(7);
    std::string model;
    while (model.size() < (3u << 20)) model += "rivi " + std::to_string(model.size()) + "\r\n";
    TTextBuffer b;
    b.Append(model);
    b.EndAppend();
    std::size_t gapAt = model.size() - 1000;  // the gap inside the kept tail
    if (model[gapAt - 1] == '\r') --gapAt;      // not between CR and LF
    b.Replace(gapAt, gapAt, "x", gapAt);
    model.insert(gapAt, "x");
    const std::string original = model;
    const std::size_t from = 12;
    std::size_t to = model.size() - 5000;
    if (model[to - 1] == '\r') --to;
    std::string replacement;
    while (replacement.size() < (1u << 20) + 100) replacement += "uusi\r\n";
    b.Replace(from, to, replacement, 0);
    model.replace(from, to - from, replacement);
    SameBig(b, model, rng, "replaced");
    ASSERT_NE(b.Undo(), TTextBuffer::npos);
    SameBig(b, original, rng, "undone");
    ASSERT_NE(b.Redo(), TTextBuffer::npos);
    SameBig(b, model, rng, "redone");
    b.Replace(3, 3, "\xE4", 3);
    model.insert(3, "\xE4");
    SameBig(b, model, rng, "edited after");
    b.Undo();
    b.Undo();
    SameBig(b, original, rng, "undone twice");
}
