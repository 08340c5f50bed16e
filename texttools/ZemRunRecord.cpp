#include "ZemRunRecord.h"

#include "SafeFile.h"
#include "ZemFiles.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zem {
namespace {

struct RunRecord {
    long long pid = 0;
    long long startNs = 0;
};

bool ReadRecord(const std::string& path, RunRecord& record) {
    std::ifstream in(path, std::ios::binary);
    return in && (in >> record.pid >> record.startNs) && record.pid > 0;
}

bool Running(long long pid) { return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// File times come from the kernel's coarse clock: the start is read from the same clock, so a
// backup written after it never looks older.
long long NowNs() {
    timespec now {};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

}  // namespace

std::string RunRecordPath(const std::string& backupPath) { return ExtractDir(backupPath) + "~ZemEdit.run"; }

bool BackupLeftByUncleanEnd(const std::string& recordPath, const std::string& backupPath) {
    RunRecord record;
    struct stat backup {};
    if (!ReadRecord(recordPath, record) || Running(record.pid) || lstat(backupPath.c_str(), &backup) != 0 ||
        !S_ISREG(backup.st_mode) || backup.st_uid != geteuid())
        return false;
    return backup.st_mtim.tv_sec * 1'000'000'000LL + backup.st_mtim.tv_nsec >= record.startNs;
}

bool RecordRunStart(const std::string& recordPath) {
    std::string error;
    SafeWriteOptions options;
    options.privateNewFile = true;  // the folder may be shared with other users
    options.refuseLinksAndForeign = true;
    return SafeWriteFile(recordPath, std::to_string(getpid()) + " " + std::to_string(NowNs()) + "\n", error, options);
}

void RecordCleanExit(const std::string& recordPath) {
    RunRecord record;
    if (ReadRecord(recordPath, record) && record.pid == getpid()) unlink(recordPath.c_str());
}

}  // namespace zem
