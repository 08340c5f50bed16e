// After editors that ended without closing, the next start offers each one's backup once, in a
// tab of its own. The earlier runs are the editor program itself, killed once it has recorded its
// run, or child processes that record their start, maybe write their backup, and end.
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

enum class EarlierRun { Killed, KilledNotReaped, KilledBeforeBackup, Closed, Running, ProgramKilled };

// Backup times after every start: 2.1.2030 03.04 UTC, then a minute more for each earlier run.
constexpr time_t kBackupTime = 1893553440;

void SetTime(const std::string& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Waits for a file named `name...` ending in `end` to appear in the folder, at most 30 s.
bool AwaitFile(int watch, const std::string& end) {
    pollfd events{watch, POLLIN, 0};
    while (poll(&events, 1, 30000) > 0) {
        alignas(inotify_event) char buffer[4096];
        const ssize_t n = read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && std::string(event->name).ends_with(end)) return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return false;
}

class Recovery : public FilesFixture {
protected:
    void BeforeWindow() override {
        if (const char* tz = std::getenv("TZ")) savedTz = tz;
        setenv("TZ", "UTC", 1);
        tzset();
        folder = dir.path().toStdString();
        for (size_t i = 0; i < Runs().size(); ++i) Start(Runs()[i], "rescued " + std::to_string(i) + "\r\n", i);
        for (int answer : Answers()) prompts.Box(answer);
    }
    void TearDown() override {
        for (pid_t pid : running) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        FilesFixture::TearDown();
        savedTz ? setenv("TZ", savedTz->c_str(), 1) : unsetenv("TZ");
        tzset();
    }
    virtual std::vector<EarlierRun> Runs() = 0;
    virtual std::vector<int> Answers() = 0;

    // Starts one earlier run and leaves it as `run` says; its backup path goes to `backups`.
    void Start(EarlierRun run, const std::string& text, size_t order) {
        if (run == EarlierRun::ProgramKilled) return StartProgramAndKill(text, order);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            RecordRunStart(folder);
            const std::string backup = InstanceBackupPath(folder, InstanceId());
            if (run != EarlierRun::KilledBeforeBackup) WriteBytes(backup, text);
            else WriteBytes(backup, "older\r\n");
            SetTime(backup, run == EarlierRun::KilledBeforeBackup ? 1'000'000'000 : kBackupTime + 60 * order);
            if (run == EarlierRun::Closed) RecordCleanExit();
            const ssize_t ignored = write(ready[1], backup.data(), backup.size());
            (void)ignored;
            close(ready[1]);
            if (run == EarlierRun::Running) pause();
            if (run == EarlierRun::Closed) _exit(0);
            raise(SIGKILL);
        }
        close(ready[1]);
        char name[4096];
        const ssize_t n = read(ready[0], name, sizeof name);
        close(ready[0]);
        ASSERT_GT(n, 0);
        backups.emplace_back(name, static_cast<size_t>(n));
        if (run == EarlierRun::Running) {
            running.push_back(pid);
        } else if (run == EarlierRun::KilledNotReaped) {
            siginfo_t info{};  // dead, but still a process: reaped only after the window started
            ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
            running.push_back(pid);
        } else {
            ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
        }
    }

    // The editor program itself, its backup folder here: killed once it has recorded its run,
    // after its backup was written as its timer would.
    void StartProgramAndKill(const std::string& text, size_t order) {
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_CREATE), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            execl(ZEM_EDITOR_PROGRAM, ZEM_EDITOR_PROGRAM, "--new-window", static_cast<char*>(nullptr));
            _exit(127);
        }
        const bool recorded = AwaitFile(watch, ".run");
        close(watch);
        const std::string id = "-" + std::to_string(pid);
        std::string backup;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(id + ".run")) backup = folder + "/" + name.substr(0, name.size() - 4) + ".txt";
        }
        if (recorded && !backup.empty()) {
            WriteBytes(backup, text);
            SetTime(backup, kBackupTime + 60 * static_cast<time_t>(order));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        ASSERT_TRUE(recorded && !backup.empty());
        backups.push_back(backup);
    }

    std::string Question(size_t i) const {
        return "Zem-Editori päättyi odottamatta. Sen tallentamaton teksti on varmuuskopiossa\n" + backups[i] +
               "\n(kirjoitettu 2.1.2030 klo 03.0" + std::to_string(4 + i) +
               ").\nAvataanko se uuteen välilehteen?\nJos ei, tätä ei kysytä uudelleen, ja tiedosto jää kansioonsa.";
    }
    std::vector<std::string> Questions() const {
        std::vector<std::string> asked;
        for (const auto& a : prompts.asked) {
            EXPECT_EQ(a.caption, "Varmuuskopio");
            asked.push_back(a.text);
        }
        return asked;
    }
    std::vector<std::string> TabTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < form->Kielekkeet->count(); ++i) {
            form->SelectDocument(i);
            texts.push_back(form->Memo->Text());
            EXPECT_TRUE(form->FFileName.empty());
            EXPECT_EQ(TabCaption(i), "~uusi.txt");
            EXPECT_EQ(form->Memo->Modified(), !texts.back().empty());
        }
        return texts;
    }

    std::string folder;
    std::vector<std::string> backups;
    std::vector<pid_t> running;
    std::optional<std::string> savedTz;
};

