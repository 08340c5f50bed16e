// The edit control driven as a user drives it: real key, mouse and input-method events, the
// primary selection, wrapping into screen lines, the context menu and the accessibility view.
#include "BigBlock.h"
#include "ZemCodec.h"
#include "ZemMemo.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using zem::platform::TMemo;

namespace {

const std::string kFinnish = "Hyv\xE4\xE4 p\xE4iv\xE4\xE4!\r\ntoinen rivi";  // "Hyvää päivää!" and a second line

struct ShownMemo {
    TMemo memo;
    explicit ShownMemo(const std::string& text) {
        QFont f(QStringLiteral("DejaVu Sans Mono"));
        f.setPixelSize(14);
        memo.setFont(f);
        memo.resize(400, 200);
        memo.SetText(text);
        memo.show();
        memo.setFocus();
        QApplication::processEvents();
    }
    // The viewport point of the caret when it stands at `offset`.
    QPoint At(int offset) {
        const int caret = memo.SelStart(), length = memo.SelLength();
        memo.SetSelStart(offset);
        const QPoint p = memo.CaretRect().center() + QPoint(1, 0);
        memo.SetSelStart(caret);
        memo.SetSelLength(length);
        return p;
    }
};

// Typed characters as the keyboard gives them, letters outside ASCII included.
void Type(TMemo& memo, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&memo, &press);
    }
}

}  // namespace

TEST(MemoKeys, MovesAndTheirShiftForms) {
    struct Case {
        int start;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
        int selStart, selLength;
    } cases[] = {
        {0, {{Qt::Key_Right, Qt::ControlModifier}}, 6, 0},  // over "Hyvää " as one word
        {0, {{Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}}, 0, 12},
        {13, {{Qt::Key_Left, Qt::ControlModifier}}, 12, 0},  // "!" is a word of its own
        {12, {{Qt::Key_Left, Qt::ControlModifier}}, 6, 0},
        {3, {{Qt::Key_End, Qt::NoModifier}}, 13, 0},
        {3, {{Qt::Key_Home, Qt::ShiftModifier}}, 0, 3},
        {3, {{Qt::Key_Down, Qt::NoModifier}}, 18, 0},
        {18, {{Qt::Key_Up, Qt::NoModifier}}, 3, 0},
        {13, {{Qt::Key_Right, Qt::ShiftModifier}}, 13, 2},  // the line break is one step of two bytes
        {15, {{Qt::Key_Left, Qt::NoModifier}}, 13, 0},
        {5, {{Qt::Key_End, Qt::ControlModifier}}, 26, 0},
        {5, {{Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier}}, 0, 5},
        {5, {{Qt::Key_PageDown, Qt::NoModifier}}, 26, 0},
    };
    ShownMemo m(kFinnish);
    for (const Case& c : cases) {
        m.memo.SetSelStart(c.start);
        for (const auto& [key, mods] : c.keys) QTest::keyClick(&m.memo, Qt::Key(key), mods);
        EXPECT_EQ(m.memo.SelStart(), c.selStart) << c.start << " key " << c.keys[0].first;
        EXPECT_EQ(m.memo.SelLength(), c.selLength) << c.start << " key " << c.keys[0].first;
    }
}

