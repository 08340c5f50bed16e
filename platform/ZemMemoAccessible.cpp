// The edit control as a screen reader sees it: its text, the caret and the selection through
// the accessibility text interface. Offsets are the control's own (a line break counts two).
#include "ZemMemo.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace zem::platform {
namespace {

class TMemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TMemoAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return Memo()->TextRange(0, std::size_t(Memo()->Length()));
        return QAccessibleWidget::text(type);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !selectionCount()) return;
        *start = Memo()->SelStart();
        *end = Memo()->SelStart() + Memo()->SelLength();
    }
    int selectionCount() const override { return Memo()->SelLength() > 0 ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Memo()->SetCaretAndAnchor(Memo()->CaretOffset(), Memo()->CaretOffset()); }
    void setSelection(int, int start, int end) override { Memo()->SetCaretAndAnchor(Offset(end), Offset(start)); }
    int cursorPosition() const override { return int(Memo()->CaretOffset()); }
    void setCursorPosition(int position) override { Memo()->SetCaretAndAnchor(Offset(position), Offset(position)); }
    QString text(int start, int end) const override { return Memo()->TextRange(Offset(start), Offset(end)); }
    int characterCount() const override { return Memo()->Length(); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint& point) const override {
        return int(Memo()->OffsetAt(Memo()->viewport()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int start, int end) override { setSelection(0, start, end); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    // Only the line around the offset is looked at, never the whole text.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        const std::size_t at = Offset(offset);
        const TMemo* m = Memo();
        const std::size_t line = m->LineOfOffset(at);
        const std::size_t lineStart = m->LineStartOffset(line), lineEnd = m->LineEndOffset(line);
        std::size_t from = at, to = std::min(at + 1, lineEnd);
        if (type == QAccessible::CharBoundary) {
            if (at >= lineEnd) to = std::min(at + 2, std::size_t(m->Length()));
        } else if (type == QAccessible::WordBoundary) {
            const QString text = m->TextRange(lineStart, lineEnd);
            std::size_t i = at - lineStart;
            auto isWord = [&text](std::size_t k) { return text[qsizetype(k)].isLetterOrNumber(); };
            std::size_t a = i, b = i;
            while (a > 0 && a <= std::size_t(text.size()) && isWord(a - 1)) --a;
            while (b < std::size_t(text.size()) && isWord(b)) ++b;
            from = lineStart + a;
            to = lineStart + b;
        } else {
            from = lineStart;
            to = line + 1 < std::size_t(m->LineCount()) ? lineEnd + 2 : lineEnd;
        }
        *start = int(from);
        *end = int(to);
        return m->TextRange(from, to);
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

private:
    TMemo* Memo() const { return static_cast<TMemo*>(widget()); }
    std::size_t Offset(int offset) const { return std::size_t(std::clamp(offset, 0, Memo()->Length())); }
};

QAccessibleInterface* MemoAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(TMemo::staticMetaObject.className()) && object && object->isWidgetType())
        return new TMemoAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

void TMemo::InstallAccessibility() {
    static const bool installed = (QAccessible::installFactory(MemoAccessibleFactory), true);
    (void)installed;
}

void TMemo::SelectionChanged() {
    if (!QAccessible::isActive()) return;
    QAccessibleTextCursorEvent event(this, int(FCaret));
    QAccessible::updateAccessibility(&event);
}

}  // namespace zem::platform
