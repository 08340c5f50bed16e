#include "ZemFileText.h"
#include "files_testing.h"

#include <QTimer>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace zem;

class Watch : public FilesFixture {
protected:
    void BeforeWindow() override {
        ASSERT_EQ(setenv("TMP", dir.path().toStdString().c_str(), 1), 0);
        backup = BackupFilePath();  // this instance's own backup in TMP
    }
    void TearDown() override {
        unsetenv("TMP");
        FilesFixture::TearDown();
    }
    // Runs the timer `n` times; returns the tick at which the backup file appeared (0: never).
    int TicksUntilBackup(int n) {
        for (int i = 1; i <= n; ++i) {
            form->MinuuttiajastinTimer();
            if (FileFound(backup)) return i;
        }
        return 0;
    }
    // One tick as the timer gives it, its error shown by the standard error report.
    void Tick() { QMetaObject::invokeMethod(form->Minuuttiajastin, "timeout", Qt::DirectConnection); }
    static void SetTime(const std::string& path, time_t t) {
        const utimbuf times{t, t};
        utime(path.c_str(), &times);
    }
    std::string backup;
};

TEST_F(Watch, BackupIntervalFollowsTheMinutes) {
    struct Case { int minutes; int expectAt; };
    const Case cases[] = {{1, 10}, {2, 20}, {0, 0}};
    for (const auto& c : cases) {
        unlink(backup.c_str());
        form->BackupMinutes = c.minutes;
        form->BackupTicks = 0;
        Type("x");
        EXPECT_EQ(TicksUntilBackup(30), c.expectAt) << c.minutes;
    }
}

