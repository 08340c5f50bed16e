// The edit control as a screen reader sees it: its text, caret, selection and character boxes
// through the accessibility text interfaces, and an event for every change of them.
// A reader gets the text as Qt's own text controls give it: a line break is one "\n", and a
// foreign character is one character. Its offsets count those characters; the control's own
// count bytes (a line break two, a foreign character two to four), so every offset is mapped.
#include "ZemMemo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>

#include <algorithm>

namespace zem::platform {
namespace {

// A change's texts are told whole up to this many bytes; a bigger one (a whole-text command on a
// text of many megabytes) is told by its start, as a D-Bus message cannot carry 128 MiB or more.
constexpr std::size_t kToldBytes = 1 << 20;
constexpr qsizetype kWordReach = 256;  // characters each side looked at for a word

std::function<void(QAccessibleEvent*)>& Listener() {
    static std::function<void(QAccessibleEvent*)> listener;
    return listener;
}

bool Listening() { return QAccessible::isActive() || Listener(); }

void Send(QAccessibleEvent& event) {
    if (Listener()) Listener()(&event);
    QAccessible::updateAccessibility(&event);
}

// What a word reading stops at: blanks, letters and digits, other characters.
int ClassOf(char32_t c) {
    if (c == ' ' || c == '\t') return 0;
    return c == '_' || QChar::isLetterOrNumber(c) ? 1 : 2;
}

class TMemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit TMemoAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return Memo()->TextRange(0, std::size_t(Memo()->Length()), true);
        return QAccessibleWidget::text(type);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // ---- offsets ----
    // The reader offset of a byte offset (one that starts a character).
    std::size_t Chars(std::size_t offset) const {
        return offset - Memo()->LineOfOffset(offset) - ExtraBefore(offset);
    }
    // The byte offset of a reader offset (clamped to the text).
    std::size_t Bytes(std::size_t chars) const {
        const TMemo* m = Memo();
        chars = std::min(chars, Length());
        std::size_t lo = 0, hi = std::size_t(m->LineCount()) - 1;  // the last line starting at or before it
        while (lo < hi) {
            const std::size_t mid = (lo + hi + 1) / 2;
            if (LineStartChars(mid) <= chars) lo = mid;
            else hi = mid - 1;
        }
        const std::size_t start = m->LineStartOffset(lo), end = m->LineEndOffset(lo);
        const std::size_t rest = chars - LineStartChars(lo);
        if (!m->HasForeign()) return std::min(start + rest, end);
        // The line's foreign characters before it each add their extra bytes.
        const TForeignView marks = m->ForeignView();
        const auto first = std::lower_bound(marks.begin(), marks.end(), start);
        const auto last = std::lower_bound(first, marks.end(), end);
        const std::size_t k0 = std::size_t(first - marks.begin());
        const auto before = std::partition_point(first, last, [&](const std::size_t& mark) {
            const std::size_t k = std::size_t(&mark - marks.data());
            return mark - start - (FExtra[k] - FExtra[k0]) < rest;
        });
        return std::min(start + rest + FExtra[std::size_t(before - marks.begin())] - FExtra[k0], end);
    }
    std::size_t Length() const { return Chars(std::size_t(Memo()->Length())); }

