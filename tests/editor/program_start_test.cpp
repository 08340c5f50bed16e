// What each program sets before its first window: the title at start, the version texts, and
// whether long conversions show the progress window.
#include "ZemEditorMain.h"
#include "ZemProgressForm.h"
#include "ZemPrompts.h"
#include "ZemWin.h"
#include "uProgress.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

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
