// The edit control as a screen reader meets it, through its QAccessible interfaces: the text with
// "\n" line breaks and offsets in characters (a foreign character is one), the events of every
// change, caret move and selection, character boxes, and editing through the reader.
#include "AccessibleEvents.h"
#include "ZemCodec.h"
#include "ZemMemo.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using zem::platform::TMemo;

namespace {

// "aä", "→b😀" and "Ωc": Windows-1252 letters and three foreign characters of 3, 4 and 2 bytes.
const QString kMixed = QString::fromUtf8("a\xC3\xA4\n\xE2\x86\x92" "b\xF0\x9F\x98\x80\n\xCE\xA9" "c");

struct Memo {
    TMemo memo;
    // `keepForeign`: a document of the UTF-8 form, which keeps characters beyond Windows-1252.
    explicit Memo(const QString& text, bool keepForeign = true) {
        QFont f(QStringLiteral("DejaVu Sans Mono"));
        f.setPixelSize(14);
        memo.setFont(f);
        memo.resize(400, 200);
        memo.SetKeepsForeign(keepForeign);
        Fill(text);
        memo.show();
        memo.setFocus();
        QApplication::processEvents();
    }
    void Fill(const QString& text) {
        std::string bytes;
        zem::TForeign foreign;
        int replaced = 0;
        zem::platform::AppendAsDocumentBytes(bytes, memo.KeepsForeign() ? &foreign : nullptr, text, replaced);
        memo.SetText(bytes, foreign);
    }
    QAccessibleTextInterface* Text() { return QAccessible::queryAccessibleInterface(&memo)->textInterface(); }
    QString All() { return Text()->text(0, Text()->characterCount()); }
};

// The bytes each character of `text` takes in the control: CR LF for a line break.
std::vector<std::size_t> ByteStarts(const QString& text) {
    std::vector<std::size_t> starts{0};
    for (char32_t c : text.toStdU32String()) {
        const bool windows1252 = c <= 0xFFFF && (c == '?' || zem::platform::CharToByte(QChar(char16_t(c))) != '?');
        starts.push_back(starts.back() + (c == '\n' ? 2 : windows1252 ? 1 : std::size_t(QString::fromUcs4(&c, 1).toUtf8().size())));
    }
    return starts;
}

}  // namespace

// The text a reader gets has "\n" line breaks and counts a foreign character as one character;
// caret and selection offsets map to the control's bytes and back, with and without foreign ones.
TEST(MemoAccessible, OffsetsCountCharactersNotBytes) {
    for (const QString& text : {kMixed, QString::fromUtf8("Hyv\xC3\xA4\xC3\xA4\n\nrivi\t\xE2\x82\xAC\n")}) {
        SCOPED_TRACE(text.toStdString());
        Memo m(text);
        QAccessibleTextInterface* t = m.Text();
        const std::u32string chars = text.toStdU32String();
        const std::vector<std::size_t> bytes = ByteStarts(text);
        ASSERT_EQ(std::size_t(m.memo.Length()), bytes.back());
        EXPECT_EQ(t->characterCount(), int(chars.size()));
        EXPECT_EQ(m.All(), text);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&m.memo)->text(QAccessible::Value), text);
        for (int i = 0; i <= int(chars.size()); ++i) {
            t->setCursorPosition(i);
            EXPECT_EQ(m.memo.SelStart(), int(bytes[std::size_t(i)])) << i;
            EXPECT_EQ(t->cursorPosition(), i);
            if (i == int(chars.size())) break;
            int start = -1, end = -1;
            EXPECT_EQ(t->textAtOffset(i, QAccessible::CharBoundary, &start, &end), QString::fromStdU32String(chars.substr(std::size_t(i), 1)));
            EXPECT_EQ(start, i);
            EXPECT_EQ(end, i + 1);
        }
        t->setSelection(0, 1, int(chars.size()) - 1);
        EXPECT_EQ(m.memo.SelStart(), int(bytes[1]));
        EXPECT_EQ(m.memo.SelLength(), int(bytes[chars.size() - 1] - bytes[1]));
        int start = 0, end = 0;
        t->selection(0, &start, &end);
        EXPECT_EQ(start, 1);
        EXPECT_EQ(end, int(chars.size()) - 1);
        EXPECT_EQ(t->text(1, int(chars.size()) - 1), QString::fromStdU32String(chars.substr(1, chars.size() - 2)));
    }
}

