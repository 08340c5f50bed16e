#include "ZemProgressForm.h"

#include "ZemApplication.h"
#include "ZemCodec.h"
#include "ZemPrompts.h"
#include "ZemWin.h"

#include <QProgressBar>

namespace zem::platform {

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
}

void TProgressForm::SetMax(int value) { ProgressBar->setMaximum(value <= 0 ? 100 : value); }

// QProgressBar repaints at once, and only when the drawn bar changes, so a million positions
// do not mean a million paints.
void TProgressForm::SetPosition(int value) { ProgressBar->setValue(value); }

void InstallQtProgress() {
    zem::InstallProgressFactory([] { return std::make_unique<TProgressForm>(); });
}

}  // namespace zem::platform
