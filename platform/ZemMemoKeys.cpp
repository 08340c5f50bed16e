// The edit control's keyboard: moves with and without Shift, editing keys, typed text, input
// methods (with the text being composed shown at the caret) and the blinking caret.
#include "ZemCodec.h"
#include "ZemMemo.h"
#include "ZemVoikko.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>

namespace zem::platform {
namespace {

constexpr qint64 kBlinkForMs = 10000;   // the caret stops blinking (and waking us) after this long
constexpr std::size_t kSurrounding = 512;  // characters each side that an input method sees

bool IsBlank(unsigned char b) { return b == ' ' || b == '\t'; }

// Drops bits such as the keypad flag, so that the exact comparisons in EditByKey hold for keypad
// keys too.
Qt::KeyboardModifiers Modifiers(const QKeyEvent* e) {
    return e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool IsTypedText(const QKeyEvent* e) {
    const QString t = e->text();
    // Return, Tab, Backspace and Escape also carry text, but as control characters below 0x20, and
    // Delete may carry 0x7F; none of them may reach the buffer as typed text.
    if (t.isEmpty() || t[0].unicode() < 0x20 || t[0].unicode() == 0x7F) return false;
    const auto mods = Modifiers(e);
    // AltGr arrives as Ctrl+Alt on some keyboards; plain Ctrl or Alt chords are commands.
    return !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
           (mods & Qt::ControlModifier && mods & Qt::AltModifier);
}

}  // namespace

// Letters and digits, the Finnish and other western letters of Windows-1252 included.
bool TMemo::IsWordByte(unsigned char b) { return zem::IsWordByte(b); }  // the rule spelling shares

// One byte back can land inside a two-byte line break or a multi-byte foreign character, hence the
// pass through Snap.
std::size_t TMemo::CharLeft(std::size_t from) const {
    if (from == 0) return 0;
    return FBuffer.Snap(from - 1);
}

// Steps over a whole foreign character, or over both bytes of a "\r\n" break, so the caret never
// rests between them. At the end of the text it stays put.
std::size_t TMemo::CharRight(std::size_t from) const {
    if (from >= FBuffer.Size()) return FBuffer.Size();
    if (const std::size_t n = FBuffer.ForeignAt(from)) return from + n;
    return from + (FBuffer.At(from) == '\r' ? 2 : 1);
}

// Sorts the character at `offset` for the word moves: 0 blank, 1 part of a word, 2 anything else.
// The offset must be the start of a character inside the text, since the byte there is read.
int TMemo::ClassAt(std::size_t offset) const {
    if (const std::size_t n = FBuffer.ForeignAt(offset)) {
        char sequence[4];
        for (std::size_t i = 0; i < n; ++i) sequence[i] = FBuffer.At(offset + i);
        return IsForeignLetter(ForeignCode(std::string_view(sequence, n))) ? 1 : 2;
    }
    const auto b = static_cast<unsigned char>(FBuffer.At(offset));
    return IsBlank(b) ? 0 : IsWordByte(b) ? 1 : 2;
}

// To the start of the word before; a line start counts as a stop.
std::size_t TMemo::WordLeft(std::size_t from) const {
    const std::size_t lineStart = FBuffer.LineStart(FBuffer.LineOf(from));
    // At a line start the move only crosses the break, to the end of the line before; the next one
    // goes on into its words.
    if (from == lineStart) return CharLeft(from);
    std::size_t at = from;
    while (at > lineStart && ClassAt(CharLeft(at)) == 0) at = CharLeft(at);
    if (at == lineStart) return at;
    // The run to cross is of one class, so punctuation is a stop of its own: in "ab, cd", from 4
    // the blank is skipped to 3, then the comma alone is crossed and the result is 2.
    const int kind = ClassAt(CharLeft(at));
    while (at > lineStart && ClassAt(CharLeft(at)) == kind) at = CharLeft(at);
    return at;
}

// To the start of the next word; a line end counts as a stop.
std::size_t TMemo::WordRight(std::size_t from) const {
    const std::size_t lineEnd = FBuffer.LineEnd(FBuffer.LineOf(from));
    if (from >= lineEnd) return CharRight(from);
    std::size_t at = from;
    const int kind = ClassAt(at);
    // Starting on a blank, only the blanks are skipped. In "ab, cd" the stops from 0 are 2 (the
    // comma), 4 (past the comma and its blank) and 6.
    if (kind != 0)
        while (at < lineEnd && ClassAt(at) == kind) at = CharRight(at);
    while (at < lineEnd && ClassAt(at) == 0) at = CharRight(at);
    return at;
}

// The offset `screenLines` screen lines up or down at the column the vertical moves keep.
std::size_t TMemo::VerticalMove(int screenLines) const {
    Segment seg{};
    // Signed, because the target of a move up from the first screen lines is negative.
    const qint64 screen = qint64(ScreenLineOf(FCaret, &seg));
    // A negative FDesiredX means no column is held. The first of a series of vertical moves
    // measures it here, and MoveByKey carries it on, so passing a short line does not lose the
    // column.
    if (FDesiredX < 0) const_cast<TMemo*>(this)->FDesiredX = XOf(FCaret, seg);
    const qint64 target = screen + screenLines;
    // Moves past either end go to the very start or end of the text, not to the held column.
    if (target < 0) return 0;
    if (target >= qint64(ScreenLineCount())) return FBuffer.Size();
    return OffsetAtX(SegmentAtScreenLine(std::size_t(target)), FDesiredX);
}

// Returns false for a key that is no caret move, which lets keyPressEvent offer it to EditByKey.
// With Shift the anchor stays and the selection grows or shrinks.
bool TMemo::MoveByKey(QKeyEvent* e) {
    const auto mods = Modifiers(e);
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) return false;
    const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
    const bool selection = FCaret != FAnchor;
    const std::size_t selFrom = std::min(FCaret, FAnchor), selTo = std::max(FCaret, FAnchor);
    std::size_t to;
    bool vertical = false;
    switch (e->key()) {
        case Qt::Key_Left:
            // Without Shift or Ctrl, an arrow key drops a selection by going to its edge on that
            // side: with 3 to 8 selected, Left gives 3 and Right gives 8, wherever the caret was.
            to = ctrl ? WordLeft(FCaret) : selection && !shift ? selFrom : CharLeft(FCaret);
            break;
        case Qt::Key_Right:
            to = ctrl ? WordRight(FCaret) : selection && !shift ? selTo : CharRight(FCaret);
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            to = VerticalMove(e->key() == Qt::Key_Up ? -1 : 1);
            vertical = true;
            break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            const int page = VisibleScreenLines() * (e->key() == Qt::Key_PageUp ? -1 : 1);
            to = VerticalMove(page);
            // The view scrolls by the same number of screen lines as the caret moves, so the caret
            // keeps its row in the window, except near the ends, where the scroll bar stops at its
            // range.
            verticalScrollBar()->setValue(verticalScrollBar()->value() + page);
            vertical = true;
            break;
        }
        case Qt::Key_Home:
        case Qt::Key_End: {
            const bool home = e->key() == Qt::Key_Home;
            if (ctrl) {
                to = home ? 0 : FBuffer.Size();
                break;
            }
            Segment seg{};
            ScreenLineOf(FCaret, &seg);
            // An x beyond any line makes OffsetAtX take its past-the-end case. On a wrapped screen
            // line that is not the last of its line this gives the offset before its last byte,
            // since the segment's end already counts as the start of the next screen line.
            to = home ? seg.start : OffsetAtX(seg, 1e18);
            break;
        }
        default: return false;
    }
    // Read after VerticalMove, which may have just set it, and written back after MoveCaret, so
    // that the column outlives the move. A horizontal move stores -1, and the next vertical one
    // measures afresh.
    const qreal desired = vertical ? FDesiredX : -1;
    MoveCaret(to, shift);
    FDesiredX = desired;
    if (shift) OfferPrimarySelection();
    return true;
}

