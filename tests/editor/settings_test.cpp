/*
 * Runs the settings commands through the window and checks what they write to the ini file, and
 * which window state a settings file gives at start-up. Settings::BeforeWindow writes `initial` to
 * settingsPath, so a derived fixture must fill `initial` before it calls the base version. Dialog
 * answers are queued in `prompts` ahead of the command that asks. Results are read back through
 * Key or from the form.
 */
#include "files_testing.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zem;

class Settings : public FilesFixture {
protected:
    void BeforeWindow() override { WriteBytes(settingsPath, initial); }
    // The default marks a missing key, so that it cannot pass for one stored empty.
    std::string Key(const char* section, const char* key) {
        std::string value;
        IniReadString(section, key, "<none>", value, settingsPath);
        return value;
    }
    std::string initial;
};

TEST_F(Settings, RedTextIsStoredAsLowByteRed) {
    prompts.Font(QFont(QStringLiteral("Courier New"), 11, QFont::Bold, true));  // style is not stored
    form->MnFonttiClick();
    prompts.Color(QColor(255, 0, 0));
    form->mnTekstinvariClick();
    form->MnTallennaasetuksetClick();
    // The digits run blue, green, red, so red 255 with the others zero gives 00 00 FF.
    EXPECT_EQ(Key("Zem-Editori", "FgColor"), "0000FF");
    EXPECT_EQ(Key("Zem-Editori", "BgColor"), "FFFFFF");
    EXPECT_EQ(Key("Zem-Editori", "Wrap"), "0");
    EXPECT_EQ(Key("Zem-Editori", "Font"), "Courier New,11");
    EXPECT_EQ(form->Caption(), "Zem-Editori");

    // Plain assignment would build the new form while the old one still lived. Destroying the old
    // one first leaves the file as the source of the values below.
    form.reset();
    form = std::make_unique<TTextForm>();
    EXPECT_EQ(form->Memo->FontColor(), QColor(255, 0, 0));
    EXPECT_EQ(form->Memo->font().pointSize(), 11);
    EXPECT_FALSE(form->Memo->font().bold() || form->Memo->font().italic());
}

// While maximised, the save command leaves the stored rectangle alone but still writes the other
// settings, as the Tabs key shows.
TEST_F(Settings, MaximisedWindowKeepsTheOldPlacement) {
    IniWriteString("Zem-Editori", "Paikka", "10,20,300,400", settingsPath);
    form->showMaximized();
    form->MnTallennaasetuksetClick();
    EXPECT_EQ(Key("Zem-Editori", "Paikka"), "10,20,300,400");
    EXPECT_EQ(Key("Zem-Editori", "Tabs"), "0");
}

TEST_F(Settings, ColourCommands) {
    form->mnNegatiiviClick();
    EXPECT_EQ(form->Memo->FontColor(), QColor(255, 255, 128));
    EXPECT_EQ(form->Memo->BackgroundColor(), QColor(0, 0, 0));
    form->mnKaannaClick();
    form->mnKaannaClick();
    EXPECT_EQ(form->Memo->FontColor(), QColor(255, 255, 128));
    form->mnPaperiClick();
    EXPECT_EQ(form->Memo->FontColor(), QColor(0, 0, 0));
    EXPECT_EQ(form->Memo->BackgroundColor(), QColor(255, 255, 255));
    prompts.Color(std::nullopt);
    form->mnTaustanvariClick();
    EXPECT_EQ(form->Memo->BackgroundColor(), QColor(255, 255, 255));
}

TEST_F(Settings, WrapTogglingKeepsTheCaret) {
    form->Memo->SetText("abc def ghi");
    form->Memo->SetSelStart(5);
    form->Memo->SetSelLength(3);
    form->MnTekstinkierratysClick();
    EXPECT_TRUE(form->Memo->WordWrap());
    // The selection covered 5 to 8; the toggle drops it and keeps its start as the caret.
    EXPECT_EQ(form->Memo->SelStart(), 5);
    EXPECT_EQ(form->Memo->SelLength(), 0);
    form->MnUusiClick();  // the new tab copies the wrap; another tab's menu shows its own
    // Set on the memo directly, past the menu command, so the tick is right only if
    // AsetuksetMnClick reads it from the current tab.
    form->Memo->SetWordWrap(false);
    form->AsetuksetMnClick();
    EXPECT_FALSE(form->MnTekstinkierratys->isChecked());
}