TEST(MemoKeys, TypingIsOneUndoStepAndEditingKeysWork) {
    ShownMemo m("ab\r\ncd");
    m.memo.SetModified(false);
    m.memo.SetSelStart(2);
    Type(m.memo, QString::fromUtf8("x\u00E4\u0430"));  // a Cyrillic letter has no byte
    EXPECT_EQ(m.memo.Text(), "abx\xE4?\r\ncd");
    QTest::keyClick(&m.memo, Qt::Key_Backspace);
    QTest::keyClick(&m.memo, Qt::Key_Return);
    QTest::keyClick(&m.memo, Qt::Key_Tab);
    QTest::keyClick(&m.memo, Qt::Key_Delete);  // joins the line below
    EXPECT_EQ(m.memo.Text(), "abx\xE4\r\n\tcd");
    QTest::keyClick(&m.memo, Qt::Key_Insert);
    EXPECT_TRUE(m.memo.OverwriteMode());
    QTest::keyClicks(&m.memo, QStringLiteral("XYZ"));  // overwrites up to the line's end only
    EXPECT_EQ(m.memo.Text(), "abx\xE4\r\n\tXYZ");
    QTest::keyClick(&m.memo, Qt::Key_Insert);
    m.memo.SetSelStart(0);  // a caret move ends the typing step
    QTest::keyClick(&m.memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m.memo.Text(), "abx\xE4\r\n\tcd");
    while (m.memo.IsUndoAvailable()) QTest::keyClick(&m.memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m.memo.Text(), "ab\r\ncd");
    EXPECT_FALSE(m.memo.Modified());
    QTest::keyClick(&m.memo, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(m.memo.Modified());
    QTest::keyClick(&m.memo, Qt::Key_Backspace, Qt::ControlModifier);
    QTest::keyClick(&m.memo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m.memo.SelLength(), m.memo.Length());
}

TEST(MemoMouse, ClickShiftClickDoubleAndTripleClick) {
    ShownMemo m(kFinnish);
    QWidget* view = m.memo.viewport();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, m.At(8));
    EXPECT_EQ(m.memo.SelStart(), 8);
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, m.At(20));
    EXPECT_EQ(m.memo.SelStart(), 8);
    EXPECT_EQ(m.memo.SelLength(), 12);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, m.At(8));
    EXPECT_EQ(m.memo.SelText(), "p\xE4iv\xE4\xE4");  // ä is a letter of the word
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, m.At(8));  // the third click
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, m.At(8));
    EXPECT_EQ(m.memo.SelText(), "Hyv\xE4\xE4 p\xE4iv\xE4\xE4!\r\n");
}

TEST(MemoMouse, DragSelectsAndTheSelectionIsPastedByTheMiddleButton) {
    ShownMemo m(kFinnish);
    QWidget* view = m.memo.viewport();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, m.At(0));
    QMouseEvent move(QEvent::MouseMove, m.At(5), view->mapToGlobal(m.At(5)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, m.At(5));
    EXPECT_EQ(m.memo.SelText(), "Hyv\xE4\xE4");
    EXPECT_EQ(TMemo::PrimarySelectionText(), QString::fromUtf8("Hyvää"));
    QTest::mouseClick(view, Qt::MiddleButton, Qt::NoModifier, m.At(26));
    EXPECT_EQ(m.memo.Text(), kFinnish + "Hyv\xE4\xE4");
}

