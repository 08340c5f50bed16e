// ZemEdit32 and ZemEdit, the earlier build, are one program file: the name it is started under
// picks the variant (ZemEdit is installed as a link to ZemEdit32).
#include "ZemEditorMain.h"

int main(int argc, char** argv) { return RunEditor(argc, argv); }
