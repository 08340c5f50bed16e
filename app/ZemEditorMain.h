#pragma once
// The message loop shared by both editor programs; each main() only chooses its variant.
#include "ZemVariant.h"

int RunEditor(int argc, char** argv, const zem::TProgramVariant& variant);
