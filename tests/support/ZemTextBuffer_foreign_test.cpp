// The edit control's buffer keeps its foreign characters through every edit, undo and redo:
// checked against a model of the text as whole characters.
#include "BigBlock.h"
#include "ZemTextBuffer.h"

#include <gtest/gtest.h>

#include <random>

using zem::TForeign;
using zem::TTextBuffer;

namespace {

// A text as its bytes and the starts of its foreign characters.
struct Model {
    std::string bytes;
    TForeign foreign;

    std::size_t Snap(std::size_t at) const {  // down to a character's start, not inside CR LF
        at = std::min(at, bytes.size());
        for (std::size_t m : foreign)
            if (m < at && at < m + zem::ForeignLength(static_cast<unsigned char>(bytes[m]))) return m;
        return at > 0 && at < bytes.size() && bytes[at - 1] == '\r' && bytes[at] == '\n' ? at - 1 : at;
    }
    Model Replaced(std::size_t from, std::size_t to, const Model& with) const {
        Model out{bytes.substr(0, from) + with.bytes + bytes.substr(to), {}};
        for (std::size_t m : foreign)
            if (m < from) out.foreign.push_back(m);
        for (std::size_t m : with.foreign) out.foreign.push_back(from + m);
        for (std::size_t m : foreign)
            if (m >= to) out.foreign.push_back(m - (to - from) + with.bytes.size());
        return out;
    }
};

// Windows-1252 bytes that look like UTF-8 among foreign characters of two, three and four bytes.
Model RandomText(std::mt19937& rng, std::size_t maxParts) {
    static const char* const kForeign[] = {"\xC5\x82", "\xE2\x86\x92", "\xF0\x9F\x98\x80", "\xD0\x9F"};
    static const char kBytes[] = {'a', ' ', '\r', '\n', '\xC4', '\x94', '\xE2', '\x80', '\xA0'};
    Model m;
    for (std::size_t n = rng() % (maxParts + 1); n > 0; --n) {
        if (rng() % 3 == 0) {
            m.foreign.push_back(m.bytes.size());
            m.bytes += kForeign[rng() % 4];
        } else {
            const char c = kBytes[rng() % sizeof kBytes];
            if (c == '\r' || c == '\n') m.bytes += "\r\n";
            else m.bytes += c;
        }
    }
    return m;
}

void ExpectSame(const TTextBuffer& b, const Model& model, std::mt19937& rng, const std::string& where) {
    ASSERT_EQ(b.Slice(0, b.Size()), model.bytes) << where;
    ASSERT_EQ(b.ForeignIn(0, b.Size()), model.foreign) << where;
    ASSERT_EQ(b.HasForeign(), !model.foreign.empty()) << where;
    for (int k = 0; k < 8; ++k) {
        const std::size_t at = rng() % (model.bytes.size() + 1);
        ASSERT_EQ(b.Snap(at), model.Snap(at)) << where << " offset " << at;
        const bool starts = std::count(model.foreign.begin(), model.foreign.end(), at) > 0;
        ASSERT_EQ(b.ForeignAt(at) > 0, starts) << where << " offset " << at;
        const std::size_t to = std::min(model.bytes.size(), at + rng() % 12);
        TForeign part;
        for (std::size_t m : model.foreign)
            if (m >= at && m < to) part.push_back(m - at);
        ASSERT_EQ(b.ForeignIn(at, to), part) << where << " range " << at << ".." << to;
    }
}

}  // namespace

TEST(TextBufferForeign, RandomEditsUndosAndRedosKeepEveryForeignCharacter) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 rng(seed);
        TTextBuffer b;
        std::vector<Model> history{RandomText(rng, 30)};
        b.Append(history[0].bytes);
        b.EndAppend();
        b.SetForeign(history[0].foreign);
        std::size_t done = 0;
        for (int op = 0; op < 400; ++op) {
            const std::string where = "seed " + std::to_string(seed) + " op " + std::to_string(op);
            const Model& now = history[done];
            const unsigned kind = rng() % 10;
            if (kind < 6) {
                // Ends picked anywhere: the buffer snaps them down to whole characters.
                const std::size_t from = rng() % (now.bytes.size() + 1);
                const std::size_t to = from + rng() % 7;
                const Model with = RandomText(rng, rng() % 4 == 0 ? 40 : 3);
                const bool typing = rng() % 2 == 0;
                const std::size_t f = now.Snap(from), t = now.Snap(std::max(to, from));
                b.Replace(from, to, with.bytes, from, typing, true, with.foreign);
                if (f == t && with.bytes.empty()) continue;
                history.resize(done + 1);
                history.push_back(now.Replaced(f, t, with));
                ++done;
            } else if (kind < 8) {
                if (b.Undo() == TTextBuffer::npos) continue;
                // Typing joins steps: the model goes back to the state the buffer shows.
                const std::string shown = b.Slice(0, b.Size());
                while (done > 0 && history[done].bytes != shown) --done;
            } else {
                if (b.Redo() == TTextBuffer::npos) continue;
                const std::string shown = b.Slice(0, b.Size());
                while (done + 1 < history.size() && history[done].bytes != shown) ++done;
            }
            ExpectSame(b, history[done], rng, where);
        }
    }
}