TEST(MemoInput, PreeditIsShownButOnlyTheCommitEntersTheText) {
    ShownMemo m("ab");
    m.memo.SetSelStart(1);
    QInputMethodEvent compose(QString::fromUtf8("\u00A8"), {});  // a dead diaeresis being composed
    QApplication::sendEvent(&m.memo, &compose);
    EXPECT_EQ(m.memo.Text(), "ab");
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\u00E4"));
    QApplication::sendEvent(&m.memo, &commit);
    EXPECT_EQ(m.memo.Text(), "a\xE4" "b");
    EXPECT_EQ(m.memo.inputMethodQuery(Qt::ImSurroundingText).toString(), QString::fromUtf8("aäb"));
    EXPECT_EQ(m.memo.inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
}

// Screen lines break after a space that fits, a too-long word where it overflows; together
// they are the line, and none is wider than the window.
TEST(MemoWrap, ScreenLinesCoverTheLineAndFitTheWidth) {
    std::string line;
    for (int i = 0; i < 40; ++i) line += "sana" + std::to_string(i) + " ";
    line += std::string(300, 'x');
    ShownMemo m(line + "\r\nlyhyt");
    m.memo.SetWordWrap(true);
    const std::vector<std::string> screen = m.memo.ReportedLines();
    ASSERT_GT(screen.size(), 4u);
    std::string joined;
    const QFontMetrics metrics(m.memo.font());
    for (std::size_t i = 0; i + 1 < screen.size(); ++i) {
        joined += screen[i];
        std::string shown = screen[i];
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();  // spaces may hang over
        EXPECT_LE(metrics.horizontalAdvance(zem::platform::BytesToQString(shown)), m.memo.viewport()->width()) << i;
        if (i < 5) {
            EXPECT_EQ(screen[i].back(), ' ') << "a break after a space: " << screen[i];
        }
    }
    EXPECT_EQ(joined, line);
    EXPECT_EQ(screen.back(), "lyhyt");
    // Down moves by screen lines, End goes to the end of the screen line.
    m.memo.SetSelStart(0);
    QTest::keyClick(&m.memo, Qt::Key_Down);
    EXPECT_EQ(m.memo.SelStart(), int(screen[0].size()));
    m.memo.resize(250, 200);  // a narrower window wraps into more lines
    EXPECT_GT(m.memo.ReportedLines().size(), screen.size());
}

// The horizontal scroll range is as wide as the longest line there is: a long line that an undo
// or a deletion takes away takes its width with it.
TEST(MemoScroll, TheHorizontalRangeFollowsTheLongestLineThatRemains) {
    ShownMemo m("lyhyt\r\nrivi");
    const QScrollBar* h = m.memo.horizontalScrollBar();
    const int narrow = h->maximum();
    QGuiApplication::clipboard()->setText(QString(400, QLatin1Char('x')));
    m.memo.SetSelStart(5);
    QTest::keyClick(&m.memo, Qt::Key_V, Qt::ControlModifier);
    const int wide = h->maximum();
    EXPECT_GT(wide, narrow);
    QTest::keyClick(&m.memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(h->maximum(), narrow) << "after undo";
    QTest::keyClick(&m.memo, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(h->maximum(), wide) << "after redo";
    QTest::keyClick(&m.memo, Qt::Key_Home);
    QTest::keyClick(&m.memo, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(&m.memo, Qt::Key_Delete);
    EXPECT_EQ(h->maximum(), h->minimum()) << "after deleting the line";
}

// Control bytes are told apart at a glance: the form feed (a page break in print) has a sign of
// its own, the others (an undefined byte too) a box with their hex digits; a tab is room only.
// Each is drawn alone at the start of the text, so that equal drawings give equal pixels.
TEST(MemoPaint, ControlBytesAreToldApart) {
    ShownMemo m("");
    m.memo.clearFocus();  // no caret in the picture
    const auto firstCell = [&m](const std::string& text) {
        m.memo.SetText(text);
        const QImage shown = m.memo.viewport()->grab().toImage();
        m.memo.SetSelStart(1);
        const int right = m.memo.CaretRect().x() - 1;
        m.memo.SetSelStart(0);
        return shown.copy(QRect(m.memo.CaretRect().topLeft(), QPoint(right, m.memo.CaretRect().bottom())));
    };
    const auto inked = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0)) return true;
        return false;
    };
    const QImage formFeed = firstCell("\f"), escape = firstCell("\x1B"), bell = firstCell("\x07"),
                 undefined = firstCell("\x81");
    for (const QImage* c : {&formFeed, &escape, &bell, &undefined}) EXPECT_TRUE(inked(*c));
    EXPECT_NE(formFeed, escape);
    EXPECT_NE(escape, bell);
    EXPECT_NE(bell, undefined);
    EXPECT_NE(undefined, formFeed);
    EXPECT_FALSE(inked(firstCell("\tb"))) << "a tab";
}

// The right-click menu of the platform's edit control, in Finnish: undo, the clipboard entries
// and select all, each acting on the text, from the mouse and from the keyboard.
TEST(MemoMenu, ContextMenuInFinnishActsOnTheText) {
    ShownMemo m("yksi kaksi");
    m.memo.SetSelStart(10);
    Type(m.memo, QStringLiteral("x"));
    const auto open = [&](QContextMenuEvent::Reason reason, int offset) {
        QWidget* view = m.memo.viewport();
        QContextMenuEvent e(reason, m.At(offset), view->mapToGlobal(m.At(offset)));
        QApplication::sendEvent(reason == QContextMenuEvent::Mouse ? view : static_cast<QWidget*>(&m.memo), &e);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr);
        return menu;
    };
    QMenu* menu = open(QContextMenuEvent::Mouse, 2);
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (const QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, QStringList({QStringLiteral("&Kumoa"), QStringLiteral("-"),
                                  QStringLiteral("&Leikkaa"), QStringLiteral("K&opioi"), QString::fromUtf8("L&iitä"),
                                  QStringLiteral("&Poista"), QStringLiteral("-"), QStringLiteral("Valitse k&aikki")}));
    EXPECT_FALSE(menu->actions()[2]->isEnabled());  // nothing selected: no cut
    QTest::keyClick(menu, Qt::Key_K);  // Kumoa
    EXPECT_EQ(m.memo.Text(), "yksi kaksi");
    menu = open(QContextMenuEvent::Keyboard, 0);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->actions()[0]->isEnabled());  // nothing left to undo
    QTest::keyClick(menu, Qt::Key_A);  // Valitse kaikki
    EXPECT_EQ(m.memo.SelLength(), m.memo.Length());
    EXPECT_EQ(TMemo::PrimarySelectionText(), QStringLiteral("yksi kaksi"));
    menu = open(QContextMenuEvent::Mouse, 4);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->actions().last()->isEnabled());  // all is selected already
    QTest::keyClick(menu, Qt::Key_P);  // Poista
    EXPECT_EQ(m.memo.Text(), "");
}

