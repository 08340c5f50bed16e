#pragma once
// The progress window of long line-by-line operations: always on top, one bar, a close box.
#include "uProgress.h"

#include <QWidget>

class QProgressBar;

namespace zem::platform {

class TProgressForm : public QWidget, public zem::TProgress {
    Q_OBJECT
public:
    TProgressForm();
    void SetMax(int value) override;
    void SetPosition(int value) override;
    const QProgressBar* Bar() const { return ProgressBar; }

private:
    void WaitUntilShown();
    QProgressBar* ProgressBar;
};

// Makes every later progress guard of the core show a TProgressForm.
void InstallQtProgress();

}  // namespace zem::platform
