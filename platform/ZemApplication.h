#pragma once
// Application-wide services of the platform: the activation event, the screen size and the
// clipboard's plain text (as document bytes).
#include <QSize>
#include <functional>
#include <string>
#include <string_view>

namespace zem::platform {

// Runs `handler` whenever the application becomes active (replaces the previous handler).
void SetActivationHandler(std::function<void()> handler);
// How long the application must have been inactive for an activation to count as a return to
// it (500 ms; tests may change it).
void SetMinimumAbsence(int ms);
// Runs the installed activation handler, as the platform does; tests call it directly.
void Activate();

// The screen the windows are placed on; tests may fix it (an empty size clears the override).
QSize ScreenSize();
void SetScreenSizeOverride(QSize size);

// Runs one command. An error it raises ends the command and is shown with its text in a message
// box captioned with the application title (stop icon, OK); the program goes on.
void RunCommand(const std::function<void()>& command);

// Loads Qt's own Finnish texts (standard buttons, file, font, colour and printer dialogs).
// False when they are not installed; the program then goes on with Qt's English texts.
bool InstallFinnishTranslations();

std::string ClipboardText();  // empty when the clipboard holds no text
void SetClipboardText(std::string_view bytes);

}  // namespace zem::platform
