// The edit control's mouse and clipboard: click, drag (with autoscroll), double-click word,
// triple-click line, the X11 primary selection (select to copy, middle-click to paste) and
// the context menu.
#include "ZemCodec.h"
#include "ZemMemo.h"
#include "ZemMemoSpelling.h"
#include "ZemMemo_texts.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyleHints>

#include <functional>
#include <memory>

namespace zem::platform {
namespace {

constexpr std::size_t kEagerText = 1 << 20;  // bigger selections are converted only on request
constexpr int kAutoScrollMs = 50;

// On a platform without a primary selection the program keeps its own, so that select and
// middle-click behave the same inside it: the text of a small selection, or for a big one the
// control whose selection it is, read only when pasted (as the big primary selection below).
struct TOwnPrimary {
    QString text;
    QPointer<TMemo> memo;
};
TOwnPrimary& OwnPrimary() {
    static TOwnPrimary own;
    return own;
}

QString SelectedText(const TMemo& memo) {
    return memo.TextRange(std::min(memo.CaretOffset(), memo.AnchorOffset()),
                          std::max(memo.CaretOffset(), memo.AnchorOffset()), true);
}

// A big selection offered as the primary selection: its text is made only when a program asks.
class TSelectionMime : public QMimeData {
public:
    explicit TSelectionMime(TMemo* memo) : FMemo(memo) {}
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& mime) const override { return mime == QStringLiteral("text/plain"); }

protected:
    QVariant retrieveData(const QString& mime, QMetaType) const override {
        if (!FMemo || !hasFormat(mime)) return {};
        return SelectedText(*FMemo);
    }

private:
    QPointer<TMemo> FMemo;
};

// A big copy on the clipboard: its bytes are kept (half the memory of the text) and made text
// only when a program asks for it.
class TCopiedBytesMime : public QMimeData {
public:
    // `bytes` lie in what `owner` keeps alive; `foreign` marks their foreign characters.
    TCopiedBytesMime(std::shared_ptr<const void> owner, std::string_view bytes, TForeign foreign)
        : FOwner(std::move(owner)), FBytes(bytes), FForeign(std::move(foreign)) {}
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& mime) const override { return mime == QStringLiteral("text/plain"); }

protected:
    QVariant retrieveData(const QString& mime, QMetaType) const override {
        if (!hasFormat(mime)) return {};
        QString text(qsizetype(FBytes.size()), Qt::Uninitialized);
        text.truncate(MarkedBytesToChars(FBytes, FForeign, text.data(), true) - text.constData());
        return text;
    }

private:
    std::shared_ptr<const void> FOwner;
    std::string_view FBytes;
    TForeign FForeign;
};

}  // namespace

void TMemo::CopyToClipboard() {
    if (FCaret == FAnchor) return;
    const std::size_t from = std::min(FCaret, FAnchor), to = std::max(FCaret, FAnchor);
    if (to - from <= kEagerText) QGuiApplication::clipboard()->setText(TextRange(from, to, true));
    else {
        auto copy = std::make_shared<const std::string>(FBuffer.Slice(from, to));
        QGuiApplication::clipboard()->setMimeData(new TCopiedBytesMime(copy, *copy, FBuffer.ForeignIn(from, to)));
    }
}

void TMemo::ReplaceAndSelectCopyingOld(std::string_view bytes, TForeignView foreign) {
    ReplaceCopyingOld(std::min(FCaret, FAnchor), std::max(FCaret, FAnchor), [&] { ReplaceAndSelect(bytes, foreign); });
}

void TMemo::ReplaceCopyingOld(std::size_t removedFrom, std::size_t removedTo, const std::function<void()>& replace) {
    const std::size_t from = std::min(FCaret, FAnchor), to = std::max(FCaret, FAnchor);
    const bool share = from == removedFrom && to == removedTo && to - from > kEagerText && FBuffer.KeepsBlock(from, to);
    if (!share) CopyToClipboard();
    replace();
    if (!share) return;
    const TTextBuffer::TKeptRemoval kept = FBuffer.LastKeptRemoval();
    if (kept.block) QGuiApplication::clipboard()->setMimeData(new TCopiedBytesMime(kept.block, kept.bytes, kept.foreign));
}

