// ZemEdit32: the full build of the editor.
#include "ZemEditorMain.h"

int main(int argc, char** argv) { return RunEditor(argc, argv, zem::FullVariant()); }
