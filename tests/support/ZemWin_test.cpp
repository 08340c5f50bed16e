/*
 * Runs the message box functions against a scripted user and checks both sides: the caption, text
 * and flags the box was asked to show, and the number its caller gets back. Each table row wraps
 * one call in a lambda, which runs only once the loop has set up that row's answer. The last test
 * removes the handler and expects the results of a closed box.
 */
#include "ScriptedBoxes.h"
#include "ZemWin.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace zem;
using zem::testing::ScriptedBoxes;

namespace {

struct BoxRow {
    const char* what;
    std::function<int()> call;  // the box's result as an int (Booleans as 0/1)
    int answer;                 // the button the scripted user presses
    std::string caption;
    int flags;
    // Yes, No and Cancel map to 1, -1 and 0, and a closed box counts as Cancel; ShowBox hands back
    // the button code itself.
    int result;
};

TEST(ZemWin, BoxesPassCaptionTextAndFlagsAndMapTheAnswer) {
    const std::vector<BoxRow> rows = {
        {"error", [] { return int(ErrorBox("Virheellinen arvo!")); }, IDOK, "Virhe!", 48, 1},
        {"error closed", [] { return int(ErrorBox("Virheellinen arvo!")); }, IDCLOSED, "Virhe!", 48, 0},
        {"info", [] { return int(InfoBox("Tiedot", "Virheellinen arvo!")); }, IDOK, "Tiedot", 64, 1},
        {"warning", [] { return int(WarningBox("V", "Virheellinen arvo!")); }, IDOK, "V", 48, 1},
        {"ok", [] { return int(OkCancelBox("K", "Virheellinen arvo!")); }, IDOK, "K", 33, 1},
        {"cancel", [] { return int(OkCancelBox("K", "Virheellinen arvo!")); }, IDCANCEL, "K", 33, 0},
        {"ok closed", [] { return int(OkCancelBox("K", "Virheellinen arvo!")); }, IDCLOSED, "K", 33, 0},
        {"yes", [] { return YesNoCancelBox("K", "Virheellinen arvo!"); }, IDYES, "K", 35, 1},
        {"no", [] { return YesNoCancelBox("K", "Virheellinen arvo!"); }, IDNO, "K", 35, -1},
        {"y/n cancel", [] { return YesNoCancelBox("K", "Virheellinen arvo!"); }, IDCANCEL, "K", 35, 0},
        {"y/n closed", [] { return YesNoCancelBox("K", "Virheellinen arvo!"); }, IDCLOSED, "K", 35, 0},
        {"empty caption", [] { return int(InfoBox("", "Virheellinen arvo!")); }, IDOK, "Zem Editor", 64, 1},
        {"show", [] { return ShowBox("", "Virheellinen arvo!", 3); }, IDNO, "Zem Editor", 3, IDNO},
    };
    // Must come before the loop: the rows with an empty caption expect this title in its place.
    SetApplicationTitle("Zem Editor");
    for (const BoxRow& r : rows) {
        // A new object per row, made before the call, so that the box finds its answer and asked
        // holds this row's box alone.
        ScriptedBoxes boxes{r.answer};
        EXPECT_EQ(r.call(), r.result) << r.what;
        // Stops the test here, because the checks below index asked[0].
        ASSERT_EQ(boxes.asked.size(), 1u) << r.what;
        EXPECT_EQ(boxes.asked[0].caption, r.caption) << r.what;
        EXPECT_EQ(boxes.asked[0].text, "Virheellinen arvo!") << r.what;
        EXPECT_EQ(boxes.asked[0].flags, r.flags) << r.what;
    }
}

TEST(ZemWin, WithoutAHandlerEveryBoxCountsAsClosed) {
    SetMessageBoxHandler({});
    EXPECT_FALSE(OkCancelBox("K", "T"));
    EXPECT_EQ(YesNoCancelBox("K", "T"), 0);
}

}  // namespace
