#pragma once
// The tab strip of the open documents. Only a change the user makes by clicking raises the
// notifications: OnChanging before it (returning false keeps the tab) and OnChange after it.
// SelectTab, used by the program, raises neither. Alt with the mnemonic letter of a caption
// holding "&" (from a file name) is the user's choice too.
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
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void UserSelects(int index);  // with the notifications
};

}  // namespace zem::platform
