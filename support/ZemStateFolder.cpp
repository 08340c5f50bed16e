#include "ZemStateFolder.h"

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ZemFilW32.h"

namespace zem {

namespace {

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Makes every missing folder of an absolute path, each readable by the user only.
void MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        mkdir(part.c_str(), 0700);  // an existing one is left as it is
        if (slash == std::string::npos)
            break;
    }
}

// A real folder (not a link to one) that this user owns and no one else can write into.
bool IsOwnPrivateFolder(const std::string& path, bool groupAndOthersMayRead) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;
    const mode_t forbidden = groupAndOthersMayRead ? (S_IWGRP | S_IWOTH) : (S_IRWXG | S_IRWXO);
    return (info.st_mode & forbidden) == 0 && access(path.c_str(), W_OK | X_OK) == 0;
}

std::string HomeFolder() {
    std::string home = EnvironmentValue("HOME");
    if (home.empty())
        if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
            home = user->pw_dir;
    return WithoutTrailingSlashes(home);
}

}  // namespace

std::string StateFolder() {
    // A relative XDG_STATE_HOME is invalid and ignored, as the base directory rules say.
    std::string base = WithoutTrailingSlashes(EnvironmentValue("XDG_STATE_HOME"));
    if (!base.starts_with('/'))
        base = HomeFolder() + "/.local/state";
    const std::string folder = base + "/ZemEdit";
    MakeFolders(folder);
    return folder;
}

std::string BackupFolder() {
    const std::string tmp = WithoutTrailingSlashes(EnvironmentValue("TMP"));
    if (!tmp.empty()) {
        if (IsOwnPrivateFolder(tmp, true))
            return tmp;
        // A shared TMP (such as /tmp): a folder of our own in it, named by the user id, which
        // must turn out to be ours and private, or another user made it first.
        const std::string own = tmp + "/ZemEdit-" + std::to_string(geteuid());
        if (mkdir(own.c_str(), 0700) == 0 || errno == EEXIST)
            if (IsOwnPrivateFolder(own, false))
                return own;
    }
    return StateFolder();
}

}  // namespace zem