TEST(MemoAccessible, WordsLinesAndParagraphs) {
    struct Case {
        const char* name;
        int offset;
        QAccessible::TextBoundaryType type;
        const char* want;
        int start, end;
    } cases[] = {
        {"a word", 2, QAccessible::WordBoundary, "Hyvää", 0, 5},
        {"the blank after it", 5, QAccessible::WordBoundary, " ", 5, 6},
        {"the word after a foreign one", 7, QAccessible::WordBoundary, "päivää", 7, 13},
        {"a foreign letter in a word", 15, QAccessible::WordBoundary, "kaΩa", 14, 18},
        {"a line break alone", 13, QAccessible::WordBoundary, "\n", 13, 14},
        {"a line with its break", 3, QAccessible::LineBoundary, "Hyvää →päivää\n", 0, 14},
        {"the last line", 16, QAccessible::LineBoundary, "kaΩa!", 14, 19},
        {"a paragraph", 16, QAccessible::ParagraphBoundary, "kaΩa!", 14, 19},
        {"the whole text", 4, QAccessible::NoBoundary, "Hyvää →päivää\nkaΩa!", 0, 19},
    };
    Memo m(QString::fromUtf8("Hyvää →päivää\nkaΩa!"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int start = -1, end = -1;
        EXPECT_EQ(m.Text()->textAtOffset(c.offset, c.type, &start, &end), QString::fromUtf8(c.want));
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
    int start = -1, end = -1;
    EXPECT_EQ(m.Text()->textAfterOffset(2, QAccessible::WordBoundary, &start, &end), QStringLiteral(" "));
    EXPECT_EQ(m.Text()->textBeforeOffset(16, QAccessible::LineBoundary, &start, &end), QString::fromUtf8("Hyvää →päivää\n"));
    // While the control wraps, a line is a screen line.
    m.memo.SetWordWrap(true);
    m.Fill(QString(30, QLatin1Char('x')) + QLatin1Char(' ') + QString(30, QLatin1Char('y')));
    EXPECT_EQ(m.Text()->textAtOffset(40, QAccessible::LineBoundary, &start, &end), QString(30, QLatin1Char('y')));
    EXPECT_EQ(start, 31);
}

// Every change is told with its position and its removed and inserted texts: a reader's copy
// kept by the events alone stays equal to the text, and each change is told as it happened.
TEST(MemoAccessible, EveryChangeIsToldWithItsOffsetsAndText) {
    QGuiApplication::clipboard()->setText(QStringLiteral("p\nq"));
    struct Case {
        const char* name;
        std::function<void(Memo&)> act;
        QAccessible::Event type;
        int position;
        const char* removed;
        const char* inserted;
    } cases[] = {
        {"typing after a foreign character", [](Memo& m) { m.Text()->setCursorPosition(4); QTest::keyClick(&m.memo, Qt::Key_X); },
         QAccessible::TextInserted, 4, "", "x"},
        {"Backspace", [](Memo& m) { QTest::keyClick(&m.memo, Qt::Key_Backspace); }, QAccessible::TextRemoved, 4, "x", ""},
        {"Return", [](Memo& m) { m.Text()->setCursorPosition(2); QTest::keyClick(&m.memo, Qt::Key_Return); },
         QAccessible::TextInserted, 2, "", "\n"},
        {"Delete of a line break", [](Memo& m) { m.Text()->setCursorPosition(2); QTest::keyClick(&m.memo, Qt::Key_Delete); },
         QAccessible::TextRemoved, 2, "\n", ""},
        {"Delete of a foreign character", [](Memo& m) { m.Text()->setCursorPosition(5); QTest::keyClick(&m.memo, Qt::Key_Delete); },
         QAccessible::TextRemoved, 5, "😀", ""},
        {"undo", [](Memo& m) { m.memo.undo(); }, QAccessible::TextInserted, 5, "", "😀"},
        {"redo", [](Memo& m) { m.memo.redo(); }, QAccessible::TextRemoved, 5, "😀", ""},
        {"typing over a selection", [](Memo& m) { m.Text()->setSelection(0, 1, 4); QTest::keyClick(&m.memo, Qt::Key_Z); },
         QAccessible::TextUpdated, 1, "ä\n→", "z"},
        {"its undo", [](Memo& m) { m.memo.undo(); }, QAccessible::TextUpdated, 1, "z", "ä\n→"},
        {"paste", [](Memo& m) { m.Text()->setCursorPosition(0); m.memo.PasteFromClipboard(); },
         QAccessible::TextInserted, 0, "", "p\nq"},
        {"cut", [](Memo& m) { m.Text()->setSelection(0, 0, 3); m.memo.CutToClipboard(); },
         QAccessible::TextRemoved, 0, "p\nq", ""},
        {"a text tool's replace", [](Memo& m) { m.Text()->setSelection(0, 3, 5); m.memo.ReplaceAndSelect("B\r\nb"); },
         QAccessible::TextUpdated, 3, "→b", "B\nb"},
        {"a whole-text command", [](Memo& m) {  // the first and last bytes are the text's own
             zem::TByteBlock whole;
             whole.Append("a\xE4\r\nX\r\nc");
             m.memo.ReplaceWhole(whole, 1, 1, false);
         }, QAccessible::TextUpdated, 1, "ä\nB\nb\nΩ", "ä\nX\n"},
        {"a new text", [](Memo& m) { m.memo.SetText("uusi"); }, QAccessible::TextUpdated, 0, "aä\nX\nc", "uusi"},
        {"clearing", [](Memo& m) { m.memo.clear(); }, QAccessible::TextRemoved, 0, "uusi", ""},
    };
    Memo m(kMixed);
    Recorder told;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::u32string copy = m.All().toStdU32String();
        told.Clear();
        c.act(m);
        ASSERT_EQ(told.changes.size(), 1u);
        const Told& t = told.changes[0];
        EXPECT_EQ(t.type, c.type);
        EXPECT_EQ(t.position, c.position);
        EXPECT_EQ(t.removed, QString::fromUtf8(c.removed));
        EXPECT_EQ(t.inserted, QString::fromUtf8(c.inserted));
        told.Apply(copy);
        EXPECT_EQ(QString::fromStdU32String(copy), m.All());
    }
}

// A change of a text of many megabytes is told by its first mebibyte only.
TEST(MemoAccessible, AHugeChangeIsToldByItsStart) {
    Memo m(QStringLiteral("x"));
    Recorder told;
    m.memo.SetText(std::string(3 << 20, 'a'));
    ASSERT_EQ(told.changes.size(), 1u);
    EXPECT_EQ(told.changes[0].removed, QStringLiteral("x"));
    EXPECT_EQ(told.changes[0].inserted, QString(1 << 20, QLatin1Char('a')));
}

// A caret move is told when the caret moves; a selection change when the selection changes.
TEST(MemoAccessible, CaretMovesAndSelectionChangesAreTold) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int selections;
        std::vector<int> carets;
    } cases[] = {
        {"a move", Qt::Key_Right, Qt::NoModifier, 0, {1}},
        {"over a foreign character", Qt::Key_Right, Qt::NoModifier, 0, {2}},
        {"over a line break", Qt::Key_Right, Qt::NoModifier, 0, {3}},
        {"selecting", Qt::Key_Right, Qt::ShiftModifier, 1, {4}},
        {"selecting more", Qt::Key_Right, Qt::ShiftModifier, 1, {5}},
        {"the selection goes", Qt::Key_Left, Qt::NoModifier, 1, {3}},
        {"at the start, no move", Qt::Key_Home, Qt::NoModifier, 0, {}},
        {"select all", Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier, 1, {7}},
    };
    Memo m(QString::fromUtf8("a→\nbc\xF0\x9F\x98\x80" "d"));
    Recorder told;
    m.Text()->setCursorPosition(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.Clear();
        QTest::keyClick(&m.memo, c.key, c.modifiers);
        EXPECT_EQ(told.selections, c.selections);
        EXPECT_EQ(told.carets, c.carets);
    }
    int start = -1, end = -1;
    m.Text()->selection(0, &start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 7);
}

