// Where unsaved text is kept: never a folder another user can write into, and without TMP the
// user's state folder, which outlives a reboot. Run as "nobody" in a forked child, so the
// ownership and permission checks are those of a normal user.
#include "TempFolder.h"
#include "ZemStateFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <sys/stat.h>

using namespace zem;
using namespace zem::testing;

namespace {

std::string ModeOf(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return "missing";
    std::ostringstream out;
    out << std::oct << (st.st_mode & 07777) << (st.st_uid == NobodyId ? " own" : " foreign");
    return out.str();
}

void MakeFolder(const std::string& path, mode_t mode, uid_t owner) {
    mkdir(path.c_str(), mode);
    chmod(path.c_str(), mode);  // past the umask
    chown(path.c_str(), owner, owner);
}

}  // namespace

TEST(StateFolder, XdgStateHomeElseTheHomeFolderMadePrivate) {
    TempFolder dir;
    MakeFolder(dir / "home", 0755, NobodyId);
    struct Case {
        const char* xdg;  // nullptr: unset
        std::string folder;
    };
    const Case cases[] = {
        {"/xdg/state/", "/home/xdg/state/ZemEdit"},  // absolute, made with its parents
        {"relative", "/home/.local/state/ZemEdit"},  // not absolute: ignored
        {nullptr, "/home/.local/state/ZemEdit"},
    };
    for (const Case& c : cases) {
        const std::string xdg = c.xdg && c.xdg[0] == '/' ? dir / "home" + c.xdg : (c.xdg ? c.xdg : "");
        const std::string found = RunAsNobody([&] {
            setenv("HOME", (dir / "home").c_str(), 1);
            c.xdg ? setenv("XDG_STATE_HOME", xdg.c_str(), 1) : unsetenv("XDG_STATE_HOME");
            return StateFolder();
        });
        EXPECT_EQ(found, dir.Path() + c.folder) << (c.xdg ? c.xdg : "unset");
        EXPECT_EQ(ModeOf(dir.Path() + c.folder), "700 own");
    }
    // The parents it made are private too; a folder that was there is left as it was.
    EXPECT_EQ(ModeOf(dir / "home/xdg"), "700 own");
    EXPECT_EQ(ModeOf(dir / "home/.local"), "700 own");
    EXPECT_EQ(ModeOf(dir / "home"), "755 own");
}

TEST(StateFolder, BackupFolderIsNeverOneAnotherUserCanWriteInto) {
    TempFolder dir;
    MakeFolder(dir / "home", 0755, NobodyId);
    MakeFolder(dir / "own", 0700, NobodyId);
    MakeFolder(dir / "own-readable", 0755, NobodyId);
    MakeFolder(dir / "group-writable", 0775, NobodyId);
    MakeFolder(dir / "shared", 01777, 0);
    MakeFolder(dir / "planted", 01777, 0);
    MakeFolder(dir / "planted/ZemEdit-65534", 0777, 0);  // another user was there first
    MakeFolder(dir / "linked", 01777, 0);
    symlink((dir / "own").c_str(), (dir / "linked/ZemEdit-65534").c_str());
    MakeFolder(dir / "loose", 01777, 0);
    MakeFolder(dir / "loose/ZemEdit-65534", 0755, NobodyId);  // ours, but others may read it
    MakeFolder(dir / "root-only", 0755, 0);
    const std::string state = dir / "home/.local/state/ZemEdit";
    struct Case {
        const char* tmp;  // under the test folder; nullptr: unset
        std::string folder;
    };
    const Case cases[] = {
        {"own", dir / "own"},
        {"own/", dir / "own"},
        {"own-readable", dir / "own-readable"},
        {"group-writable", dir / "group-writable/ZemEdit-65534"},
        {"shared", dir / "shared/ZemEdit-65534"},
        {"shared", dir / "shared/ZemEdit-65534"},  // the second time it is there already
        {"planted", state},
        {"linked", state},
        {"loose", state},
        {"root-only", state},
        {"missing", state},
        {nullptr, state},
    };
    for (const Case& c : cases) {
        const std::string found = RunAsNobody([&] {
            setenv("HOME", (dir / "home").c_str(), 1);
            unsetenv("XDG_STATE_HOME");
            c.tmp ? setenv("TMP", (dir / c.tmp).c_str(), 1) : unsetenv("TMP");
            return BackupFolder();
        });
        EXPECT_EQ(found, c.folder) << (c.tmp ? c.tmp : "unset");
    }
    EXPECT_EQ(ModeOf(dir / "shared/ZemEdit-65534"), "700 own");
    EXPECT_EQ(ModeOf(dir / "group-writable/ZemEdit-65534"), "700 own");
    EXPECT_EQ(ModeOf(dir / "planted/ZemEdit-65534"), "777 foreign");
    EXPECT_EQ(ModeOf(state), "700 own");
}