// A `break` in the switch means the chord is not a command and goes on to the typed text test,
// while `return true` uses the key up even when nothing changed. Ctrl+Alt equals neither modifier
// set tested for the letters, so an AltGr character on Z or V is still typed.
bool TMemo::EditByKey(QKeyEvent* e) {
    const auto mods = Modifiers(e);
    const bool ctrl = mods == Qt::ControlModifier, shiftOnly = mods == Qt::ShiftModifier, none = mods == Qt::NoModifier;
    const std::size_t selFrom = std::min(FCaret, FAnchor), selTo = std::max(FCaret, FAnchor);
    switch (e->key()) {
        case Qt::Key_Z:
            if (ctrl) undo();
            else if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) redo();
            else break;
            return true;
        case Qt::Key_Y:
            if (!ctrl) break;
            redo();
            return true;
        case Qt::Key_A:
            if (!ctrl) break;
            selectAll();
            OfferPrimarySelection();
            return true;
        case Qt::Key_C:
            if (!ctrl) break;
            CopyToClipboard();
            return true;
        case Qt::Key_X:
            if (!ctrl) break;
            CutToClipboard();
            return true;
        case Qt::Key_V:
            if (!ctrl) break;
            PasteFromClipboard();
            return true;
        case Qt::Key_Insert:
            if (ctrl) CopyToClipboard();
            else if (shiftOnly) PasteFromClipboard();
            else if (none) {
                FOverwrite = !FOverwrite;
                UpdateCaret();
            } else break;
            return true;
        case Qt::Key_Backspace:
            // A selection goes before anything else, whatever the modifiers. The last argument of
            // Edit is true for a single character, as for Return and Tab, and false for a
            // selection or a word.
            if (selFrom != selTo) Edit(selFrom, selTo, {}, false);
            else if (ctrl) Edit(WordLeft(FCaret), FCaret, {}, false);
            else if (FCaret > 0) Edit(CharLeft(FCaret), FCaret, {}, true);
            return true;
        case Qt::Key_Delete:
            if (shiftOnly) CutToClipboard();
            else if (selFrom != selTo) Edit(selFrom, selTo, {}, false);
            else if (ctrl) Edit(FCaret, WordRight(FCaret), {}, false);
            else if (FCaret < FBuffer.Size()) Edit(FCaret, CharRight(FCaret), {}, true);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) break;
            // With no selection both ends equal the caret, so this is a plain insertion. The break
            // is the two-byte one that CharRight steps over whole.
            Edit(selFrom, selTo, "\r\n", true);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:  // Shift+Tab types a tab too, as in the edit controls of the desktop
            if (!none && !shiftOnly) break;
            Edit(selFrom, selTo, "\t", true);
            return true;
        default: break;
    }
    if (!IsTypedText(e)) return false;
    InsertCharacters(e->text(), true);
    return true;
}

