#pragma once
// The message loop shared by both editor programs; each main() only chooses its variant.
#include "ZemVariant.h"

namespace zem {

// What the program sets before its first window: the version texts, the application title, the
// Finnish translations, the Qt prompts and, where the variant has one, the progress window.
void PrepareProgram(const TProgramVariant& variant);

}  // namespace zem

int RunEditor(int argc, char** argv, const zem::TProgramVariant& variant);
