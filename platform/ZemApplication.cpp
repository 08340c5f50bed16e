#include "ZemApplication.h"

#include "ZemCodec.h"
#include "ZemFilW32.h"
#include "ZemPrompts.h"
#include "ZemStateFolder.h"
#include "ZemWin.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>

#include <cctype>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/un.h>
#include <unistd.h>

namespace zem::platform {
namespace {

// A return to the program is an activation after the application was left for another
// program's window. Closing one of the program's own boxes or dialogs also deactivates the
// application and activates it again at once: taken for a return, it asked the change-watch
// question again, forever. That deactivation comes before the event loop has run anything posted
// after the box was hidden; one that comes later is a real leave, however short the absence.
class ActivationFilter : public QObject {
public:
    std::function<void()> handler;
    bool ownWindowClosing = false;  // one of our windows was hidden in this pass of the loop
    bool leftForOwnWindow = false;  // the last deactivation came of that closing

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (IsOwnWindowClosing(watched, event)) {
            ownWindowClosing = true;
            QMetaObject::invokeMethod(this, [this] { ownWindowClosing = false; }, Qt::QueuedConnection);
            return false;
        }
        if (watched != qApp) return false;
        if (event->type() == QEvent::ApplicationDeactivate) {
            leftForOwnWindow = ownWindowClosing;
        } else if (event->type() == QEvent::ApplicationActivate) {
            const bool returned = !leftForOwnWindow;
            leftForOwnWindow = false;
            // While one of the program's own modal boxes or dialogs is open the user is answering
            // it: a question of the activation handler would only stack on top of it.
            if (returned && handler && !QApplication::activeModalWidget()) handler();
        }
        return false;
    }

private:
    // The program hides a box or dialog of its own (the window manager's hiding of a minimised
    // window comes as a spontaneous event; tooltips and menus never had the focus).
    static bool IsOwnWindowClosing(QObject* watched, QEvent* event) {
        if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType()) return false;
        const auto* widget = static_cast<QWidget*>(watched);
        const Qt::WindowType type = widget->windowType();
        return widget->isWindow() && (type == Qt::Dialog || type == Qt::Window || type == Qt::Tool);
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

void Activate() {
    if (Filter().handler) Filter().handler();
}

QSize ScreenSize() {
    if (!g_screenOverride.isEmpty()) return g_screenOverride;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

void SetScreenSizeOverride(QSize size) { g_screenOverride = size; }

namespace {
QList<QRect> g_areasOverride;
}

QList<QRect> ScreenAreas() {
    if (!g_areasOverride.isEmpty()) return g_areasOverride;
    if (!g_screenOverride.isEmpty()) return {QRect(QPoint(0, 0), g_screenOverride)};
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) areas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) areas.append(screen->availableGeometry());
    return areas;
}

void SetScreenAreasOverride(QList<QRect> areas) { g_areasOverride = std::move(areas); }

void WatchScreens(QObject* owner, std::function<void()> handler) {
    // Once the change is complete: a screen being removed is still in the list while it goes.
    auto later = [owner, handler] { QTimer::singleShot(0, owner, handler); };
    auto watch = [owner, later](QScreen* screen) {
        QObject::connect(screen, &QScreen::availableGeometryChanged, owner, later);
    };
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, owner, [watch, later](QScreen* screen) {
        watch(screen);
        later();
    });
    QObject::connect(qApp, &QGuiApplication::screenRemoved, owner, later);
}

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

std::string InstanceSocketPath(const std::string& program) {
    std::string display = EnvironmentValue("DISPLAY");
    if (display.empty()) display = EnvironmentValue("WAYLAND_DISPLAY");
    if (display.empty()) display = QGuiApplication::platformName().toStdString();
    for (char& c : display)  // a Wayland display may be a path
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != ':' && c != '-') c = '_';
    const std::string path =
        BackupFolder() + "/" + program + "-" + std::to_string(geteuid()) + "-" + display + ".socket";
    return path.size() < sizeof(sockaddr_un::sun_path) ? path : std::string();
}

TInstanceLock::TInstanceLock(const std::string& socketPath) {
    if (socketPath.empty()) return;
    fd_ = open((socketPath + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ >= 0) flock(fd_, LOCK_EX);
}

TInstanceLock::~TInstanceLock() {
    if (fd_ >= 0) close(fd_);
}

namespace {

// How long a start waits for the running editor to take its files: it answers from its event
// loop, also while one of its boxes is open, so only a hung editor takes this long.
constexpr int kAnswerMs = 10000;

}  // namespace

THandOver HandToRunningEditor(const std::string& socketPath, const std::vector<std::string>& files) {
    if (socketPath.empty()) return THandOver::NoEditor;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(kAnswerMs)) return THandOver::NoEditor;
    QList<QByteArray> names;
    for (const std::string& f : files) names.append(QByteArray::fromStdString(f));  // the bytes as they are
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << names;
    socket.write(message);
    socket.flush();
    while (socket.bytesAvailable() == 0)
        if (!socket.waitForReadyRead(kAnswerMs)) return THandOver::NoAnswer;
    return socket.read(1) == "K" ? THandOver::Taken : THandOver::NoAnswer;
}

bool ListenForLaterStarts(const std::string& socketPath, QObject* owner,
                          std::function<void(std::vector<std::string>)> open) {
    if (socketPath.empty()) return false;
    auto* server = new QLocalServer(owner);
    const QString name = QString::fromStdString(socketPath);
    QLocalServer::removeServer(name);  // no one answered there: left by an editor that is gone
    if (!server->listen(name)) {
        delete server;
        return false;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server, open] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, open] {
                QDataStream in(socket);
                in.startTransaction();
                QList<QByteArray> names;
                in >> names;
                if (!in.commitTransaction()) return;  // the rest is still on its way
                socket->write("K");
                socket->flush();
                std::vector<std::string> files;
                for (const QByteArray& n : names) files.push_back(n.toStdString());
                open(std::move(files));
            });
        }
    });
    return true;
}

std::string ClipboardText() { return QStringToBytes(QGuiApplication::clipboard()->text()); }

void SetClipboardText(std::string_view bytes) { QGuiApplication::clipboard()->setText(BytesToQString(bytes)); }

}  // namespace zem::platform
