// Start-up: the command-line files open once the window has been shown, the first into the
// untouched "~uusi.txt" tab.
#include "WindowFixture.h"

#include <fstream>

namespace {

struct WindowStartup : WindowFixture {
    void BeforeWindow() override {
        for (const char* name : {"eka.txt", "toka.txt"}) std::ofstream(Path(name), std::ios::binary) << name << "\r\n";
    }
    std::vector<std::string> CommandLine() override { return {Path("eka.txt"), Path("toka.txt")}; }
};

}  // namespace

TEST_F(WindowStartup, CommandLineFilesOpenAfterShowing) {
    EXPECT_EQ(form->StartStage, 0);
    ASSERT_EQ(form->Kielekkeet->count(), 2);
    EXPECT_EQ(TabCaption(0), "eka.txt");
    EXPECT_EQ(TabCaption(1), "toka.txt");
    EXPECT_EQ(form->Memo->Text(), "toka.txt\r\n");
    EXPECT_FALSE(form->FTemplateMemo->isVisible());

    zem::TTextForm later({Path("eka.txt")});
    EXPECT_EQ(later.StartStage, 1);  // created, not yet shown: nothing opened
    EXPECT_EQ(later.Kielekkeet->count(), 1);
    EXPECT_EQ(later.Kielekkeet->tabText(0).toStdString(), "~uusi.txt");
    later.show();
    QApplication::processEvents();
    EXPECT_EQ(later.StartStage, 0);
    EXPECT_EQ(later.Kielekkeet->tabText(0).toStdString(), "eka.txt");
}
