// The window caption, the status line and the ruler.
#include "WindowFixture.h"

namespace {

// 120 lines; offset 2950 is column 4 of line 75 and the text is 4800 characters long.
std::string ExampleText() {
    std::string t;
    for (int i = 0; i < 120; ++i) {
        const int len = i < 73 ? 38 : i == 73 ? 24 : i == 74 ? 54 : 38;
        if (i) t += "\r\n";
        t += std::string(std::size_t(len), 'x');
    }
    return t;
}

struct PrintLimitsFixture : WindowFixture {
    // The limits source belongs to the program and not to the form, so it is removed here;
    // otherwise a later test would still get these limits.
    void TearDown() override {
        zem::SetPrintLimitsSource(nullptr);
        WindowFixture::TearDown();
    }
    void Limits(int yla, int ala) {
        // Both values are copied into the function, because it is called after Limits has
        // returned.
        zem::SetPrintLimitsSource([yla, ala] {
            zem::TPrintLimits l;
            l.dialogExists = true;
            l.Yla = yla;
            l.Ala = ala;
            return l;
        });
    }
};

}  // namespace

using WindowStatus = PrintLimitsFixture;

TEST_F(WindowStatus, MatchesTheDescribedExample) {
    Limits(0, 70);
    form->Memo->SetText(ExampleText());
    ASSERT_EQ(form->Memo->Length(), 4800);
    form->Memo->SetSelStart(2950);
    form->Memo->SetModified(true);
    form->mnDosMerkit->setChecked(true);
    // No file is opened: only the name is set, so caption and folder appear through the explicit
    // update below.
    form->FFileName = "/teksti/a.txt";
    form->UpdateTitleAndStatus();
    EXPECT_EQ(StatusText(), "* DOS   4:5 2/2s 75/120r 2950/4800m  /teksti/");
    EXPECT_EQ(form->Caption(), "a.txt - Zem-Editori");
    EXPECT_EQ(zem::ApplicationTitle(), "a.txt - Zem-Editori");
}

TEST_F(WindowStatus, Table) {
    struct Case {
        const char* name;
        bool dialog;
        int yla, ala;
        int start, length;
        const char* form;  // tick
        const char* file;
        const char* want;
    } cases[] = {
        {"no print dialog: page length 1", false, 0, 70, 2950, 0, nullptr, "", "        4:1 75/120s 75/120r 2950/4800m"},
        {"rows per page 0", true, 0, 0, 2950, 0, nullptr, "", "        4:1 75/120s 75/120r 2950/4800m"},
        {"top rows above rows per page", true, 80, 70, 0, 0, "mnHTMLmerkit", "", "  HTML  0:1 1/120s 1/120r 0/4800m"},
        {"end of the selection counts", true, 10, 80, 38, 4, "MnUTFMerkit", "", "  UTF   2:2 1/2s 2/120r 38/4800m"},
        {"a name without a folder", false, 0, 0, 0, 0, nullptr, "a.txt", "        0:1 1/120s 1/120r 0/4800m"},
    };
    form->Memo->SetText(ExampleText());
    for (const Case& c : cases) {
        if (c.dialog) Limits(c.yla, c.ala);
        else zem::SetPrintLimitsSource(nullptr);
        form->Memo->SetModified(false);
        form->Memo->SetSelStart(c.start);
        form->Memo->SetSelLength(c.length);
        // Setting all three also clears the tick of the case before. The null test has to come
        // first, as a std::string cannot be compared with a null pointer.
        for (const char* n : {"mnDosMerkit", "mnHTMLmerkit", "MnUTFMerkit"}) Action(n)->setChecked(c.form && std::string(n) == c.form);
        form->FFileName = c.file;
        form->UpdateTitleAndStatus();
        EXPECT_EQ(StatusText(), c.want) << c.name;
    }
}

// There is no update call here: the key events have to refresh the line. "ab", a two-character
// break and "c" make 5 characters, and Up keeps column 1, which is offset 1.
TEST_F(WindowStatus, KeysUpdateTheStatusLine) {
    Type("ab");
    Key(Qt::Key_Return);
    Type("c");
    EXPECT_EQ(StatusText(), "*       1:1 2/2s 2/2r 5/5m");
    Key(Qt::Key_Up);
    EXPECT_EQ(StatusText(), "*       1:1 1/2s 1/2r 1/5m");
}

TEST(Ruler, FixedPitchAndPrinterSegments) {
    zem::TPrintLimits limits;
    std::string want = ">";
    for (int i = 1; i <= 78; ++i) want += i % 8 ? ' ' : 'T';
    EXPECT_EQ(zem::BuildRulerText(limits, nullptr), want + "<");
    limits.Palstat = 2;
    limits.Oikea = 40;  // (40 - 0 - 2 - 1) div 2 = 18
    // The 18 columns have tab marks at 8 and 16, which leaves 2 spaces before the end mark.
    EXPECT_EQ(zem::BuildRulerText(limits, nullptr), ">       T       T  <");

    // A printer 10 units per character, 2000 wide: segments of 48 spaces and "|" (490 units).
    zem::TRulerPrinter printer{2000, [](std::string_view s) { return int(s.size()) * 10; }};
    // Clears Palstat and Oikea from the check above, so that Vasen alone differs from the
    // defaults.
    limits = {};
    limits.Vasen = 5;  // (2000 - 120) div 490 = 3 segments; rest (2000 - 1500) div 10 = 50 -> 6
    EXPECT_EQ(zem::BuildRulerText(limits, &printer), "        '       '       '      <");
}

TEST_F(WindowStatus, RulerPanelFollowsItsTick) {
    form->MnSarkainasteikko->setChecked(true);
    form->UpdateRulerPanel();
    EXPECT_GT(form->TabPanel->height(), 0);
    EXPECT_EQ(form->TabLb->text().size(), 80);
    // QRect::bottom() is the last row inside the rectangle, so the next widget starts at + 1.
    EXPECT_EQ(form->Panel->y(), form->TabPanel->geometry().bottom() + 1);
    form->MnSarkainasteikko->setChecked(false);
    form->UpdateRulerPanel();
    EXPECT_EQ(form->TabPanel->height(), 0);
    EXPECT_EQ(form->Panel->y(), form->Kielekkeet->height());
    EXPECT_EQ(form->StatusPanel->y(), form->Panel->geometry().bottom() + 1);
}

TEST_F(WindowStatus, AboutBoxShowsVersionAndTitle) {
    zem::VersionText = "1.15.54";
    zem::VersionDate = "22.2.2025";
    prompts.Box(zem::IDOK);
    form->MnTietoaohjelmastaClick();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].caption, "Zem-Editori");
    EXPECT_EQ(prompts.asked[0].flags, zem::MB_OK | zem::MB_ICONINFORMATION);
    // rfind from position 0 matches at the beginning only, so the box may go on with further
    // lines.
    EXPECT_EQ(prompts.asked[0].text.rfind("Zem-Editori\n\nTekstitiedostojen muokkaukseen.\n1024 mrk/rivi\n\nVersio "
                                          "1.15.54         22.2.2025\n", 0), 0u);
}
