#pragma once
// Message boxes with fixed icon and button sets, the application title and the version texts.
// The boxes go through an installable handler: the window side installs a Qt message box,
// tests install a scripted one. The handler only shows the box; the result mapping and the
// empty-caption rule live here.
#include <functional>
#include <string>
#include <string_view>

namespace zem {

extern std::string VersionText;  // "0.0.0" until the program sets it
extern std::string VersionDate;  // "00.00.2000" until the program sets it

// The application title ("Zem Editor" once the program has set it); UTF-8.
const std::string& ApplicationTitle();
void SetApplicationTitle(std::string_view title);

// Platform style flags and button identifiers.
constexpr int MB_OK = 0, MB_OKCANCEL = 1, MB_YESNOCANCEL = 3;
constexpr int MB_ICONQUESTION = 32, MB_ICONEXCLAMATION = 48, MB_ICONINFORMATION = 64;
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;
constexpr int IDCLOSED = 0;  // what a handler returns when the box was closed without a button

// Shows a box (caption and text are UTF-8, the caption already non-empty) and returns the
// identifier of the button pressed, or IDCLOSED.
using MessageBoxHandler = std::function<int(std::string_view caption, std::string_view text, int flags)>;
void SetMessageBoxHandler(MessageBoxHandler handler);  // empty: every box answers IDCLOSED

int ShowBox(std::string_view caption, std::string_view text, int flags);
bool ErrorBox(std::string_view text);
bool InfoBox(std::string_view caption, std::string_view text);
bool WarningBox(std::string_view caption, std::string_view text);
bool OkCancelBox(std::string_view caption, std::string_view text);
int YesNoCancelBox(std::string_view caption, std::string_view text);  // 1 Yes, -1 No, 0 Cancel/closed

}  // namespace zem
