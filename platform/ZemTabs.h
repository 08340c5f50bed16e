#pragma once
// The tab strip of the open documents. Only a change the user makes by clicking raises the
// notifications: OnChanging before it (returning false keeps the tab) and OnChange after it.
// SelectTab, used by the program, raises neither. Alt with the mnemonic letter of a caption
// holding "&" (from a file name) is the user's choice too.
//
// With multi-line tabs the tabs wrap into rows instead of scrolling: every row is stretched to
// the full width once there are several, and the row of the selected tab lies next to the text
// (the rows turn round as the selection moves). Without, it is a single row with scroll arrows.
#include <QTabBar>
#include <functional>
#include <vector>

namespace zem::platform {

class TTabControl : public QTabBar {
    Q_OBJECT
public:
    explicit TTabControl(QWidget* parent = nullptr);

    std::function<bool()> OnChanging;
    std::function<void()> OnChange;
    // The number of rows changed (also by the program's own changes): the strip needs a new height.
    std::function<void()> OnRowsChange;

    void SelectTab(int index);
    void RemoveTab(int index);  // raises no notification either

    void SetMultiLine(bool multiLine);
    bool MultiLine() const { return multiLine_; }
    int RowCount() const { return rows_; }
    // Where tab `index` is shown, and the tab shown at `pos` (-1: none). They hide QTabBar's own,
    // which know one row only.
    QRect tabRect(int index) const;
    int tabAt(const QPoint& pos) const;

    bool hasHeightForWidth() const override { return multiLine_; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void tabLayoutChange() override;

private:
    void UserSelects(int index);  // with the notifications
    // The tabs of each row, top row first, for a strip `width` wide.
    std::vector<std::vector<int>> Rows(int width) const;
    int RowHeight() const;
    std::vector<QRect> Boxes() const;  // every tab's place in the rows
    void CountRows();  // runs OnRowsChange when the count differs

    bool multiLine_ = false;
    int rows_ = 1;
    int hover_ = -1;
};

}  // namespace zem::platform
