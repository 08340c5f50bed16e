/*
 * Sends message boxes to one installed handler and turns the button identifier it returns into a
 * plain answer. The wrappers differ in flags and result mapping and share ShowBox, which fills in
 * the title and copes with no handler.
 */
#include "ZemWin.h"

#include <utility>

namespace zem {

std::string VersionText = "0.0.0";
std::string VersionDate = "00.00.2000";

namespace {

// The local static is built on first use, so start-up code in other files can already call this.
std::string& Title() {
    static std::string title = "Zem Editor";
    return title;
}

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

}  // namespace

const std::string& ApplicationTitle() { return Title(); }
void SetApplicationTitle(std::string_view title) { Title() = std::string(title); }

void SetMessageBoxHandler(MessageBoxHandler handler) { Handler() = std::move(handler); }

int ShowBox(std::string_view caption, std::string_view text, int flags) {
    if (!Handler()) {
        // Calling an empty std::function would throw.
        return IDCLOSED;
    }
    return Handler()(caption.empty() ? std::string_view(ApplicationTitle()) : caption, text, flags);
}

bool ErrorBox(std::string_view text) { return ShowBox("Virhe!", text, MB_ICONEXCLAMATION | MB_OK) == IDOK; }

bool InfoBox(std::string_view caption, std::string_view text) {
    return ShowBox(caption, text, MB_ICONINFORMATION | MB_OK) == IDOK;
}

bool WarningBox(std::string_view caption, std::string_view text) {
    return ShowBox(caption, text, MB_ICONEXCLAMATION | MB_OK) == IDOK;
}

bool OkCancelBox(std::string_view caption, std::string_view text) {
    return ShowBox(caption, text, MB_ICONQUESTION | MB_OKCANCEL) == IDOK;
}

int YesNoCancelBox(std::string_view caption, std::string_view text) {
    switch (ShowBox(caption, text, MB_ICONQUESTION | MB_YESNOCANCEL)) {
        case IDYES: return 1;
        case IDNO: return -1;
        // Cancel, a closed box and no handler all end here, so callers cannot tell them apart.
        default: return 0;
    }
}

}  // namespace zem
