#include "ZemRunRecord.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zem {
namespace {

constexpr const char* kPrefix = "~ZemEdit-";
constexpr const char* kRecordEnd = ".run";

// File times come from the kernel's coarse clock: the start is read from the same clock, so a
// backup written after it never looks older.
long long NowNs() {
    timespec now {};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

long long TimeNs(const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

// This process's own record, while it holds one.
struct OwnRecord {
    pid_t owner = 0;
    int lock = -1;
    std::string folder, path, backup;
};
OwnRecord g_own;

// Lets go of a record without touching its files. A record inherited through fork is only
// closed: unlocking it would unlock it for the parent too.
void LetGo() {
    if (g_own.lock >= 0) close(g_own.lock);
    g_own = OwnRecord();
}

std::string ReadSmallFile(int fd) {
    char buffer[128];
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

}  // namespace

std::string InstanceId() {
    static pid_t pid = 0;
    static std::string id;
    if (pid != getpid()) {
        pid = getpid();
        const time_t now = time(nullptr);
        tm local {};
        localtime_r(&now, &local);
        char stamp[32];
        strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        id = std::string(stamp) + "-" + std::to_string(pid);
    }
    return id;
}

std::string InstanceBackupPath(const std::string& folder, const std::string& id) {
    return folder + "/" + kPrefix + id + ".txt";
}

std::string InstanceRecordPath(const std::string& folder, const std::string& id) {
    return folder + "/" + kPrefix + id + kRecordEnd;
}

bool RecordRunStart(const std::string& folder) {
    if (g_own.lock >= 0 && g_own.owner == getpid() && g_own.folder == folder) return true;
    LetGo();
    const std::string id = InstanceId(), path = InstanceRecordPath(folder, id), fresh = path + ".new";
    // Made and locked under another name first: a record is never seen unlocked while its
    // instance lives, or a starting editor would take it for one left behind.
    unlink(fresh.c_str());
    const int fd = open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string content = std::to_string(getpid()) + " " + std::to_string(NowNs()) + "\n";
    const bool made = flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                      write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()) &&
                      link(fresh.c_str(), path.c_str()) == 0;
    unlink(fresh.c_str());
    if (!made) {
        close(fd);
        return false;
    }
    g_own = OwnRecord{getpid(), fd, folder, path, InstanceBackupPath(folder, id)};
    return true;
}

void RecordCleanExit() {
    if (g_own.lock >= 0 && g_own.owner == getpid()) {
        unlink(g_own.backup.c_str());
        unlink(g_own.path.c_str());
    }
    LetGo();
}

TLeftBackup::TLeftBackup(std::string backupPath, long long written, std::string record, int lock)
    : backup(std::move(backupPath)), writtenNs(written), record_(std::move(record)), lock_(lock) {}

TLeftBackup::TLeftBackup(TLeftBackup&& other) noexcept
    : backup(other.backup), writtenNs(other.writtenNs), record_(std::move(other.record_)), lock_(other.lock_) {
    other.lock_ = -1;
}

TLeftBackup& TLeftBackup::operator=(TLeftBackup&& other) noexcept {
    if (this != &other) {
        if (lock_ >= 0) close(lock_);
        backup = std::move(other.backup);
        writtenNs = other.writtenNs;
        record_ = std::move(other.record_);
        lock_ = other.lock_;
        other.lock_ = -1;
    }
    return *this;
}

TLeftBackup::~TLeftBackup() {
    if (lock_ >= 0) close(lock_);
}

void TLeftBackup::Forget() {
    if (lock_ < 0) return;
    unlink(record_.c_str());
    close(lock_);
    lock_ = -1;
}

std::vector<TLeftBackup> FindLeftBackups(const std::string& folder) {
    std::vector<TLeftBackup> found;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return found;
    const std::string prefix = kPrefix, end = kRecordEnd;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= prefix.size() + end.size() || !name.starts_with(prefix) || !name.ends_with(end))
            continue;
        const std::string record = folder + "/" + name;
        const int fd = open(record.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {}, named {};
        // A lock that cannot be had is an instance still running; a record removed or replaced
        // while it was being locked was just taken care of by another editor starting.
        if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || held.st_uid != geteuid() ||
            flock(fd, LOCK_EX | LOCK_NB) != 0 || stat(record.c_str(), &named) != 0 ||
            named.st_ino != held.st_ino || named.st_dev != held.st_dev) {
            close(fd);
            continue;
        }
        const std::string content = ReadSmallFile(fd);
        const size_t space = content.find(' ');
        const long long startNs = space == std::string::npos ? 0 : std::atoll(content.c_str() + space + 1);
        const std::string id = name.substr(prefix.size(), name.size() - prefix.size() - end.size());
        const std::string backup = InstanceBackupPath(folder, id);
        struct stat copy {};
        if (lstat(backup.c_str(), &copy) == 0 && S_ISREG(copy.st_mode) && copy.st_uid == geteuid() &&
            TimeNs(copy.st_mtim) >= startNs) {
            found.emplace_back(backup, TimeNs(copy.st_mtim), record, fd);
        } else {
            unlink(record.c_str());  // nothing was left to offer
            close(fd);
        }
    }
    closedir(dir);
    std::sort(found.begin(), found.end(),
              [](const TLeftBackup& a, const TLeftBackup& b) { return a.writtenNs < b.writtenNs; });
    return found;
}

}  // namespace zem