void TMemo::keyPressEvent(QKeyEvent* e) {
    if (MoveByKey(e) || EditByKey(e)) {
        e->accept();
        RestartBlink();
        return;
    }
    // An ignored key event passes on to the parent widget.
    e->ignore();
}

// The keys this control handles come to it before the application's shortcuts (the window's
// own filter lets its menu shortcuts win before this runs).
bool TMemo::event(QEvent* event) {
    // Accepting this event makes Qt deliver the key as an ordinary key press instead of matching
    // it against shortcuts. The choices below have to agree with what MoveByKey and EditByKey
    // handle, or a key is withheld from a shortcut for nothing.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* e = static_cast<QKeyEvent*>(event);
        const auto mods = Modifiers(e);
        const bool plainOrShift = !(mods & ~Qt::ShiftModifier);
        const bool ctrlOrShift = !(mods & (Qt::AltModifier | Qt::MetaModifier));
        bool wanted = IsTypedText(e);
        switch (e->key()) {
            case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Home:
            case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Backspace:
            case Qt::Key_Delete: case Qt::Key_Insert:
                wanted = ctrlOrShift;
                break;
            case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Tab: case Qt::Key_Backtab:
                wanted = plainOrShift;
                break;
            case Qt::Key_Z: case Qt::Key_Y: case Qt::Key_A: case Qt::Key_C: case Qt::Key_X: case Qt::Key_V:
                // Plain letters are already wanted as typed text. Of the command chords only Ctrl
                // alone is claimed, so a shortcut on Ctrl+Shift+Z comes before the redo in
                // EditByKey.
                wanted = wanted || mods == Qt::ControlModifier;
                break;
            default: break;
        }
        if (wanted) {
            e->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

// Tab and Shift+Tab are text here: they never move the focus to another control.
bool TMemo::focusNextPrevChild(bool) { return false; }

void TMemo::inputMethodEvent(QInputMethodEvent* e) {
    if (e->replacementLength() > 0 && FCaret == FAnchor) {
        const qint64 from = qint64(FCaret) + e->replacementStart();
        if (from >= 0) {
            const std::size_t start = std::size_t(from);
            SetCaretAndAnchor(start + std::size_t(e->replacementLength()), start);
        }
    }
    // An empty commit still goes through when a replacement length is given, as the input method
    // may only want text removed. The commit comes before the new preedit is stored, so that the
    // composed text is shown at the caret's new place.
    if (!e->commitString().isEmpty() || e->replacementLength() > 0) InsertCharacters(e->commitString(), true);
    // Composed text never enters the buffer; paintEvent draws it over the line at the caret. Each
    // event replaces it whole, and an empty string ends it. The whole viewport is repainted
    // because it can reach far beyond the caret.
    FPreedit = e->preeditString();
    viewport()->update();
    RestartBlink();
    e->accept();
}

QVariant TMemo::inputMethodQuery(Qt::InputMethodQuery query) const {
    const std::size_t line = FBuffer.LineOf(FCaret);
    // The window stays within the caret's line, and the test keeps the unsigned subtraction from
    // wrapping near the start of the text. In a line from 0 to 2000 with the caret at 700, it runs
    // from 188 to 1212.
    const std::size_t from = std::max(FBuffer.LineStart(line), FCaret > kSurrounding ? FCaret - kSurrounding : 0);
    const std::size_t to = std::min(FBuffer.LineEnd(line), FCaret + kSurrounding);
    switch (query) {
        case Qt::ImEnabled: return true;
        case Qt::ImHints: return int(Qt::ImhMultiLine);
        case Qt::ImFont: return font();
        // CaretRect is in viewport coordinates, while the input method expects those of the
        // widget, frame included.
        case Qt::ImCursorRectangle: return QRect(CaretRect().translated(viewport()->pos()));
        // Positions in characters of the surrounding text: a foreign character may be fewer than its bytes.
        case Qt::ImSurroundingText: return TextRange(from, to);
        case Qt::ImCursorPosition: return int(TextRange(from, FCaret).size());
        // An anchor outside the window, as in a selection over several lines, is reported at the
        // nearer edge so that the position stays within the surrounding text.
        case Qt::ImAnchorPosition: return int(TextRange(from, std::clamp(FAnchor, from, to)).size());
        case Qt::ImCurrentSelection: return TextRange(std::min(FCaret, FAnchor), std::max(FCaret, FAnchor));
        default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// Shows the caret at once and starts both the blink period and the idle clock anew, so it stays
// solid while keys keep coming. It also wakes a caret that timerEvent had put to rest.
void TMemo::RestartBlink() {
    FCaretShown = true;
    FSinceInput.start();
    // The flash time covers a full cycle, shown and hidden, so the timer runs at half of it: 1000
    // ms gives a change every 500 ms. Zero or less means the desktop wants no blinking.
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash > 0) FBlink.start(flash / 2, this);
    UpdateCaret();
}

void TMemo::focusInEvent(QFocusEvent* event) {
    RestartBlink();
    QAbstractScrollArea::focusInEvent(event);
}

void TMemo::focusOutEvent(QFocusEvent* event) {
    FBlink.stop();
    FCaretShown = false;
    UpdateCaret();
    QAbstractScrollArea::focusOutEvent(event);
}

void TMemo::timerEvent(QTimerEvent* event) {
    if (event->timerId() == FBlink.timerId()) {
        const bool tired = FSinceInput.elapsed() > kBlinkForMs;
        // Once the time is up the caret is forced on rather than toggled, or it could stop in its
        // hidden half. The check runs only on a tick, so the rest begins at the first one after
        // the limit.
        FCaretShown = tired || !FCaretShown;
        if (tired) FBlink.stop();  // a solid caret from now on: an idle editor does no work
        UpdateCaret();
    } else if (event->timerId() == FAutoScroll.timerId()) {
        // Repeats the drag with the last stored point, so the selection goes on growing while the
        // mouse is held still.
        DragTo(FDragPoint);
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

}  // namespace zem::platform