void TMemo::CutToClipboard() {
    if (FCaret == FAnchor) return;
    CopyToClipboard();
    DeleteSelection();
}

void TMemo::DeleteSelection() {
    if (FCaret != FAnchor) Edit(std::min(FCaret, FAnchor), std::max(FCaret, FAnchor), {}, false);
}

void TMemo::PasteFromClipboard() { PasteText(QGuiApplication::clipboard()->text()); }

void TMemo::PasteText(const QString& text) {
    if (text.isEmpty()) return;
    FBuffer.EndTyping();
    InsertCharacters(text, false);
}

QString TMemo::PrimarySelectionText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) return clipboard->text(QClipboard::Selection);
    const TOwnPrimary& own = OwnPrimary();
    return own.memo ? SelectedText(*own.memo) : own.text;
}

void TMemo::OfferPrimarySelection() {
    if (FCaret == FAnchor) return;
    const std::size_t from = std::min(FCaret, FAnchor), to = std::max(FCaret, FAnchor);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) {
        if (to - from <= kEagerText) OwnPrimary() = {TextRange(from, to, true), nullptr};
        else OwnPrimary() = {QString(), this};
    } else if (to - from <= kEagerText) {
        clipboard->setText(TextRange(from, to, true), QClipboard::Selection);
    } else {
        clipboard->setMimeData(new TSelectionMime(this), QClipboard::Selection);
    }
}

void TMemo::SelectWordAt(std::size_t offset) {
    const std::size_t line = FBuffer.LineOf(offset);
    const std::size_t lineStart = FBuffer.LineStart(line), lineEnd = FBuffer.LineEnd(line);
    if (offset == lineEnd && offset > lineStart) --offset;
    offset = FBuffer.Snap(offset);
    std::size_t from = offset, to = offset;
    if (offset < lineEnd) {
        const int kind = ClassAt(offset);
        while (from > lineStart && ClassAt(CharLeft(from)) == kind) from = CharLeft(from);
        while (to < lineEnd && ClassAt(to) == kind) to = CharRight(to);
    }
    FUnitStart = from;
    FUnitEnd = to;
    SetCaretAndAnchor(to, from);
}

void TMemo::SelectLineAt(std::size_t offset) {
    const std::size_t line = FBuffer.LineOf(offset);
    FUnitStart = FBuffer.LineStart(line);
    FUnitEnd = line + 1 < FBuffer.LineCount() ? FBuffer.LineStart(line + 1) : FBuffer.Size();
    SetCaretAndAnchor(FUnitEnd, FUnitStart);
}

void TMemo::DragTo(QPoint point) {
    const QRect shown = viewport()->rect();
    if (!shown.contains(point)) {  // outside the window the text scrolls towards the pointer
        QScrollBar* v = verticalScrollBar();
        if (point.y() < shown.top()) v->setValue(v->value() - 1 - (shown.top() - point.y()) / int(FLineHeight));
        else if (point.y() > shown.bottom()) v->setValue(v->value() + 1 + (point.y() - shown.bottom()) / int(FLineHeight));
        QScrollBar* h = horizontalScrollBar();
        if (!FWrap && point.x() < shown.left()) h->setValue(h->value() - int(FCharWidth * 4));
        else if (!FWrap && point.x() > shown.right()) h->setValue(h->value() + int(FCharWidth * 4));
    }
    const QPoint inside(std::clamp(point.x(), shown.left(), shown.right()), std::clamp(point.y(), shown.top(), shown.bottom()));
    const std::size_t at = OffsetAt(inside);
    if (FUnit == Unit::Character) {
        MoveCaret(at, true);
        return;
    }
    // The word or line first clicked stays selected; the selection grows by whole units.
    if (FUnit == Unit::Word) SelectWordAt(at);
    else SelectLineAt(at);
    if (FUnitStart < FDragOriginStart) SetCaretAndAnchor(FUnitStart, FDragOriginEnd);
    else SetCaretAndAnchor(std::max(FUnitEnd, FDragOriginEnd), FDragOriginStart);
}

