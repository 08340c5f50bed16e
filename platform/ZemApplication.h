#pragma once
// Application-wide services of the platform: the activation event, the screen size and the
// clipboard's plain text (as document bytes).
#include <QList>
#include <QRect>
#include <QSize>

class QObject;
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zem::platform {

// Runs `handler` whenever the user returns to the application from another program's window
// (replaces the previous handler). The flicker of the program's own box or dialog closing is no
// return.
void SetActivationHandler(std::function<void()> handler);
// Runs the installed activation handler, as the platform does; tests call it directly.
void Activate();

// The screen the windows are placed on; tests may fix it (an empty size clears the override).
QSize ScreenSize();
void SetScreenSizeOverride(QSize size);
// The usable area (without panels) of every screen, the primary first; tests may fix them (an
// empty list clears the override). A fixed screen size stands for one screen at 0,0.
QList<QRect> ScreenAreas();
void SetScreenAreasOverride(QList<QRect> areas);
// Runs `handler` whenever a screen comes, goes or changes its size, while `owner` lives.
void WatchScreens(QObject* owner, std::function<void()> handler);

// Runs one command. An error it raises ends the command and is shown with its text in a message
// box captioned with the application title (stop icon, OK); the program goes on.
void RunCommand(const std::function<void()>& command);

// Loads Qt's own Finnish texts (standard buttons, file, font, colour and printer dialogs).
// False when they are not installed; the program then goes on with Qt's English texts.
bool InstallFinnishTranslations();

// One editor per user and display. A start finds the running editor of the same program by a
// local socket in the user's own backup folder, named after the program, the user id and the
// display; "" when the name would be too long for a socket.
std::string InstanceSocketPath(const std::string& program);

// Holds the socket's lock file while a start hands its files over or takes the socket itself, so
// two starts at the same moment do not both become the running editor.
class TInstanceLock {
public:
    explicit TInstanceLock(const std::string& socketPath);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

private:
    int fd_ = -1;
};

// Hands `files` (absolute paths) to the running editor at `socketPath`: Taken when it took them,
// NoEditor when no one listens there (a socket left by an editor that is gone is stale), NoAnswer
// when one listens but did not answer in time (a hung editor keeps its socket).
enum class THandOver { Taken, NoEditor, NoAnswer };
THandOver HandToRunningEditor(const std::string& socketPath, const std::vector<std::string>& files);

// Makes this the running editor: the files that later starts hand over go to `open`. A stale
// socket of an editor that is gone is replaced. It listens while `owner` (the window) lives.
// False when it could not listen.
bool ListenForLaterStarts(const std::string& socketPath, QObject* owner,
                          std::function<void(std::vector<std::string>)> open);

std::string ClipboardText();  // empty when the clipboard holds no text
void SetClipboardText(std::string_view bytes);

}  // namespace zem::platform