class SettingsFromFile : public Settings {
protected:
    void BeforeWindow() override {
        initial = "[Zem-Editori]\r\nWrap=1\r\nTabs=1\r\nFgColor=ff\r\nBgColor=80ffxx\r\nFont=Arial,14\r\n"
                  "VarakopioMinuutit=2\r\n[Recent]\r\n0=/r/zero.txt\r\n1=/r/one.txt\r\n5=/r/five.txt\r\n";
        Settings::BeforeWindow();
    }
};

TEST_F(SettingsFromFile, StartUpReadsEverySetting) {
    EXPECT_TRUE(form->Memo->WordWrap());
    EXPECT_TRUE(form->MnSarkainasteikko->isChecked());
    // Short and damaged values are still read: ff counts as 0000ff, and in 80ffxx each x counts as
    // zero in its place, giving blue 80, green FF, red 0.
    EXPECT_EQ(form->Memo->FontColor(), QColor(255, 0, 0));
    EXPECT_EQ(form->Memo->BackgroundColor(), QColor(0, 0xFF, 0x80));
    EXPECT_EQ(form->Memo->font().family().toStdString(), "Arial");
    EXPECT_EQ(form->Memo->font().pointSize(), 14);
    EXPECT_EQ(form->BackupMinutes, 2);
    EXPECT_EQ(RecentNames(), (std::vector<std::string>{"/r/zero.txt", "/r/one.txt", "/r/five.txt"}));

    form->AddRecent("/r/new.txt");
    form->WriteRecentFiles();
    EXPECT_EQ(Key("Recent", "0"), "/r/new.txt");
    // The list is now new, zero, one, five and is numbered without gaps, so five.txt also lands on
    // key 3.
    EXPECT_EQ(Key("Recent", "3"), "/r/five.txt");
    EXPECT_EQ(Key("Recent", "5"), "/r/five.txt");  // keys above those written stay
}

class WrapValues : public Settings, public ::testing::WithParamInterface<const char*> {
protected:
    void BeforeWindow() override {
        initial = std::string("[Zem-Editori]\r\nWrap=") + GetParam() + "\r\n";
        Settings::BeforeWindow();
    }
};

// Values such as 2 and x count as off, not as true. The horizontal bar follows the wrap, since
// wrapped lines do not run past the edge.
TEST_P(WrapValues, OnlyOneWraps) {
    const bool wraps = std::string(GetParam()) == "1";
    EXPECT_EQ(form->Memo->WordWrap(), wraps);
    EXPECT_EQ(form->Memo->horizontalScrollBarPolicy(), wraps ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form->Memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}
INSTANTIATE_TEST_SUITE_P(Settings, WrapValues, ::testing::Values("1", "0", "2", "x"));

// A settings file that cannot be written is left whole and the error is shown, by the command
// and at exit (the recent files).
TEST_F(Settings, SaveFailuresAreShownAlsoAtExit) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small file system";
    const std::string mnt = Path("small"), ini = Path("small/ZemEdit32.ini");
    mkdir(mnt.c_str(), 0755);
    if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=16k") != 0) GTEST_SKIP() << "cannot mount tmpfs";
    const std::string old = "[Zem-Editori]\r\nTabs=1\r\n";
    WriteBytes(ini, old);
    WriteBytes(mnt + "/filler", std::string(64 * 1024, 'f'));  // fills the file system
    // The placement and the other settings have separate paths, so both must point at the full
    // file system; each failure brings its own box.
    SetDefaultSettingsPath(ini);
    PlacementFile() = ini;
    const std::string full = ini + ": Levy on täynnä";
    prompts.Box(IDOK);  // the placement
    prompts.Box(IDOK);  // the other settings
    form->MnTallennaasetuksetClick();
    ASSERT_EQ(prompts.asked.size(), 2u);
    for (const auto& box : prompts.asked) {
        EXPECT_EQ(box.caption, "Virhe!");
        EXPECT_EQ(box.text, full);
    }
    form->AddRecent(Path("a.txt"));
    prompts.Box(IDOK);
    form->close();
    ASSERT_EQ(prompts.asked.size(), 3u);
    EXPECT_EQ(prompts.asked.back().text, full);
    EXPECT_EQ(ReadBytes(ini), old);
    umount2(mnt.c_str(), MNT_DETACH);
}