void TMemo::mousePressEvent(QMouseEvent* e) {
    const std::size_t at = OffsetAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton) {
        const bool triple = FSinceDoubleClick.isValid() &&
                            FSinceDoubleClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                            (e->position().toPoint() - FDoubleClickPoint).manhattanLength() < 6;
        FSinceDoubleClick.invalidate();
        FDragging = true;
        if (triple) {
            FUnit = Unit::Line;
            SelectLineAt(at);
            FDragOriginStart = FUnitStart;
            FDragOriginEnd = FUnitEnd;
        } else {
            FUnit = Unit::Character;
            MoveCaret(at, e->modifiers() & Qt::ShiftModifier);
        }
        RestartBlink();
    } else if (e->button() == Qt::MiddleButton) {
        SetCaretAndAnchor(at, at);
        PasteText(PrimarySelectionText());
    }
    e->accept();
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return mousePressEvent(e);
    FUnit = Unit::Word;
    FDragging = true;
    SelectWordAt(OffsetAt(e->position().toPoint()));
    FDragOriginStart = FUnitStart;
    FDragOriginEnd = FUnitEnd;
    FSinceDoubleClick.start();
    FDoubleClickPoint = e->position().toPoint();
    e->accept();
}

void TMemo::mouseMoveEvent(QMouseEvent* e) {
    if (!FDragging || !(e->buttons() & Qt::LeftButton)) return;
    FDragPoint = e->position().toPoint();
    DragTo(FDragPoint);
    if (viewport()->rect().contains(FDragPoint)) FAutoScroll.stop();
    else if (!FAutoScroll.isActive()) FAutoScroll.start(kAutoScrollMs, this);
}

void TMemo::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        FDragging = false;
        FAutoScroll.stop();
        OfferPrimarySelection();
    }
    e->accept();
}

QMenu* TMemo::CreateContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    const bool selection = FCaret != FAnchor;
    // The entries of the platform's edit control in its order; an entry without a text is a
    // separator. Entries about the clicked place go in above them (contextMenuEvent).
    struct Entry {
        const char* text;
        std::function<void()> run;
        bool enabled;
    };
    const Entry entries[] = {
        {memo_texts::kUndo, [this] { undo(); }, FBuffer.CanUndo()},
        {nullptr, {}, false},
        {memo_texts::kCut, [this] { CutToClipboard(); }, selection},
        {memo_texts::kCopy, [this] { CopyToClipboard(); }, selection},
        {memo_texts::kPaste, [this] { PasteFromClipboard(); }, !QGuiApplication::clipboard()->text().isEmpty()},
        {memo_texts::kDelete, [this] { DeleteSelection(); }, selection},
        {nullptr, {}, false},
        {memo_texts::kSelectAll, [this] { selectAll(); OfferPrimarySelection(); }, SelLength() < Length()},
    };
    for (const Entry& e : entries) {
        if (!e.text) menu->addSeparator();
        else menu->addAction(Utf8(e.text), this, e.run)->setEnabled(e.enabled);
    }
    return menu;
}

void TMemo::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = CreateContextMenu(this);
    // The spelling of the word at the clicked place (from the keyboard: the caret's) goes first.
    if (FSpelling) FSpelling->OfferCorrections(menu, e->reason() == QContextMenuEvent::Mouse ? OffsetAt(e->pos()) : FCaret);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

}  // namespace zem::platform
