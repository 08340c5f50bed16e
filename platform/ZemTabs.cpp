/*
 * Runs a tab strip that can wrap its tabs over several rows, where QTabBar lays out only one. In
 * multi-line mode the row split, boxes, hit-testing, size hints and painting are worked out afresh
 * from the tabs' size hints, the width and the current index; only the row count and the hovered
 * tab are kept. In single-line mode geometry and painting go to QTabBar. Resizes, insertions,
 * removals and layout changes recount the rows, and OnRowsChange reports a new count. A click or a
 * mnemonic asks OnChanging, selects the tab without signals, then calls OnChange.
 */
#include "ZemTabs.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QSignalBlocker>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

namespace zem::platform {

TTabControl::TTabControl(QWidget* parent) : QTabBar(parent) {
    setFocusPolicy(Qt::NoFocus);  // the keyboard switches documents through the window's keys
    setExpanding(false);
    setUsesScrollButtons(true);
    setDrawBase(false);
    // Covers the children that exist already; those added later are caught in event().
    for (QWidget* child : findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
}

void TTabControl::SetMultiLine(bool multiLine) {
    multiLine_ = multiLine;
    setUsesScrollButtons(!multiLine);
    if (multiLine) setElideMode(Qt::ElideNone);  // a row has room for every caption whole
    CountRows();
    updateGeometry();
    update();
}

// The tallest tab sets the height of every row; with no tabs QTabBar's own hint stands in for it.
int TTabControl::RowHeight() const {
    int h = 0;
    for (int i = 0; i < count(); ++i) h = std::max(h, tabSizeHint(i).height());
    return h > 0 ? h : QTabBar::sizeHint().height();
}

// Fills each row until the next tab would overflow it: at width 200, tabs of 80, 90 and 60 give
// rows {0, 1} and {2}, as 170 + 60 is over 200. A tab wider than the strip still gets a row, since
// an empty row takes anything. Without tabs there is one empty row, so the count is at least 1.
std::vector<std::vector<int>> TTabControl::Rows(int width) const {
    std::vector<std::vector<int>> rows(1);
    int used = 0;
    for (int i = 0; i < count(); ++i) {
        const int w = tabSizeHint(i).width();
        if (!rows.back().empty() && used + w > width) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        used += w;
    }
    // The selected tab's row goes next to the text, the others turning round with it.
    const int current = currentIndex();
    const auto selected = std::find_if(rows.begin(), rows.end(), [current](const std::vector<int>& row) {
        return std::find(row.begin(), row.end(), current) != row.end();
    });
    // Rows A, B, C with the selection in A become B, C, A. With no current tab the order stays;
    // the number of rows is the same either way.
    if (selected != rows.end()) std::rotate(rows.begin(), selected + 1, rows.end());
    return rows;
}

// The result is indexed by tab, not by place in the rows, so callers can look a tab up directly
// however the rows have turned.
std::vector<QRect> TTabControl::Boxes() const {
    std::vector<QRect> boxes(count());
    const std::vector<std::vector<int>> rows = Rows(width());
    const int h = RowHeight();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int natural = 0;
        for (int i : rows[r]) natural += tabSizeHint(i).width();
        // Several rows fill the width, each tab taking its share of the room left.
        const int room = rows.size() > 1 ? std::max(width() - natural, 0) : 0;
        int x = 0, given = 0;
        for (std::size_t k = 0; k < rows[r].size(); ++k) {
            const int i = rows[r][k], w = tabSizeHint(i).width();
            // The last tab takes what integer division left over, so the row ends exactly at the
            // edge: at width 200, tabs of 80 and 90 leave 30, the first gets 30 * 80 / 170 = 14
            // and the last 16.
            const int share = k + 1 == rows[r].size() ? room - given : natural > 0 ? room * w / natural : 0;
            given += share;
            boxes[i] = QRect(x, int(r) * h, w + share, h);
            x += w + share;
        }
    }
    return boxes;
}

QRect TTabControl::tabRect(int index) const {
    if (!multiLine_) return QTabBar::tabRect(index);
    return index >= 0 && index < count() ? Boxes()[index] : QRect();
}

int TTabControl::tabAt(const QPoint& pos) const {
    if (!multiLine_) return QTabBar::tabAt(pos);
    const std::vector<QRect> boxes = Boxes();
    for (int i = 0; i < int(boxes.size()); ++i)
        if (boxes[i].contains(pos)) return i;
    return -1;
}

int TTabControl::heightForWidth(int width) const {
    if (!multiLine_) return QTabBar::sizeHint().height();
    return int(Rows(width).size()) * RowHeight();
}

QSize TTabControl::sizeHint() const {
    if (!multiLine_) return QTabBar::sizeHint();
    return QSize(width(), heightForWidth(width()));
}

QSize TTabControl::minimumSizeHint() const {
    if (!multiLine_) return QTabBar::minimumSizeHint();
    // No minimum width, because a narrower strip wraps into more rows.
    return QSize(0, RowHeight());
}

void TTabControl::CountRows() {
    const int rows = multiLine_ ? int(Rows(width()).size()) : 1;
    if (rows == rows_) return;
    // Stored before the call, so a handler that resizes the strip and comes back here with the
    // same count stops at the test above.
    rows_ = rows;
    if (OnRowsChange) OnRowsChange();
}

void TTabControl::resizeEvent(QResizeEvent* event) {
    QTabBar::resizeEvent(event);
    CountRows();
}

void TTabControl::tabInserted(int index) {
    QTabBar::tabInserted(index);
    CountRows();
}

void TTabControl::tabRemoved(int index) {
    QTabBar::tabRemoved(index);
    CountRows();
}

void TTabControl::tabLayoutChange() {
    QTabBar::tabLayoutChange();
    CountRows();
}

void TTabControl::paintEvent(QPaintEvent* event) {
    if (!multiLine_) {
        QTabBar::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    const std::vector<std::vector<int>> rows = Rows(width());
    const std::vector<QRect> boxes = Boxes();
    auto draw = [&](int i, const std::vector<int>& row) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        // The base class knows only its one-row places, so the wrapped box replaces them.
        option.rect = boxes[i];
        option.state.setFlag(QStyle::State_MouseOver, i == hover_);
        const bool first = row.front() == i, last = row.back() == i;
        option.position = first && last ? QStyleOptionTab::OnlyOneTab
                          : first       ? QStyleOptionTab::Beginning
                          : last        ? QStyleOptionTab::End
                                        : QStyleOptionTab::Middle;
        const auto at = std::find(row.begin(), row.end(), i);
        // Neighbours count only within the row; the first and last tests also keep the iterator
        // inside it.
        option.selectedPosition = !first && *(at - 1) == currentIndex() ? QStyleOptionTab::PreviousIsSelected
                                  : !last && *(at + 1) == currentIndex() ? QStyleOptionTab::NextIsSelected
                                                                         : QStyleOptionTab::NotAdjacent;
        painter.drawControl(QStyle::CE_TabBarTab, option);
    };
    // The selected tab last, over its neighbours' edges.
    for (const std::vector<int>& row : rows)
        for (int i : row)
            if (i != currentIndex()) draw(i, row);
    for (const std::vector<int>& row : rows)
        for (int i : row)
            if (i == currentIndex()) draw(i, row);
}

void TTabControl::mouseMoveEvent(QMouseEvent* event) {
    if (!multiLine_) {
        QTabBar::mouseMoveEvent(event);
        return;
    }
    const int hover = tabAt(event->position().toPoint());
    // Repaints only when the pointer crosses to another tab or to empty space (-1).
    if (hover != hover_) {
        hover_ = hover;
        update();
    }
}

void TTabControl::leaveEvent(QEvent* event) {
    hover_ = -1;
    QTabBar::leaveEvent(event);
    update();
}

void TTabControl::SelectTab(int index) {
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
}

// Removing the current tab makes QTabBar select another; the blocker keeps that change silent too.
// tabRemoved still runs, so the rows are recounted.
void TTabControl::RemoveTab(int index) {
    const QSignalBlocker quiet(this);
    removeTab(index);
}

void TTabControl::UserSelects(int index) {
    // Asked while the old tab is still current; a refusal leaves the selection as it was, and no
    // handler means consent.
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
            // The first tab with the mnemonic takes the key, even when it is current or disabled
            // and nothing changes.
            if (i != currentIndex() && isTabEnabled(i)) UserSelects(i);
            break;
        }
    return true;
}

void TTabControl::mousePressEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || index < 0 || index == currentIndex()) {
        // QTabBar would find the tab by its own one-row places and select another without asking.
        if (multiLine_) event->accept();
        else QTabBar::mousePressEvent(event);
        return;
    }
    UserSelects(index);
}

// The wheel would switch documents behind the window's back; a click is the only way.
void TTabControl::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace zem::platform
