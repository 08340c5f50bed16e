// Where the settings file goes: beside a program whose folder the user can write, else in the
// user's configuration folder. Run as "nobody" in a forked child, so the environment and the
// permission checks are those of a normal user.
#include "TempFolder.h"
#include "ZemFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

using namespace zem;
using namespace zem::testing;

TEST(SettingsPath, BesideAWritableProgramElseInTheConfigurationFolder) {
    TempFolder dir;
    mkdir((dir / "own").c_str(), 0755);
    chown((dir / "own").c_str(), NobodyId, NobodyId);  // the user's portable copy
    mkdir((dir / "system").c_str(), 0755);              // an installed program: root's folder
    mkdir((dir / "home").c_str(), 0755);
    chown((dir / "home").c_str(), NobodyId, NobodyId);
    const std::string found = RunAsNobody([&] {
        std::string r;
        setenv("HOME", (dir / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir / "home/xdg/").c_str(), 1);
        r += SettingsPathOf(dir / "own/ZemEdit32") + "|";
        r += SettingsPathOf(dir / "system/ZemEdit32") + "|";
        setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
        r += SettingsPathOf(dir / "system/ZemEdit") + "|";
        struct stat st {};
        if (stat((dir / "home/.config").c_str(), &st) == 0) r += std::to_string(st.st_mode & 0777);
        return r;
    });
    EXPECT_EQ(found, dir / "own/ZemEdit32.ini" + "|" + dir / "home/xdg/ZemEdit32.ini" + "|" +
                         dir / "home/.config/ZemEdit.ini" + "|" + std::to_string(0700));
}
