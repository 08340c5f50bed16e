/*
 * Checks that bytes map one to one to characters and that the memo built on this mapping gives
 * back the bytes it was filled with, its line breaks written as CR LF. Offsets and lengths count
 * bytes of that text, which the selection, replacement and undo tests rely on. The later tests
 * cover reported lines, word wrap, the clipboard and copied settings. Each test fills its own
 * memo, but the clipboard is shared by the whole application.
 */
#include "ZemCodec.h"
#include "ZemMemo.h"

#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

#include <set>

using zem::platform::TMemo;

namespace {

std::string AllBytesExceptBreaks() {
    std::string s;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end. NUL is among the 254 bytes returned.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n') s += char(b);
    return s;
}

}  // namespace

TEST(Codec, EveryByteMapsToADistinctCharacterAndBack) {
    std::set<char16_t> seen;
    for (int b = 0; b < 256; ++b) {
        const QChar ch = zem::platform::ByteToChar(static_cast<unsigned char>(b));
        EXPECT_TRUE(seen.insert(ch.unicode()).second) << b;
        // The cast matters where char is signed: byte 0xE4 would otherwise compare as -28 with
        // 228.
        EXPECT_EQ(static_cast<unsigned char>(zem::platform::CharToByte(ch)), b);
    }
    EXPECT_EQ(zem::platform::CharToByte(QChar(0x20AC)), '\x80');
    EXPECT_EQ(zem::platform::CharToByte(QChar(0x0430)), '?');  // Cyrillic a has no byte
}

TEST(Memo, EveryByteValueSurvivesTheEditControl) {
    TMemo memo;
    const std::string line = AllBytesExceptBreaks();
    // Four lines, the third of them empty: 254 + 2 + 254 + 2 + 2 + 3 = 517 bytes, which Length and
    // SelLength must both report.
    const std::string text = line + "\r\n" + line + "\r\n\r\nend";
    memo.SetText(text);
    EXPECT_EQ(memo.Text(), text);
    EXPECT_EQ(memo.LineCount(), 4);
    EXPECT_EQ(memo.Line(1), line);
    EXPECT_EQ(memo.Length(), int(text.size()));
    memo.selectAll();
    EXPECT_EQ(memo.SelText(), text);
    EXPECT_EQ(memo.SelLength(), int(text.size()));
}

TEST(Memo, LoneCrAndLoneLfEndLinesToo) {
    TMemo memo;
    memo.SetText("a\rb\nc\r\nd");
    EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"a", "b", "c", "d"}));
    // Breaks are not kept as they came: 8 bytes go in and 10 come out, because the lone CR and the
    // lone LF each become a pair.
    EXPECT_EQ(memo.Text(), "a\r\nb\r\nc\r\nd");
}

TEST(Memo, OffsetsCountALineBreakAsTwo) {
    TMemo memo;
    memo.SetText("ab\r\ncde\r\n\r\nf");
    struct Case {
        int start, length;      // set
        int wantStart, wantLength;
        int endLine, endColumn;
        const char* selected;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, ""},
        {2, 0, 2, 0, 0, 2, ""},
        {3, 0, 2, 0, 0, 2, ""},  // inside the break: at the line end
        {4, 0, 4, 0, 1, 0, ""},
        {1, 4, 1, 4, 1, 1, "b\r\nc"},
        {4, 5, 4, 5, 2, 0, "cde\r\n"},
        {9, 3, 9, 3, 3, 1, "\r\nf"},
        {12, 0, 12, 0, 3, 1, ""},
        {50, 0, 12, 0, 3, 1, ""},  // beyond the end: at the end
    };
    for (const Case& c : cases) {
        // The start is set first, since the length is measured from it. One memo serves all the
        // cases, so each also has to replace the selection left by the one before.
        memo.SetSelStart(c.start);
        memo.SetSelLength(c.length);
        EXPECT_EQ(memo.SelStart(), c.wantStart) << c.start;
        EXPECT_EQ(memo.SelLength(), c.wantLength) << c.start;
        EXPECT_EQ(memo.SelEndLine(), c.endLine) << c.start;
        EXPECT_EQ(memo.SelEndColumn(), c.endColumn) << c.start;
        EXPECT_EQ(memo.SelText(), c.selected) << c.start;
    }
    EXPECT_EQ(memo.Length(), 12);
}

TEST(Memo, ReplaceSelectionLeavesNothingToUndoAndMarksModified) {
    TMemo memo;
    memo.SetText("one two");
    memo.SetModified(false);
    memo.SetSelStart(4);
    memo.SetSelLength(3);
    memo.ReplaceSelection("x\r\ny");
    EXPECT_EQ(memo.Text(), "one x\r\ny");
    EXPECT_TRUE(memo.Modified());
    // The caret ends up behind the inserted text: start 4 plus 4 bytes, the break counting as two.
    EXPECT_EQ(memo.SelStart(), 8);
    EXPECT_FALSE(memo.IsUndoAvailable());
}