// Each character's box is where the control draws it: in screen coordinates, one line high,
// side by side along a line (a tab reaching to its stop), the next line below; the point in a box
// gives back its character, and the boxes follow the view as it scrolls.
TEST(MemoAccessible, CharacterBoxesComeFromTheLayout) {
    Memo m(QString::fromUtf8("ab\tc→d\nsecond ") + QString(100, QLatin1Char('z')));
    QAccessibleTextInterface* t = m.Text();
    const QRect caretAtStart = m.memo.CaretRect().translated(m.memo.viewport()->mapToGlobal(QPoint()));
    std::vector<QRect> boxes;
    for (int i = 0; i <= t->characterCount(); ++i) boxes.push_back(t->characterRect(i));
    EXPECT_EQ(boxes[0].topLeft(), caretAtStart.topLeft());
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(boxes[std::size_t(i)].width(), 0);
        EXPECT_EQ(boxes[std::size_t(i)].height(), caretAtStart.height());
        EXPECT_EQ(boxes[std::size_t(i)].top(), boxes[0].top());
        EXPECT_NEAR(boxes[std::size_t(i) + 1].left(), boxes[std::size_t(i)].right() + 1, 1);
        EXPECT_EQ(t->offsetAtPoint(boxes[std::size_t(i)].center() - QPoint(boxes[std::size_t(i)].width() / 4, 0)), i);
    }
    EXPECT_GT(boxes[2].width(), 3 * boxes[1].width());  // the tab
    EXPECT_EQ(boxes[7].top(), boxes[0].bottom() + 1);  // "s" of the second line
    EXPECT_EQ(boxes[7].left(), boxes[0].left());
    EXPECT_EQ(t->offsetAtPoint(m.memo.viewport()->mapToGlobal(QPoint(-5, -5))), -1);
    m.memo.horizontalScrollBar()->setValue(10);
    EXPECT_EQ(t->characterRect(3).left(), boxes[3].left() - 10);
}