TEST(MemoAccessible, AScreenReaderReadsTheTextAndTheCaret) {
    ShownMemo m(kFinnish);
    m.memo.SetSelStart(20);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&m.memo);
    ASSERT_NE(a, nullptr);
    QAccessibleTextInterface* t = a->textInterface();
    ASSERT_NE(t, nullptr);
    // The line break is one "\n" to a reader, so its offsets are one less after it.
    EXPECT_EQ(t->characterCount(), int(kFinnish.size()) - 1);
    EXPECT_EQ(t->cursorPosition(), 19);
    EXPECT_EQ(t->text(0, 5), QString::fromUtf8("Hyvää"));
    int start = 0, end = 0;
    EXPECT_EQ(t->textAtOffset(19, QAccessible::LineBoundary, &start, &end), QStringLiteral("toinen rivi"));
    EXPECT_EQ(start, 14);
    t->setSelection(0, 0, 5);
    EXPECT_EQ(m.memo.SelText(), "Hyv\xE4\xE4");
}

// A big selection goes on the clipboard and into the primary selection without being made text
// at once: what a program then reads is the text as it was copied (line breaks as LF, the
// Windows-1252 letters as their characters), also after the control's text has changed.
TEST(MemoClipboard, BigCopiesReadBackAsTheirText) {
    std::string big;
    while (big.size() < (3u << 20) / 2) big += "P\xE4iv\xE4\xE4 \x80\r\n";
    ShownMemo m(big);
    QTest::keyClick(&m.memo, Qt::Key_A, Qt::ControlModifier);
    QString expected = zem::platform::BytesToQString(big);
    expected.remove(QLatin1Char('\r'));
    EXPECT_EQ(TMemo::PrimarySelectionText(), expected);
    m.memo.CopyToClipboard();
    QTest::keyClick(&m.memo, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(TMemo::PrimarySelectionText().size(), expected.size() - 1);  // follows the selection
    m.memo.DeleteSelection();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

// A whole-text command's result replaces the text as one undo step: a big one is taken over
// without a copy (the old text shared with the clipboard), a small one is copied; either way
// undo and redo give back each text, and only the changed part is selected.
TEST(MemoEdit, ReplacingTheWholeTextByABuiltOne) {
    for (const std::size_t lines : {std::size_t(10), std::size_t(200000)}) {
        std::string before, after;
        for (std::size_t i = 0; i < lines; ++i) {
            before += "rivi " + std::to_string(i) + "\r\n";
            after += i == 0 ? "RIVI 0\r\n" : "rivi " + std::to_string(i) + "\r\n";
        }
        ShownMemo m(before);
        zem::TByteBlock whole;
        whole.Append(after);
        m.memo.ReplaceWhole(whole, 0, 0, true);
        ASSERT_TRUE(m.memo.Text() == after) << lines;
        EXPECT_EQ(m.memo.SelStart(), 0);
        EXPECT_EQ(m.memo.SelLength(), int(after.size()));
        QString copied = zem::platform::BytesToQString(before);
        copied.remove(QLatin1Char('\r'));
        EXPECT_TRUE(QGuiApplication::clipboard()->text() == copied) << lines;
        m.memo.undo();
        EXPECT_TRUE(m.memo.Text() == before) << lines;
        m.memo.redo();
        EXPECT_TRUE(m.memo.Text() == after) << lines;
        std::size_t mid = after.size() / 2;
        if (after[mid - 1] == '\r') --mid;
        m.memo.SetSelStart(int(mid));
        QTest::keyClick(&m.memo, Qt::Key_X);  // typing goes on in the taken-over text
        EXPECT_TRUE(m.memo.Text() == after.substr(0, mid) + "x" + after.substr(mid)) << lines;
    }
    // Only the changed part is selected; the text's own head and tail stay as they were.
    ShownMemo m("yksi kaksi kolme");
    zem::TByteBlock whole;
    whole.Append("yksi KAKSI kolme");
    m.memo.ReplaceWhole(whole, 5, 6, false);
    EXPECT_EQ(m.memo.Text(), "yksi KAKSI kolme");
    EXPECT_EQ(m.memo.SelText(), "KAKSI");
    m.memo.undo();
    EXPECT_EQ(m.memo.Text(), "yksi kaksi kolme");
}