TEST(Memo, UndoableReplaceIsOneStepThatKeepsTheHistoryBeforeIt) {
    std::string big;  // lines of 100 bytes, cut so that its CR LF lies across the pieces' border
    while (big.size() < (1 << 21)) big += std::string(98, 'x') + "\r\n";
    // The loop stops at 2097200 bytes. Cutting to 2097151 leaves 51 x's on the last line, so the
    // CR added next is byte 2097152, the last of the first 2 MiB, and its LF starts the next
    // piece.
    big.resize((1 << 21) - 1);
    big += "\r\nyyyyy";
    struct Case {
        std::string text, replacement, want;
        int start, length;
    } cases[] = {
        {"one two", "x\r\ny", "zone x\r\ny", 5, 3},
        {"a\r\nb\r\nc", "", "za\r\nc", 4, 3},
        // more than one piece of the insertion, with a CR LF across the pieces' border
        {"ab", big, "za" + big + "b", 2, 0},
    };
    for (const Case& c : cases) {
        TMemo memo;
        memo.SetText(c.text);
        memo.SetModified(false);
        // Typed at offset 0, where a fill leaves the caret, so the starts in the table count this
        // z too: in "zone two" offset 5 is the t.
        memo.insertPlainText(QStringLiteral("z"));  // the earlier history
        memo.SetSelStart(c.start);
        memo.SetSelLength(c.length);
        memo.ReplaceSelectionUndoable(c.replacement);
        EXPECT_EQ(memo.Text(), c.want);
        EXPECT_EQ(memo.SelStart(), c.start + int(c.replacement.size()));
        EXPECT_TRUE(memo.Modified());
        // One undo must take back the whole replacement, however many pieces it was inserted in,
        // and leave the z. The second removes the z and returns to the state marked unmodified.
        memo.undo();
        EXPECT_EQ(memo.Text(), "z" + c.text);
        memo.undo();
        EXPECT_EQ(memo.Text(), c.text);
        EXPECT_FALSE(memo.Modified());
        memo.redo();
        memo.redo();
        EXPECT_EQ(memo.Text(), c.want);
    }
}

TEST(Memo, ReportedLinesLeaveOutTheEmptyLineAfterAFinalBreak) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}}, {"a", {"a"}}, {"a\r\n", {"a"}}, {"a\r\n\r\n", {"a", ""}}, {"\r\nb\xE4", {"", "b\xE4"}},
    };
    for (const Case& c : cases) {
        TMemo memo;
        memo.SetText(c.text);
        // The texts are short enough to fit on a line, so wrapping must not change the result. The
        // empty text reports no line at all, although Lines() gives one empty line for it.
        for (bool wrap : {false, true}) {
            memo.SetWordWrap(wrap);
            std::vector<std::string> lines;
            memo.ForEachReportedLine([&lines](std::string_view line) { lines.emplace_back(line); });
            EXPECT_EQ(lines, c.lines) << c.text << " wrap " << wrap;
        }
    }
}

TEST(Memo, WrapShowsOnlyTheVerticalScrollBarAndReportsScreenLines) {
    TMemo memo;
    memo.resize(200, 200);
    // The 200 x's have no space to break at, so wrapping has to split inside the word. How many
    // screen lines that makes depends on the font, hence only a lower bound below.
    memo.SetText(std::string(200, 'x') + "\r\nshort");
    EXPECT_EQ(memo.ReportedLines().size(), 2u);
    memo.SetWordWrap(true);
    EXPECT_TRUE(memo.WordWrap());
    EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const auto lines = memo.ReportedLines();
    EXPECT_GT(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "short");
    memo.SetWordWrap(false);
    EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(Memo, ClipboardKeepsBytesAndPasteMapsForeignCharacters) {
    TMemo memo;
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    memo.SetText("a\xA0" "b\tc");  // non-breaking space and tab
    memo.selectAll();
    memo.CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("a\u00A0b\tc"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\u0430\u20AC\r\nz"));
    // Only the a is replaced: the Cyrillic letter has no byte and becomes "?", while the euro sign
    // becomes 0x80.
    memo.SetSelStart(0);
    memo.SetSelLength(1);
    memo.PasteFromClipboard();
    EXPECT_EQ(memo.Text(), "?\x80\r\nz\xA0" "b\tc");
}

TEST(Memo, CloneTakesViewSettingsButNotText) {
    TMemo a, b;
    a.SetText("text");
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(17);
    a.setFont(f);
    a.SetFontColor(Qt::red);
    a.SetBackgroundColor(Qt::blue);
    a.SetWordWrap(true);
    b.CloneSettingsFrom(a);
    EXPECT_EQ(b.font().pointSize(), 17);
    EXPECT_EQ(b.FontColor(), QColor(Qt::red));
    EXPECT_EQ(b.BackgroundColor(), QColor(Qt::blue));
    EXPECT_TRUE(b.WordWrap());
    // The scroll bar policy follows from wrapping, so the setting has to take effect in b and not
    // merely be stored.
    EXPECT_EQ(b.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(b.Text(), "");
}
