// ZemEdit: the earlier build of the same editor (see ZemVariant.cpp for how it differs).
#include "ZemEditorMain.h"

int main(int argc, char** argv) { return RunEditor(argc, argv, zem::EarlierVariant()); }
