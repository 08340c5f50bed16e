// A name on the command line that is not yet a file: an empty document under that name, which
// saving creates. The missing-file warning is kept for a file that was there and went away.
#include "files_testing.h"

#include <unistd.h>

namespace {

struct NewNameOnCommandLine : FilesFixture {
    std::vector<std::string> CommandLine() override { return {Path("kirje.txt")}; }
};

}  // namespace

TEST_F(NewNameOnCommandLine, OpensEmptyWithoutAWarningAndSavingCreatesIt) {
    const std::string path = Path("kirje.txt");
    ASSERT_EQ(form->Kielekkeet->count(), 1);
    EXPECT_EQ(TabCaption(0), "kirje.txt");
    EXPECT_EQ(form->FFileName, path);
    EXPECT_EQ(form->Memo->Text(), "");
    zem::platform::Activate();  // returning to the editor finds nothing missing
    EXPECT_TRUE(prompts.asked.empty());

    Type("x");
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(path), "x\r\n");
    EXPECT_TRUE(prompts.asked.empty());

    unlink(path.c_str());  // now a file that was there has gone
    prompts.Box(zem::IDOK);
    zem::platform::Activate();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked.back().caption, "Tiedosto puuttuu");
}
