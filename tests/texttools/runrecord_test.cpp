// The run records: an editor's record is locked for its life, however it ends, so a left backup
// is found only once its editor is gone (also before its process is reaped), and by only one of
// the editors that start.
#include "ZemRunRecord.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zem;

namespace {

class RunRecords : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/zemruns.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override {
        for (pid_t pid : children) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::filesystem::remove_all(folder);
    }

    enum class Ending { KeepsRunning, Killed, Closes };
    // Another editor: records its run, maybe writes its backup, and ends as told (a killed one is
    // left unreaped). Returns its backup's path.
    std::string OtherEditor(Ending ending, bool backup = true) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            const bool recorded = RecordRunStart(folder);
            const std::string path = InstanceBackupPath(folder, InstanceId());
            if (backup) std::ofstream(path, std::ios::binary) << "text of " << InstanceId();
            if (ending == Ending::Closes) RecordCleanExit();
            const std::string said = recorded ? path : std::string("-");
            const ssize_t ignored = write(ready[1], said.data(), said.size());
            (void)ignored;
            if (ending == Ending::KeepsRunning) pause();
            if (ending == Ending::Closes) _exit(0);
            raise(SIGKILL);
        }
        close(ready[1]);
        char buffer[4096];
        const ssize_t n = read(ready[0], buffer, sizeof buffer);
        close(ready[0]);
        children.push_back(pid);
        if (ending != Ending::KeepsRunning) {
            siginfo_t info{};
            waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);  // dead, not reaped
        }
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }

    std::vector<std::string> Found(std::vector<TLeftBackup>& left) const {
        std::vector<std::string> paths;
        for (const auto& b : left) paths.push_back(b.backup);
        return paths;
    }
    std::vector<std::string> FindAndForget() {
        std::vector<TLeftBackup> left = FindLeftBackups(folder);
        for (auto& b : left) b.Forget();
        return Found(left);
    }
    bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

    std::string folder;
    std::vector<pid_t> children;
};

TEST_F(RunRecords, EachEditorHasItsOwnBackupAndRecord) {
    const std::string a = OtherEditor(Ending::KeepsRunning), b = OtherEditor(Ending::KeepsRunning);
    ASSERT_NE(a, "-");
    EXPECT_NE(a, b);
    EXPECT_NE(a, InstanceBackupPath(folder, InstanceId()));
    EXPECT_TRUE(Exists(a.substr(0, a.size() - 4) + ".run"));
}

TEST_F(RunRecords, OnlyTheBackupsOfEditorsThatEndedWithoutClosingAreFound) {
    struct Case {
        Ending ending;
        bool backup;
        bool found;
        bool recordStays;
    };
    const Case cases[] = {
        {Ending::KeepsRunning, true, false, true},
        {Ending::Killed, true, true, false},
        {Ending::Killed, false, false, false},  // nothing to offer: its record goes at once
        {Ending::Closes, true, false, false},   // a clean end took record and backup away
    };
    for (const Case& c : cases) {
        const std::string backup = OtherEditor(c.ending, c.backup);
        const std::string record = backup.substr(0, backup.size() - 4) + ".run";
        std::vector<std::string> expected;
        if (c.found) expected.push_back(backup);
        EXPECT_EQ(FindAndForget(), expected);
        EXPECT_EQ(Exists(record), c.recordStays);
        EXPECT_EQ(Exists(backup), c.backup && c.ending != Ending::Closes);  // a left backup is never removed
        EXPECT_TRUE(FindAndForget().empty());  // offered once
    }
}

TEST_F(RunRecords, ABackupOlderThanItsRunIsNotOffered) {
    const std::string backup = OtherEditor(Ending::Killed);
    const timespec past[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    utimensat(AT_FDCWD, backup.c_str(), past, 0);
    EXPECT_TRUE(FindAndForget().empty());
    EXPECT_TRUE(Exists(backup));
}

TEST_F(RunRecords, ALeftBackupIsHeldByTheEditorThatFoundItUntilForgotten) {
    const std::string backup = OtherEditor(Ending::Killed);
    {
        std::vector<TLeftBackup> first = FindLeftBackups(folder);
        ASSERT_EQ(Found(first), std::vector<std::string>{backup});
        EXPECT_TRUE(FindLeftBackups(folder).empty());  // another start at the same time
    }
    // Let go without an answer (the finder ended): offered again.
    std::vector<TLeftBackup> again = FindLeftBackups(folder);
    EXPECT_EQ(Found(again), std::vector<std::string>{backup});
}

TEST_F(RunRecords, OwnRecordIsNeverFoundAndGoesWithACleanExit) {
    ASSERT_TRUE(RecordRunStart(folder));
    EXPECT_TRUE(RecordRunStart(folder));  // recorded once
    const std::string record = InstanceRecordPath(folder, InstanceId());
    const std::string backup = InstanceBackupPath(folder, InstanceId());
    std::ofstream(backup) << "own";
    EXPECT_TRUE(FindLeftBackups(folder).empty());
    RecordCleanExit();
    EXPECT_FALSE(Exists(record));
    EXPECT_FALSE(Exists(backup));
}

}  // namespace