    // ---- text ----
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !selectionCount()) return;
        *start = int(Chars(std::size_t(Memo()->SelStart())));
        *end = int(Chars(std::size_t(Memo()->SelStart() + Memo()->SelLength())));
    }
    int selectionCount() const override { return Memo()->SelLength() > 0 ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Memo()->SetCaretAndAnchor(Memo()->CaretOffset(), Memo()->CaretOffset()); }
    void setSelection(int, int start, int end) override { Memo()->SetCaretAndAnchor(Offset(end), Offset(start)); }
    int cursorPosition() const override { return int(Chars(Memo()->CaretOffset())); }
    void setCursorPosition(int position) override { Memo()->SetCaretAndAnchor(Offset(position), Offset(position)); }
    QString text(int start, int end) const override { return Memo()->TextRange(Offset(start), Offset(end), true); }
    int characterCount() const override { return int(Length()); }
    QRect characterRect(int offset) const override {
        if (offset < 0 || std::size_t(offset) > Length()) return {};
        const QRect box = Memo()->CharacterRect(Offset(offset));
        return {Memo()->viewport()->mapToGlobal(box.topLeft()), box.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint at = Memo()->viewport()->mapFromGlobal(point);
        if (!Memo()->viewport()->rect().contains(at)) return -1;
        return int(Chars(Memo()->OffsetAt(at)));
    }
    void scrollToSubstring(int start, int end) override { setSelection(0, start, end); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    // Only the line around the offset is looked at, never the whole text.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        const std::size_t length = Length();
        const std::size_t at = std::min(std::size_t(std::max(offset, 0)), length);
        std::size_t from = at, to = std::min(at + 1, length);
        const TMemo* m = Memo();
        const std::size_t byte = Bytes(at), line = m->LineOfOffset(byte);
        const std::size_t lineFrom = LineStartChars(line), lineTo = Chars(m->LineEndOffset(line));
        const bool lastLine = line + 1 == std::size_t(m->LineCount());
        if (type == QAccessible::WordBoundary && at < lineTo) {
            const std::size_t a = std::max(lineFrom, at - std::min(at, std::size_t(kWordReach)));
            const std::size_t b = std::min(lineTo, at + std::size_t(kWordReach));
            const QList<uint> around = m->TextRange(Bytes(a), Bytes(b)).toUcs4();
            const qsizetype i = qsizetype(at - a);
            const int kind = ClassOf(around[i]);
            qsizetype s = i, e = i + 1;
            while (s > 0 && ClassOf(around[s - 1]) == kind) --s;
            while (e < around.size() && ClassOf(around[e]) == kind) ++e;
            from = a + std::size_t(s);
            to = a + std::size_t(e);
        } else if (type == QAccessible::LineBoundary) {  // the screen line, with its break
            std::size_t segFrom = 0, segTo = 0;
            m->ScreenLineBounds(byte, segFrom, segTo);
            from = Chars(segFrom);
            to = Chars(segTo) + (segTo == m->LineEndOffset(line) && !lastLine ? 1 : 0);
        } else if (type == QAccessible::SentenceBoundary || type == QAccessible::ParagraphBoundary) {
            from = lineFrom;
            to = lineTo + (lastLine ? 0 : 1);
        } else if (type == QAccessible::NoBoundary) {
            from = 0;
            to = length;
        }
        *start = int(from);
        *end = int(to);
        return text(*start, *end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        int s = 0, e = 0;
        textAtOffset(offset, type, &s, &e);
        if (s == 0) {
            *start = *end = 0;
            return {};
        }
        return textAtOffset(s - 1, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        int s = 0, e = 0;
        textAtOffset(offset, type, &s, &e);
        if (e >= characterCount()) {
            *start = *end = characterCount();
            return {};
        }
        return textAtOffset(e, type, start, end);
    }

    // ---- editing: each an undo step of its own, the caret left after it ----
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        FQuiet = true;  // the range is selected only to be replaced: no selection to tell
        Memo()->SetCaretAndAnchor(Offset(std::max(start, end)), Offset(std::min(start, end)));
        FQuiet = false;
        if (!text.isEmpty()) Memo()->insertPlainText(text);
        else Memo()->DeleteSelection();
    }

    // ---- events ----
    // Tells a moved caret and a changed selection, each only when it changed.
    void TellSelection() {
        if (FQuiet) return;
        TMemo* m = Memo();
        const int caret = cursorPosition();
        int from = caret, to = caret;
        selection(0, &from, &to);
        if (from == to) from = to = -1;  // no selection, wherever the caret is
        if (from != FToldFrom || to != FToldTo) {
            FToldFrom = from;
            FToldTo = to;
            QAccessibleTextSelectionEvent event(m, std::max(from, 0), std::max(to, 0));
            event.setCursorPosition(caret);
            Send(event);
        }
        if (caret != FToldCaret) {
            FToldCaret = caret;
            QAccessibleTextCursorEvent event(m, caret);
            Send(event);
        }
    }

private:
    TMemo* Memo() const { return static_cast<TMemo*>(widget()); }
    std::size_t Offset(int chars) const { return Bytes(std::size_t(std::max(chars, 0))); }
    std::size_t LineStartChars(std::size_t line) const {
        const std::size_t start = Memo()->LineStartOffset(line);
        return start - line - ExtraBefore(start);
    }
    // The bytes beyond one that the foreign characters before `offset` take.
    std::size_t ExtraBefore(std::size_t offset) const {
        const TMemo* m = Memo();
        if (!m->HasForeign()) return 0;
        const TForeignView marks = m->ForeignView();
        if (FExtraVersion != m->TextVersion() || FExtra.size() != marks.size() + 1) {
            FExtra.assign(1, 0);
            FExtra.reserve(marks.size() + 1);
            for (std::size_t mark : marks) FExtra.push_back(FExtra.back() + ForeignLength(m->ByteAt(mark)) - 1);
            FExtraVersion = m->TextVersion();
        }
        return FExtra[std::size_t(std::lower_bound(marks.begin(), marks.end(), offset) - marks.begin())];
    }

    mutable std::vector<std::size_t> FExtra;  // before each foreign character, for the text version
    mutable unsigned long long FExtraVersion = ~0ull;
    int FToldCaret = -1, FToldFrom = -1, FToldTo = -1;
    bool FQuiet = false;
};

QAccessibleInterface* MemoAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TMemo::staticMetaObject.className()) && object && object->isWidgetType())
        return new TMemoAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