TEST_F(Watch, BackupIsPrivateCrLfWindowsTextAndPausedWhenUnmodified) {
    const std::string path = Path("dos.txt");
    WriteBytes(path, "\x84\r\nb\r\n");
    prompts.Box(IDOK);
    form->OpenFile(path);  // converted: the memo is modified
    form->MnUusiClick();   // an unmodified tab pauses the count
    EXPECT_EQ(TicksUntilBackup(15), 0);
    form->Kielekkeet->SelectTab(0);
    form->RestoreDocumentState();
    EXPECT_EQ(TicksUntilBackup(10), 10);
    EXPECT_EQ(ReadBytes(backup), "\xE4\r\nb\r\n");
    struct stat st {};
    ASSERT_EQ(stat(backup.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(form->BackupTicks, 0);
}

TEST_F(Watch, SaveResetsTheCount) {
    form->OpenFile(Path("a.txt"));
    Type("x");
    TicksUntilBackup(8);
    form->SaveFile(Path("a.txt"));
    Type("y");
    EXPECT_EQ(TicksUntilBackup(9), 0);
    EXPECT_EQ(TicksUntilBackup(1), 1);
}

TEST_F(Watch, PlantedFileIsNeverWrittenThrough) {
    // What another user may leave at the backup's name in the shared folder: a link to one of
    // our files, or a file of their own.
    const std::string victim = Path("victim.txt");
    const std::function<bool()> plants[] = {
        [&] {
            EXPECT_EQ(symlink(victim.c_str(), backup.c_str()), 0);
            return true;
        },
        [&] {  // giving a file away needs root
            WriteBytes(backup, "keep");
            return chown(backup.c_str(), 65534, 65534) == 0;
        },
    };
    Type("x");
    for (const auto& plant : plants) {
        unlink(backup.c_str());
        WriteBytes(victim, "keep");
        if (!plant()) continue;
        form->BackupTicks = 9;
        prompts.Box(IDOK);
        Tick();
        EXPECT_EQ(prompts.asked.back().caption, ApplicationTitle());  // the standard error report
        EXPECT_EQ(prompts.asked.back().flags, MB_OK | platform::MB_ICONSTOP);
        EXPECT_NE(prompts.asked.back().text, "") << "the error's own text";
        EXPECT_EQ(ReadBytes(victim), "keep");
        EXPECT_EQ(ReadBytes(backup), "keep");
        EXPECT_EQ(form->BackupTicks, 10);  // not reset: the next tick tries again
    }
}

// The timer goes on while the error report is open; it starts no new attempt and no second box
// until the user has closed it, and the next tick after that tries again.
TEST_F(Watch, AFailedBackupShowsOneReportAtATime) {
    struct TickingPrompts : platform::TScriptedPrompts {
        std::function<void()> whileOpen;
        int MessageBox(std::string_view caption, std::string_view text, int flags) override {
            if (whileOpen) whileOpen();
            return TScriptedPrompts::MessageBox(caption, text, flags);
        }
    } ticking;
    platform::SetPrompts(&ticking);
    ASSERT_EQ(symlink(Path("victim.txt").c_str(), backup.c_str()), 0);  // refused: never written through
    Type("x");
    form->BackupTicks = 9;
    ticking.whileOpen = [&] {
        for (int i = 0; i < 3; ++i) Tick();
    };
    ticking.Box(IDOK);
    Tick();
    EXPECT_EQ(ticking.asked.size(), 1u);
    EXPECT_EQ(form->BackupTicks, 10);
    ticking.whileOpen = nullptr;
    ticking.Box(IDOK);
    Tick();
    EXPECT_EQ(ticking.asked.size(), 2u);
    EXPECT_EQ(ticking.unexpected, 0);
    platform::SetPrompts(&prompts);
}

TEST_F(Watch, ChangedFileQuestionsInBothOrders) {
    const std::string path = Path("w.txt");
    WriteBytes(path, "old\r\n");
    SetTime(path, 1700000000);
    form->OpenFile(path);

    SetTime(path, 1700000000 - 100);  // an older copy is not noticed
    platform::Activate();
    EXPECT_TRUE(prompts.asked.empty());

    WriteBytes(path, "\x84new\r\n");
    SetTime(path, 1700000100);
    prompts.Box(IDCANCEL);
    platform::Activate();
    EXPECT_EQ(prompts.asked.back().caption, "Tiedosto muuttunut");
    EXPECT_EQ(prompts.asked.back().text, "Tiedosto " + path + " on muuttunut. \nPäivitetäänkö?");
    EXPECT_EQ(form->Memo->Text(), "old\r\n");

    Type("edit ");
    prompts.Box(IDOK);
    prompts.Box(IDCANCEL);  // keep the edits
    platform::Activate();
    EXPECT_EQ(prompts.asked.back().caption, "Tallentamatta");
    EXPECT_EQ(prompts.asked.back().text, "Hylätäänkö muutokset?");
    EXPECT_TRUE(form->Memo->Modified());

    prompts.Box(IDOK);
    prompts.Box(IDOK);
    platform::Activate();  // reloaded, and the DOS form converted without a question
    EXPECT_EQ(form->Memo->Text(), "\xE4new\r\n");
    EXPECT_TRUE(form->mnDosMerkit->isChecked());
    const size_t asked = prompts.asked.size();
    platform::Activate();
    EXPECT_EQ(prompts.asked.size(), asked);
}

TEST_F(Watch, MissingFileWarnedAtEveryActivation) {
    const std::string path = Path("gone.txt");
    WriteBytes(path, "x\r\n");
    form->OpenFile(path);
    unlink(path.c_str());
    for (int i = 0; i < 2; ++i) {
        prompts.Box(IDOK);
        platform::Activate();
        EXPECT_EQ(prompts.asked.back().caption, "Tiedosto puuttuu");
        EXPECT_EQ(prompts.asked.back().text,
                  "Tiedoston " + path + " tallennuspaikka on irrotettu.\nTallenna muualle.");
    }
    form->SaveFile(path);
    platform::Activate();
}

TEST_F(Watch, ReloadAsksTheDiscardQuestionOnlyForAModifiedDocument) {
    struct Case {
        const char* name;
        bool modified;
        std::vector<int> answers;
        std::vector<std::string> captions;
        bool reloaded;
    };
    const Case cases[] = {
        {"u_ok.txt", false, {IDOK}, {"Tiedosto muuttunut"}, true},
        {"u_cancel.txt", false, {IDCANCEL}, {"Tiedosto muuttunut"}, false},
        {"m_ok.txt", true, {IDOK, IDOK}, {"Tiedosto muuttunut", "Tallentamatta"}, true},
        {"m_keep.txt", true, {IDOK, IDCANCEL}, {"Tiedosto muuttunut", "Tallentamatta"}, false},
        {"m_cancel.txt", true, {IDCANCEL}, {"Tiedosto muuttunut"}, false},
    };
    for (const auto& c : cases) {
        const std::string path = Path(c.name);
        WriteBytes(path, "old\r\n");
        SetTime(path, 1700000000);
        form->OpenFile(path);
        if (c.modified) Type("edit ");
        const std::string before = form->Memo->Text();
        WriteBytes(path, "new\r\n");
        SetTime(path, 1700000100);
        prompts.asked.clear();
        for (int a : c.answers) prompts.Box(a);
        platform::Activate();
        std::vector<std::string> captions;
        for (const auto& a : prompts.asked) captions.push_back(a.caption);
        EXPECT_EQ(captions, c.captions) << c.name;
        EXPECT_EQ(form->Memo->Text(), c.reloaded ? "new\r\n" : before) << c.name;
        EXPECT_EQ(form->Memo->Modified(), c.modified && !c.reloaded) << c.name;
        if (!c.reloaded) {  // the recorded time stays: the question comes back
            prompts.Box(IDCANCEL);
            platform::Activate();
            EXPECT_EQ(prompts.asked.back().caption, "Tiedosto muuttunut") << c.name;
        }
        form->Memo->SetModified(false);
        form->SuljeMnClick();
    }
}
