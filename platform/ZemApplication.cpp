#include "ZemApplication.h"

#include "ZemCodec.h"
#include "ZemPrompts.h"
#include "ZemWin.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

namespace zem::platform {
namespace {

// A return to the program is an activation after the application was inactive for a while.
// Closing one of the program's own boxes under a window manager deactivates the application and
// activates it again within milliseconds: taken for a return, it asked the change-watch question
// again at once, forever. No user leaves for another program and comes back that fast.
class ActivationFilter : public QObject {
public:
    std::function<void()> handler;
    int minimumAbsenceMs = 500;
    QElapsedTimer inactive;  // running while the application is inactive

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != qApp) return false;
        if (event->type() == QEvent::ApplicationDeactivate) {
            inactive.start();
        } else if (event->type() == QEvent::ApplicationActivate) {
            const bool returned = !inactive.isValid() || inactive.elapsed() >= minimumAbsenceMs;
            inactive.invalidate();
            // While one of the program's own modal boxes or dialogs is open the user is answering
            // it: a question of the activation handler would only stack on top of it.
            if (returned && handler && !QApplication::activeModalWidget()) handler();
        }
        return false;
    }
};

ActivationFilter& Filter() {
    static ActivationFilter* filter = [] {
        auto* f = new ActivationFilter;
        f->setParent(qApp);
        qApp->installEventFilter(f);
        return f;
    }();
    return *filter;
}

QSize g_screenOverride;

}  // namespace

void SetActivationHandler(std::function<void()> handler) { Filter().handler = std::move(handler); }

void SetMinimumAbsence(int ms) { Filter().minimumAbsenceMs = ms; }

void Activate() {
    if (Filter().handler) Filter().handler();
}

QSize ScreenSize() {
    if (!g_screenOverride.isEmpty()) return g_screenOverride;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

void SetScreenSizeOverride(QSize size) { g_screenOverride = size; }

void RunCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        zem::ShowBox("", e.what(), zem::MB_OK | MB_ICONSTOP);
    }
}

bool InstallFinnishTranslations() {
    static QTranslator* translator = nullptr;
    if (translator) return true;
    auto* t = new QTranslator(qApp);
    if (!t->load(QLocale(QLocale::Finnish, QLocale::Finland), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    translator = t;
    return true;
}

std::string ClipboardText() { return QStringToBytes(QGuiApplication::clipboard()->text()); }

void SetClipboardText(std::string_view bytes) { QGuiApplication::clipboard()->setText(BytesToQString(bytes)); }

}  // namespace zem::platform