TMemoAccessible* AccessibleOf(TMemo* memo) {
    return dynamic_cast<TMemoAccessible*>(QAccessible::queryAccessibleInterface(memo));
}

}  // namespace

void TMemo::InstallAccessibility() {
    static const bool installed = (QAccessible::installFactory(MemoAccessibleFactory), true);
    (void)installed;
}

void TMemo::SetAccessibilityListener(std::function<void(QAccessibleEvent*)> listener) {
    Listener() = std::move(listener);
}

void TMemo::SelectionChanged() {
    if (!Listening()) return;
    if (TMemoAccessible* a = AccessibleOf(this)) a->TellSelection();
}

TMemo::TToldChange TMemo::BeforeChange(std::size_t from, std::size_t to) const {
    if (!Listening()) return {};
    from = FBuffer.Snap(from);
    to = FBuffer.Snap(std::min(std::max(to, from), from + kToldBytes));
    return {true, TextRange(from, to, true)};
}

void TMemo::TellChange(const TToldChange& change, std::size_t at, std::size_t inserted) {
    TMemoAccessible* a = change.told ? AccessibleOf(this) : nullptr;
    if (!a) return;
    const QString added = TextRange(at, FBuffer.Snap(at + std::min(inserted, kToldBytes)), true);
    const int position = int(a->Chars(at));  // the text before the change is as it was
    const int caret = a->cursorPosition();
    if (change.removed.isEmpty() && added.isEmpty()) return;
    if (change.removed.isEmpty()) {
        QAccessibleTextInsertEvent event(this, position, added);
        event.setCursorPosition(caret);
        Send(event);
    } else if (added.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, position, change.removed);
        event.setCursorPosition(caret);
        Send(event);
    } else {
        QAccessibleTextUpdateEvent event(this, position, change.removed, added);
        event.setCursorPosition(caret);
        Send(event);
    }
}

QRect TMemo::CharacterRect(std::size_t offset) const {
    offset = FBuffer.Snap(offset);
    Segment seg{};
    const std::size_t screen = ScreenLineOf(offset, &seg);
    const qreal x = XOf(offset, seg);
    qreal w = FAdvance[' '];  // a line break, or the end of the text
    if (offset < seg.end) {
        const std::size_t n = FBuffer.ForeignAt(offset);
        w = n ? ForeignAdvance(FBuffer.Slice(offset, offset + n)) : Advance(static_cast<unsigned char>(FBuffer.At(offset)), x);
    }
    const qreal left = kMargin - (FWrap ? 0 : horizontalScrollBar()->value());
    const qreal y = (qreal(screen) - verticalScrollBar()->value()) * FLineHeight;
    return QRectF(x + left, y, std::max<qreal>(w, 1), FLineHeight).toAlignedRect();
}

void TMemo::ScreenLineBounds(std::size_t offset, std::size_t& from, std::size_t& to) const {
    Segment seg{};
    ScreenLineOf(FBuffer.Snap(offset), &seg);
    from = seg.start;
    to = seg.end;
}

}  // namespace zem::platform
