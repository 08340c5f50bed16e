// Which program a start is, from the name it was started under, and where its settings file is;
// what each program sets before its first window: the title at start, the version texts, and
// whether long conversions show the progress window.
#include "ZemEditorMain.h"
#include "ZemProgressForm.h"
#include "ZemPrompts.h"
#include "ZemWin.h"
#include "uProgress.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// One program file serves both programs; links and copies named after either one must keep that
// program's behaviour and its own settings file.
TEST(ProgramStart, VariantAndSettingsFileFromTheNameStartedUnder) {
    const std::string dir = std::filesystem::temp_directory_path() / "zem-started-as/";
    const std::string config = dir + "config";
    std::filesystem::create_directories(dir);
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const struct {
        std::string invoked, programFile, program, settings;
    } cases[] = {
        {dir + "ZemEdit32", dir + "ZemEdit32", "ZemEdit32", dir + "ZemEdit32.ini"},
        {"ZemEdit", dir + "ZemEdit32", "ZemEdit", dir + "ZemEdit.ini"},  // the link, through PATH
        {dir + "ZemEdit", dir + "ZemEdit", "ZemEdit", dir + "ZemEdit.ini"},  // a copy of the link
        {"zem", dir + "ZemEdit32", "ZemEdit32", dir + "ZemEdit32.ini"},  // a link of the user's
        {"zem", dir + "ZemEdit", "ZemEdit", dir + "ZemEdit.ini"},
        {dir + "koe", dir + "koe", "ZemEdit32", dir + "koe.ini"},  // a renamed copy: as before
        {"ZemEdit32", dir + "ZemEdit", "ZemEdit32", dir + "ZemEdit32.ini"},
        {"ZemEdit", "/usr/bin/ZemEdit32", "ZemEdit", config + "/ZemEdit.ini"},  // installed
        {"/usr/bin/ZemEdit32", "/usr/bin/ZemEdit32", "ZemEdit32", config + "/ZemEdit32.ini"},
        {"", dir + "ZemEdit32", "ZemEdit32", dir + "ZemEdit32.ini"},  // started with no argv[0]
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.invoked + " -> " + c.programFile);
        const zem::TStartedProgram started = zem::ProgramStartedAs(c.invoked, c.programFile);
        EXPECT_EQ(started.variant.programName, c.program);
        EXPECT_EQ(started.settingsPath, c.settings);
    }
    if (oldConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(dir);
}

bool ProgressWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<zem::platform::TProgressForm*>(w)) return true;
    return false;
}

TEST(ProgramStart, TitleVersionTextsAndProgressWindowOfEachProgram) {
    struct Case {
        const char* name;
        const zem::TProgramVariant& variant;
        std::string title, version;
        bool progressWindow;
    } cases[] = {
        {"ZemEdit32", zem::FullVariant(), "Zem Editor", "1.15.54", true},
        {"ZemEdit", zem::EarlierVariant(), "Zem-Editori", "0.0.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zem::VersionText = "0.0.0";
        zem::VersionDate.clear();
        zem::PrepareProgram(c.variant);
        EXPECT_EQ(zem::ApplicationTitle(), c.title);
        EXPECT_EQ(zem::VersionText, c.version);
        {
            zem::ProgressGuard progress;  // as a whole-text conversion opens it
            progress.SetMax(10);
            EXPECT_EQ(ProgressWindowShown(), c.progressWindow);
        }
        EXPECT_FALSE(ProgressWindowShown());
    }
    // Back to what the other window tests expect.
    static zem::platform::TScriptedPrompts silent;
    zem::platform::SetPrompts(&silent);
    zem::InstallProgressFactory({});
    zem::SetApplicationTitle("Zem Editor");
}

}  // namespace
