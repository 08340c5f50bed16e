#pragma once

#include <string>

namespace zem {

// The user's own folder for what must outlive the program and a reboot: $XDG_STATE_HOME/ZemEdit,
// else ~/.local/state/ZemEdit. Made (mode 0700, with its parents) when missing. No trailing slash.
std::string StateFolder();

// Where unsaved text and the run records live. TMP when it is set and no other user can write
// there; else a folder of this user's own inside TMP (mode 0700); else StateFolder(). A shared
// folder is never used as it is: another user could plant a file or a link at a backup's name.
std::string BackupFolder();

}  // namespace zem
