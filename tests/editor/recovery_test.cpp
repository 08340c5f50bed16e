// After a run that ended without closing, the next start offers the backup in a new tab.
// The earlier run is the editor program itself, killed once it has recorded its run, or a child
// process that records its start, maybe writes the backup, and is killed.
#include "SafeFile.h"
#include "ZemFileText.h"
#include "ZemRunRecord.h"
#include "files_testing.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zem;

namespace {

enum class EarlierRun { None, Killed, KilledBeforeBackup, Closed, ProgramKilled };

// Starts the editor program with its backup folder in `folder`, waits until it has recorded its
// run, gives it a backup as its timer would, and kills it. False when it never recorded its run.
bool KillRunningProgram(const std::string& folder, const std::string& record, const std::string& backup) {
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("TMP", folder.c_str(), 1);
        execl(ZEM_EDITOR_PROGRAM, ZEM_EDITOR_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    bool recorded = false;
    pollfd events{watch, POLLIN, 0};
    while (!recorded && poll(&events, 1, 30000) > 0) {  // waits for the record, at most 30 s
        alignas(inotify_event) char buffer[4096];
        const ssize_t n = read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && folder + "/" + event->name == record) recorded = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    close(watch);
    if (recorded) WriteBytes(backup, "rescued\r\ntext\r\n");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return recorded;
}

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
        if (run == EarlierRun::ProgramKilled) {
            ASSERT_TRUE(KillRunningProgram(dir.path().toStdString(), record, backup));
        } else if (run != EarlierRun::None) {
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
                                           Case{EarlierRun::ProgramKilled, IDOK, true},
                                           Case{EarlierRun::KilledBeforeBackup, 0, false},
                                           Case{EarlierRun::Closed, 0, false},
                                           Case{EarlierRun::None, 0, false}));

}  // namespace
