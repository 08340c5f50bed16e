#pragma once
// The tab strip of the open documents. Only a change the user makes by clicking raises the
// notifications: OnChanging before it (returning false keeps the tab) and OnChange after it.
// SelectTab, used by the program, raises neither.
#include <QTabBar>
#include <functional>

namespace zem::platform {

class TTabControl : public QTabBar {
    Q_OBJECT
public:
    explicit TTabControl(QWidget* parent = nullptr);

    std::function<bool()> OnChanging;
    std::function<void()> OnChange;

    void SelectTab(int index);
    void RemoveTab(int index);  // raises no notification either

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace zem::platform
