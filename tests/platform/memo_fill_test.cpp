// Filling the memo in pieces: breaks that straddle a piece, and the state a fill leaves.
#include "ZemMemo.h"

#include <gtest/gtest.h>

using zem::platform::TMemo;

TEST(MemoFill, BreaksAcrossPiecesAndTheStateAfterwards) {
    // The long line stops one byte short of 2097152, so in the first case the CR is the last byte
    // of its piece. In the third case the x fills the piece, and a lone LF opening the next one
    // must still end a line.
    const std::size_t piece = std::size_t(1) << 21;
    const std::string longLine(piece - 1, 'a');
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {longLine + "\r\nb", {longLine, "b"}},          // CR ends one piece, LF begins the next
        {longLine + "\r\r\nb", {longLine, "", "b"}},
        {longLine + "x\nb\r", {longLine + "x", "b", ""}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        TMemo memo;
        // The first fill gives the second one old text to replace; afterwards the caret must be at
        // 0 with nothing to undo.
        memo.SetText("old text");
        memo.SetModified(true);
        memo.SetText(c.bytes);
        EXPECT_EQ(memo.Lines(), c.lines) << c.bytes.size();
        EXPECT_EQ(memo.SelStart(), 0);
        EXPECT_FALSE(memo.IsUndoAvailable());
    }
}

TEST(MemoFill, KeepsTabStopsAndTypingUndoesAgain) {
    TMemo memo;
    const qreal tabs = memo.tabStopDistance();
    memo.SetText("a\tb\r\nc");
    EXPECT_EQ(memo.tabStopDistance(), tabs);
    // A fill leaves no undo history, yet typing after it must be recorded again.
    memo.insertPlainText(QStringLiteral("x"));
    EXPECT_TRUE(memo.IsUndoAvailable());
}

TEST(MemoFill, FromPiecesWhoseBreaksStraddleThem) {
    struct Case {
        std::vector<std::string> pieces;
        std::vector<std::string> lines;
    } cases[] = {
        {{"a\r", "\nb"}, {"a", "b"}},
        {{"a\r", "\r\nb\r"}, {"a", "", "b", ""}},
        {{"\na\n", "\nb"}, {"", "a", "", "b"}},
        {{"\r", "\n", "\n\xE4"}, {"", "", "\xE4"}},
        {{}, {""}},
    };
    for (const Case& c : cases) {
        TMemo memo;
        memo.SetText("old\r");  // a CR ending an earlier fill is not carried into this one
        std::size_t at = 0;
        // An empty view ends the fill, so no piece listed above is empty. With no pieces the first
        // call ends it and one empty line remains.
        memo.SetTextFrom([&] { return at < c.pieces.size() ? std::string_view(c.pieces[at++]) : std::string_view(); });
        EXPECT_EQ(memo.Lines(), c.lines) << c.pieces.size();
        std::vector<std::string> streamed;
        // The count leaves out the last line; for a memo of one line it is 0 and nothing is
        // streamed.
        memo.ForEachLine(memo.LineCount() - 1, [&](std::string_view line) { streamed.emplace_back(line); });
        EXPECT_EQ(streamed, std::vector<std::string>(c.lines.begin(), c.lines.end() - 1));
    }
}
