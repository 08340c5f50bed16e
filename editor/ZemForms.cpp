#include "ZemForms.h"

#include "ZemApplication.h"
#include "ZemCodec.h"
#include "ZemFiles.h"
#include "ZemStrNum.h"
#include "ZemString.h"
#include "ZemWin.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace zem {

using platform::ScreenSize;

std::string& PlacementFile() {
    static std::string file = DefaultSettingsPath();
    return file;
}

TZemForm::TZemForm(QWidget* parent) : QMainWindow(parent) {}

void TZemForm::FormCreate() {
    platform::SetActivationHandler([this] { FormActivate(); });
    FStopwatch.Init();
    FLongest = 0;
    LoadPlacement();
}

void TZemForm::FormActivate() { KeepOnScreen(); }

void TZemForm::BringUp() {
    if (!isVisible()) show();
    else if (isMinimized()) showNormal();
    else {
        raise();
        activateWindow();
    }
}

std::string TZemForm::PlacementText() const {
    const QSize screen = ScreenSize();
    int left = x(), top = y();
    if (screen.width() - (left + width()) < 250) left = left - screen.width() - 1000;
    if (screen.height() - (top + height()) < 250) top = top - screen.height() - 1000;
    return IntToText(left) + "," + IntToText(top) + "," + IntToText(width()) + "," + IntToText(height());
}

bool TZemForm::ApplyPlacement(std::string_view text) {
    std::string fields[4];
    for (int i = 0; i < 4; ++i) {
        fields[i] = FieldStr(text, ',', i + 1).substr(0, 8);
        if (!LooksNumeric(fields[i])) return false;
    }
    const QSize screen = ScreenSize();
    int left = TextToInt(fields[0]), top = TextToInt(fields[1]);
    if (left < -1000) left = screen.width() + left + 1000;
    if (top < -1000) top = screen.height() + top + 1000;
    move(left, top);
    resize(TextToInt(fields[2]), TextToInt(fields[3]));
    return true;
}

bool TZemForm::LoadPlacement() {
    FSection = Caption();
    std::string text;
    const bool found = IniReadString(FSection, "Paikka", "", text, PlacementFile());
    ApplyPlacement(text);
    return found;
}

void TZemForm::SavePlacement() {
    SetCaption(FSection);
    std::string error;
    if (!isMinimized() && !isMaximized() &&
        !IniWriteString(Caption(), "Paikka", PlacementText(), PlacementFile(), &error))
        ErrorBox(error);
}

void TZemForm::KeepOnScreen() {
    const QSize screen = ScreenSize();
    if (x() > screen.width() - 10) move(screen.width() - width() - 2, y());
    if (y() > screen.height() - 10) move(x(), screen.height() - height() - 2);
}

int TZemForm::Stopwatch(bool measure) {
    if (!measure) {
        FStopwatch.Init();
        return -1;
    }
    const int elapsed = FStopwatch.Elapsed();
    if (elapsed > FLongest) FLongest = elapsed;
    return elapsed;
}

std::string TZemForm::Caption() const { return platform::ToUtf8(windowTitle()); }
void TZemForm::SetCaption(std::string_view caption) { setWindowTitle(platform::Utf8(caption)); }

void TZemForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TZemForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

}  // namespace zem
