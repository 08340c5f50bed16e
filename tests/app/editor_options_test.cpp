// The editor programs answer --help and --version on standard output and exit without a window:
// run where no display can be reached, a program that made its window would fail instead.
#include "CommandOutput.h"

#include <gtest/gtest.h>

#include <string>

#ifdef ZEM_EDIT32_PROGRAM

TEST(EditorOptions, HelpAndVersionWithoutAWindow) {
    const struct {
        std::string program, option, output;
    } cases[] = {
        {ZEM_EDIT32_PROGRAM, "--version", "ZemEdit32 1.15.54 (22.2.2025)\n"},
        {ZEM_EDIT_PROGRAM, "--version", "ZemEdit 0.0.0 (00.00.2000)\n"},  // as its about box
        {ZEM_EDIT32_PROGRAM, "--help", "Käyttö: ZemEdit32 [--new-window] [TIEDOSTO...]\n"},
        {ZEM_EDIT_PROGRAM, "--help", "Käyttö: ZemEdit [--new-window] [TIEDOSTO...]\n"},
        {ZEM_EDIT32_PROGRAM, "kirje.txt --help", "Käyttö: ZemEdit32 [--new-window] [TIEDOSTO...]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program + " " + c.option);
        const std::string out = zem::testing::CommandOutput(
            "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " + c.program + " " + c.option +
            " 2>/dev/null; echo \"exit $?\"");
        EXPECT_TRUE(out.starts_with(c.output)) << out;
        EXPECT_TRUE(out.ends_with("exit 0\n")) << out;
    }
}

#endif
