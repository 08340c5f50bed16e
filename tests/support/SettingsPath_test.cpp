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

TEST(SettingsPath, SystemFolders) {
    const struct {
        const char* folder;
        bool system;
    } cases[] = {
        {"/usr/bin/", true},      {"/usr/local/bin/", true}, {"/usr", true},          {"/bin/", true},
        {"/sbin/", true},         {"/lib/zem/", true},       {"/lib64/", true},       {"/opt/zem/bin/", true},
        {"/snap/zem/current/", true},
        {"/home/anna/bin/", false}, {"/tmp/zem/", false},    {"/usrlocal/bin/", false}, {"/binaries/", false},
        {"/optional/", false},    {"/home/anna/usr/bin/", false}, {"/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSystemFolder(c.folder), c.system) << c.folder;
}

// Root can write every folder, so only the system-folder rule keeps the settings of an installed
// program out of the folder of the system's programs.
TEST(SettingsPath, NeverBesideAProgramInASystemFolder) {
    TempFolder dir;
    mkdir((dir / "own").c_str(), 0755);
    symlink("/usr/bin", (dir / "linked").c_str());  // a link in the user's folder to a system one
    const std::string config = dir / "config";
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const struct {
        std::string program, settings;
    } cases[] = {
        {"/usr/bin/ZemEdit32", config + "/ZemEdit32.ini"},
        {"/usr/local/bin/ZemEdit", config + "/ZemEdit.ini"},
        {"/opt/zem/ZemEdit32", config + "/ZemEdit32.ini"},
        {dir / "linked/ZemEdit32", config + "/ZemEdit32.ini"},
        {dir / "own/ZemEdit32", dir / "own/ZemEdit32.ini"},
    };
    for (const auto& c : cases) EXPECT_EQ(SettingsPathOf(c.program), c.settings) << c.program;
    saved ? setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}
