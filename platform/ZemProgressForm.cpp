#include "ZemProgressForm.h"

#include "ZemApplication.h"
#include "ZemCodec.h"
#include "ZemPrompts.h"
#include "ZemWin.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProgressBar>
#include <QThread>
#include <QWindow>

namespace zem::platform {

namespace {

// While the window is being mapped only the window system's own events are let through: no keys,
// clicks, timers or sockets, so nothing else of the program runs before the operation.
constexpr QEventLoop::ProcessEventsFlags kOwnEventsOnly =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;

}  // namespace

// Owned by the main window, so it gets no taskbar entry of its own.
TProgressForm::TProgressForm() : QWidget(DialogOwner(), Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ProgressForm"));
    setFixedSize(303, 32);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(8, 8, 289, 17);
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    setWindowTitle(Utf8(zem::ApplicationTitle() + " - odota"));
    SetMax(0);
    const QSize screen = ScreenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    show();
    WaitUntilShown();
}

// The operation handles no events until it ends, and a window cannot be painted before the window
// manager has mapped it: without this wait the window stayed blank all through a long operation.
void TProgressForm::WaitUntilShown() {
    const QDeadlineTimer limit(1000);
    for (;;) {
        QCoreApplication::processEvents(kOwnEventsOnly);
        if (windowHandle() && windowHandle()->isExposed()) break;
        if (limit.hasExpired()) return;
        QThread::msleep(5);
    }
    repaint();
}

void TProgressForm::SetMax(int value) { ProgressBar->setMaximum(value <= 0 ? 100 : value); }

// QProgressBar repaints at once, and only when the drawn bar changes, so a million positions
// do not mean a million paints.
void TProgressForm::SetPosition(int value) { ProgressBar->setValue(value); }

void InstallQtProgress() {
    zem::InstallProgressFactory([] { return std::make_unique<TProgressForm>(); });
}

}  // namespace zem::platform
