#include "ZemTabs.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QSignalBlocker>

namespace zem::platform {

TTabControl::TTabControl(QWidget* parent) : QTabBar(parent) {
    setFocusPolicy(Qt::NoFocus);  // the keyboard switches documents through the window's keys
    setExpanding(false);
    setUsesScrollButtons(true);
    setDrawBase(false);
    for (QWidget* child : findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
}

void TTabControl::SelectTab(int index) {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
}

void TTabControl::RemoveTab(int index) {
    const QSignalBlocker quiet(this);
    removeTab(index);
}

void TTabControl::UserSelects(int index) {
    if (OnChanging && !OnChanging()) return;
    SelectTab(index);
    if (OnChange) OnChange();
}

// QTabBar would select a tab by its caption's mnemonic itself, without the notifications.
// Its scroll arrows (and any button it adds later) would take the focus from the text by Tab,
// and Space or Enter would then scroll the strip: nothing of the strip takes the focus.
bool TTabControl::event(QEvent* event) {
    if (event->type() == QEvent::ChildPolished)
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->setFocusPolicy(Qt::NoFocus);
    if (event->type() != QEvent::Shortcut) return QTabBar::event(event);
    const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
    for (int i = 0; i < count(); ++i)
        if (QKeySequence::mnemonic(tabText(i)) == key) {
            if (i != currentIndex() && isTabEnabled(i)) UserSelects(i);
            break;
        }
    return true;
}

void TTabControl::mousePressEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || index < 0 || index == currentIndex()) {
        QTabBar::mousePressEvent(event);
        return;
    }
    UserSelects(index);
}

// The wheel would switch documents behind the window's back; a click is the only way.
void TTabControl::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace zem::platform
