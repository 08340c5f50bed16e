#pragma once
// The message loop shared by both editor programs, which are one program file.
#include "ZemVariant.h"

#include <string>
#include <string_view>

namespace zem {

// Which program runs and where its settings file is, from the name the program was started under
// (argv[0]) and the program file's own path (a link resolved). A link or copy named ZemEdit is the
// earlier build, one named ZemEdit32 the full one; any other name goes by the program file's name,
// and is the full build unless that is ZemEdit. The settings file stays named after the program
// file, except when a link named after the other variant started it: then it is named after the
// link, beside the program file, so each variant keeps its own settings.
struct TStartedProgram {
    const TProgramVariant& variant;
    std::string settingsPath;
};
TStartedProgram ProgramStartedAs(std::string_view invoked, std::string_view programFile);

// What the program sets before its first window: the version texts, the application title, the
// Finnish translations, the Qt prompts and, where the variant has one, the progress window.
void PrepareProgram(const TProgramVariant& variant);

}  // namespace zem

int RunEditor(int argc, char** argv);
