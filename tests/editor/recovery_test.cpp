// After a run that ended without closing, the next start offers the backup in a new tab.
// The earlier run is a child process that records its start, maybe writes the backup, and is
// killed.
#include "SafeFile.h"
#include "ZemFileText.h"
#include "ZemRunRecord.h"
#include "files_testing.h"

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zem;

namespace {

enum class EarlierRun { None, Killed, KilledBeforeBackup, Closed };

struct Case {
    EarlierRun run;
    int answer;  // 0: no question expected
    bool opened;
};

class Recovery : public FilesFixture, public ::testing::WithParamInterface<Case> {
protected:
    void BeforeWindow() override {
        const std::string backup = BackupFilePath(), record = RunRecordPath(backup);
        const EarlierRun run = GetParam().run;
        if (run == EarlierRun::KilledBeforeBackup) {
            WriteBytes(backup, "older\r\n");
            const timespec past[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
            utimensat(AT_FDCWD, backup.c_str(), past, 0);
        }
        if (run != EarlierRun::None) {
            const pid_t pid = fork();
            if (pid == 0) {
                RecordRunStart(record);
                if (run == EarlierRun::Closed) {
                    RecordCleanExit(record);
                    _exit(0);
                }
                std::string error;
                if (run == EarlierRun::Killed) SafeWriteFile(backup, "rescued\r\ntext\r\n", error);
                raise(SIGKILL);
            }
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
        }
        if (GetParam().answer) prompts.Box(GetParam().answer);
    }
};

TEST_P(Recovery, BackupOfAnUncleanEndIsOfferedInANewTab) {
    const Case& c = GetParam();
    const std::string backup = BackupFilePath();
    if (c.answer) {
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].caption, "Varmuuskopio");
        EXPECT_EQ(prompts.asked[0].text, "Zem-Editori päättyi viime kerralla odottamatta.\nAvataanko varmuuskopio " +
                                             backup + " uuteen välilehteen?");
    } else {
        EXPECT_TRUE(prompts.asked.empty());
    }
    EXPECT_EQ(form->Kielekkeet->count(), c.opened ? 2 : 1);
    if (c.opened) {
        EXPECT_EQ(form->Memo->Text(), "rescued\r\ntext\r\n");
        EXPECT_TRUE(form->Memo->Modified());
        EXPECT_TRUE(form->FFileName.empty());
        EXPECT_EQ(TabCaption(1), "~uusi.txt");
        prompts.Save(std::nullopt);
        Key(Qt::Key_S, Qt::ControlModifier);  // a save asks for a name: the backup stays as it is
        EXPECT_EQ(prompts.fileRequests.size(), 1u);
        EXPECT_EQ(ReadBytes(backup), "rescued\r\ntext\r\n");
        form->Memo->SetModified(false);
    }
    // This run is recorded until it closes.
    const std::string record = RunRecordPath(backup);
    EXPECT_TRUE(FileFound(record));
    form->close();
    EXPECT_FALSE(FileFound(record));
}

INSTANTIATE_TEST_SUITE_P(EarlierRuns, Recovery,
                         ::testing::Values(Case{EarlierRun::Killed, IDOK, true},
                                           Case{EarlierRun::Killed, IDCANCEL, false},
                                           Case{EarlierRun::KilledBeforeBackup, 0, false},
                                           Case{EarlierRun::Closed, 0, false},
                                           Case{EarlierRun::None, 0, false}));

}  // namespace