struct Case {
    const char* name;
    std::vector<EarlierRun> runs;
    std::vector<int> answers;
    std::vector<size_t> offered;  // which earlier runs are asked about, in order
    std::vector<std::string> tabs;
};

class RecoveryCases : public Recovery, public ::testing::WithParamInterface<Case> {
protected:
    std::vector<EarlierRun> Runs() override { return GetParam().runs; }
    std::vector<int> Answers() override { return GetParam().answers; }
};

TEST_P(RecoveryCases, EachLeftBackupIsOfferedOnceInATabOfItsOwn) {
    const Case& c = GetParam();
    std::vector<std::string> expected;
    for (size_t i : c.offered) expected.push_back(Question(i));
    EXPECT_EQ(Questions(), expected);
    EXPECT_EQ(TabTexts(), c.tabs);
    // Every backup stays where it was; offered ones are not offered again.
    for (size_t i = 0; i < backups.size(); ++i)
        EXPECT_EQ(FileFound(backups[i]), c.runs[i] != EarlierRun::Closed) << i;
    prompts.asked.clear();
    form->OfferBackupRecovery();
    EXPECT_TRUE(prompts.asked.empty());
}

const std::string kOne = "rescued 0\r\n", kTwo = "rescued 1\r\n";

INSTANTIATE_TEST_SUITE_P(
    EarlierRuns, RecoveryCases,
    ::testing::Values(
        Case{"Killed", {EarlierRun::Killed}, {IDOK}, {0}, {kOne}},
        Case{"Declined", {EarlierRun::Killed}, {IDCANCEL}, {0}, {""}},
        Case{"NotYetReaped", {EarlierRun::KilledNotReaped}, {IDOK}, {0}, {kOne}},
        Case{"ProgramKilled", {EarlierRun::ProgramKilled}, {IDOK}, {0}, {kOne}},
        Case{"BackupOlderThanTheRun", {EarlierRun::KilledBeforeBackup}, {}, {}, {""}},
        Case{"Closed", {EarlierRun::Closed}, {}, {}, {""}},
        Case{"StillRunning", {EarlierRun::Running}, {}, {}, {""}},
        Case{"TwoKilledOldestFirst", {EarlierRun::Killed, EarlierRun::ProgramKilled}, {IDOK, IDOK}, {0, 1}, {kOne, kTwo}},
        Case{"SecondOfTwoDeclined", {EarlierRun::Killed, EarlierRun::Killed}, {IDOK, IDCANCEL}, {0, 1}, {kOne}},
        Case{"OneRunningOneKilled", {EarlierRun::Running, EarlierRun::Killed}, {IDOK}, {1}, {kTwo}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The window's own run: its record is held while it runs, its backup is its own file (the left
// ones are never written over), and a clean close takes both away.
class OwnRun : public Recovery {
protected:
    std::vector<EarlierRun> Runs() override { return {EarlierRun::Killed}; }
    std::vector<int> Answers() override { return {IDOK}; }
};

TEST_F(OwnRun, RecordAndBackupAreTheWindowsOwnUntilItCloses) {
    const std::string record = InstanceRecordPath(folder, InstanceId()), backup = BackupFilePath();
    EXPECT_EQ(backup, InstanceBackupPath(folder, InstanceId()));
    EXPECT_TRUE(FileFound(record));
    form->BackupTicks = 9;
    form->MinuuttiajastinTimer();  // the tenth modified tick writes the backup
    EXPECT_EQ(ReadBytes(backup), kOne) << prompts.asked.back().text;
    form->Memo->SetText("changed\r\n");
    form->Memo->SetModified(true);
    form->BackupTicks = 9;
    form->MinuuttiajastinTimer();
    EXPECT_EQ(ReadBytes(backup), "changed\r\n");
    EXPECT_EQ(ReadBytes(backups[0]), kOne);
    form->Memo->SetModified(false);
    form->close();
    EXPECT_FALSE(FileFound(record));
    EXPECT_FALSE(FileFound(backup));
    EXPECT_TRUE(FileFound(backups[0]));
}

}  // namespace
