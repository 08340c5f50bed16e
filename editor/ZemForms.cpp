/*
 * Restores a window's saved placement and keeps its frame within reach on the current screens.
 * FormCreate loads the placement, so the caption must be set before it: the caption names the
 * settings section. ApplyPlacement moves the window as the text says, then FitOnScreen corrects
 * the result through FitOnScreens; the same correction is handed to the screen watch, while
 * activation uses the simpler KeepOnScreen. PlacementText and ApplyPlacement are a pair and must
 * change together.
 */
#include "ZemForms.h"

#include "ZemApplication.h"
#include "ZemCodec.h"
#include "ZemFiles.h"
#include "ZemStrNum.h"
#include "ZemString.h"
#include "ZemWin.h"

#include <algorithm>

#include <QCloseEvent>
#include <QStyle>
#include <QShowEvent>

namespace zem {

using platform::ScreenSize;

std::string& PlacementFile() {
    static std::string file = DefaultSettingsPath();
    return file;
}

QRect FitOnScreens(QRect frame, int titleHeight, const QList<QRect>& screens) {
    if (screens.isEmpty() || frame.isEmpty()) return frame;
    // A strip this wide of the title bar is enough to take hold of the window.
    const int grip = std::min(frame.width(), 48);
    const QRect title(frame.topLeft(), QSize(frame.width(), std::max(titleHeight, 1)));
    bool reachable = false;
    const QRect* home = nullptr;
    long long mostArea = 0, nearest = 0;
    for (const QRect& s : screens) {
        const QRect onTitle = title & s;
        if (onTitle.height() == title.height() && onTitle.width() >= grip) reachable = true;
        const QRect shared = frame & s;
        const long long area = 1LL * shared.width() * shared.height();
        const QPoint d = s.center() - frame.center();
        const long long distance = 1LL * d.x() * d.x() + 1LL * d.y() * d.y();
        // The first screen is taken unconditionally, so `home` is set after the loop. Distance
        // counts only while no screen shares any area with the frame.
        if (!home || area > mostArea || (mostArea == 0 && area == 0 && distance < nearest)) {
            home = &s;
            mostArea = area;
            nearest = distance;
        }
    }
    if (reachable && frame.width() <= home->width() && frame.height() <= home->height()) return frame;
    // Shrinking comes first, since clamp needs a lower bound not above the upper one. A frame 800
    // wide at left 1900, on a home 1920 wide starting at 0, ends at 1920 - 800 = 1120.
    const QSize size = frame.size().boundedTo(home->size());
    const int left = std::clamp(frame.left(), home->left(), home->left() + home->width() - size.width());
    const int top = std::clamp(frame.top(), home->top(), home->top() + home->height() - size.height());
    return QRect(QPoint(left, top), size);
}

TZemForm::TZemForm(QWidget* parent) : QMainWindow(parent) {}

void TZemForm::FormCreate() {
    platform::SetActivationHandler([this] { FormActivate(); });
    platform::WatchScreens(this, [this] { FitOnScreen(); });
    FStopwatch.Init();
    FLongest = 0;
    LoadPlacement();
}

void TZemForm::FitOnScreen() {
    if (isMinimized() || isMaximized() || isFullScreen()) return;
    // Before the window is first shown it has no frame yet: its title bar is guessed.
    const QRect outer = frameGeometry(), inner = geometry();
    QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
    if (margins.top() <= 0) {
        const int border = 4;
        margins = QMargins(border, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), border, border);
    }
    // pos() and move() include the frame but size() and resize() do not, so the margins are added
    // here and taken off again at the end.
    const QRect frame(pos(), size().grownBy(margins));
    const QRect fitted = FitOnScreens(frame, margins.top(), platform::ScreenAreas());
    if (fitted == frame) return;
    move(fitted.topLeft());
    resize(fitted.size().shrunkBy(margins));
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
    // A window near the right edge is stored by its distance from that edge, shifted below -1000
    // as a mark. On a screen 1920 wide, left 1200 and width 600 leave 120, so -1720 is stored;
    // ApplyPlacement gives 1200 again there, and 1840 on a screen 2560 wide.
    if (screen.width() - (left + width()) < 250) left = left - screen.width() - 1000;
    if (screen.height() - (top + height()) < 250) top = top - screen.height() - 1000;
    return IntToText(left) + "," + IntToText(top) + "," + IntToText(width()) + "," + IntToText(height());
}

bool TZemForm::ApplyPlacement(std::string_view text) {
    std::string fields[4];
    for (int i = 0; i < 4; ++i) {
        fields[i] = FieldStr(text, ',', i + 1).substr(0, 8);
        // Every field is checked before the window is touched, so a bad text moves nothing.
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
    // Kept for SavePlacement, because the caption may change while the window is open.
    FSection = Caption();
    std::string text;
    const bool found = IniReadString(FSection, "Paikka", "", text, PlacementFile());
    if (ApplyPlacement(text)) FitOnScreen();
    // Tells whether the key was found, even when its text could not be applied.
    return found;
}

void TZemForm::SavePlacement() {
    // The section is read from Caption() below, so the loaded name is put back first; the window
    // keeps that title afterwards.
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

// False restarts the watch and gives -1; true gives the time since the last restart without
// restarting, and raises FLongest when it is exceeded.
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
    // Spontaneous show events come from the window system, such as a restore from minimized, and
    // must not run FormShow again.
    if (!event->spontaneous()) FormShow();
}

void TZemForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

}  // namespace zem