TEST(TextBufferForeign, FillingMarksOnlyWellFormedForeignSequences) {
    TTextBuffer b;
    // ł, then "Ä”" of Windows-1252 (C4 94, itself UTF-8 of a character beyond it), then € as
    // UTF-8 (a Windows-1252 character), then a cut-off sequence.
    b.Append("\xC5\x82 \xC4\x94 \xE2\x82\xAC \xE2\x86");
    b.EndAppend();
    b.SetForeign({0, 3, 6, 10, 40});
    EXPECT_EQ(b.ForeignIn(0, b.Size()), (TForeign{0, 3}));
    EXPECT_EQ(b.ForeignAt(0), 2u);
    EXPECT_EQ(b.Snap(1), 0u);
}

TEST(TextBufferForeign, MappingBytesLeavesForeignCharactersAlone) {
    TTextBuffer b;
    b.Append("\x84\xC5\x84x");  // a DOS ä, a foreign ń (C5 84), x
    b.EndAppend();
    b.SetForeign({1});
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i) table[std::size_t(i)] = static_cast<unsigned char>(i);
    table[0x84] = 0xE4;
    b.MapBytes(table);
    EXPECT_EQ(b.Slice(0, b.Size()), "\xE4\xC5\x84x");
    EXPECT_EQ(b.ForeignIn(0, b.Size()), (TForeign{1}));
}

// Replacing most of a big text (the old block kept as the undo step) and taking over a whole new
// text both carry the marks there and back.
TEST(TextBufferForeign, WholeTextReplacesKeepTheMarks) {
    Model big;
    while (big.bytes.size() < (2u << 20)) {
        big.bytes += "rivi ";
        big.foreign.push_back(big.bytes.size());
        big.bytes += "\xE2\x86\x92\r\n";
    }
    TTextBuffer b;
    b.Append(big.bytes);
    b.EndAppend();
    b.SetForeign(big.foreign);
    std::mt19937 rng(3);
    const Model with{"\xC5\x81\xD3" "d\xC5\xBA", {0, 4}};
    const std::size_t to = big.bytes.size() - 9;
    b.Replace(5, to, with.bytes, 0);
    ExpectSame(b, big.Replaced(5, to, Model{with.bytes, {}}), rng, "replaced without marks");
    ASSERT_NE(b.Undo(), TTextBuffer::npos);
    ExpectSame(b, big, rng, "undone");
    b.Replace(5, to, with.bytes, 0, false, true, with.foreign);
    ExpectSame(b, big.Replaced(5, to, with), rng, "replaced with marks");
    ASSERT_NE(b.Undo(), TTextBuffer::npos);
    ExpectSame(b, big, rng, "undone again");
    ASSERT_NE(b.Redo(), TTextBuffer::npos);
    ExpectSame(b, big.Replaced(5, to, with), rng, "redone");
    ASSERT_NE(b.Undo(), TTextBuffer::npos);

    // A whole new text: everything after the first line, the first line's marks its own.
    zem::TByteBlock whole;
    const std::string head = big.bytes.substr(0, 10);
    whole.Append(head);
    whole.Append("\xCE\xA9");
    const Model adopted{head + "\xCE\xA9", {5, 10}};
    ASSERT_TRUE(b.ReplaceAdopting(whole, 10, 0, 0, adopted.foreign));
    ExpectSame(b, adopted, rng, "adopted");
    ASSERT_NE(b.Undo(), TTextBuffer::npos);
    ExpectSame(b, big, rng, "adoption undone");
    ASSERT_NE(b.Redo(), TTextBuffer::npos);
    ExpectSame(b, adopted, rng, "adoption redone");
}