// A reader may insert, delete and replace text, each as one undo step, and cut, copy and paste
// through them; a foreign character it inserts is kept only where the document can keep it.
TEST(MemoAccessible, EditingThroughTheReader) {
    Memo m(QString::fromUtf8("ab\ncd"));
    QAccessibleEditableTextInterface* e = QAccessible::queryAccessibleInterface(&m.memo)->editableTextInterface();
    ASSERT_NE(e, nullptr);
    e->insertText(3, QString::fromUtf8("X\n→"));
    EXPECT_EQ(m.memo.Text(), "ab\r\nX\r\n\xE2\x86\x92" "cd");
    EXPECT_EQ(m.Text()->cursorPosition(), 6);
    Recorder told;
    e->deleteText(1, 4);
    EXPECT_EQ(m.memo.Text(), "a\r\n\xE2\x86\x92" "cd");
    ASSERT_EQ(told.changes.size(), 1u);  // told as a removal, with no selection on the way
    EXPECT_EQ(told.changes[0].removed, QStringLiteral("b\nX"));
    EXPECT_EQ(told.selections, 0);
    EXPECT_EQ(told.carets, std::vector<int>{1});
    e->replaceText(2, 3, QStringLiteral("C"));
    EXPECT_EQ(m.memo.Text(), "a\r\nCcd");
    for (const char* before : {"a\r\n\xE2\x86\x92" "cd", "ab\r\nX\r\n\xE2\x86\x92" "cd", "ab\r\ncd"}) {
        m.memo.undo();
        EXPECT_EQ(m.memo.Text(), before);
    }
    Memo plain(QStringLiteral("ab"), false);
    QAccessible::queryAccessibleInterface(&plain.memo)->editableTextInterface()->insertText(1, QString::fromUtf8("→"));
    EXPECT_EQ(plain.memo.Text().find('\xE2'), std::string::npos);
    EXPECT_GT(plain.memo.Length(), 2);
}
