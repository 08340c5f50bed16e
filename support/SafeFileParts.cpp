/*
 * Collects new content in a file that has no lasting name yet, then gives it one in a single step.
 * TempFile owns the descriptor and Output writes to it through a buffer. Commit then renames the
 * file over a target, or NameNumbered links it under a numbered name and leaves it open. Failures
 * are reported through errno, which a caller must read before another call changes it; Output
 * instead keeps its first error in err.
 */
#include "SafeFileParts.h"

#include "ZemFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zem::safefile {
namespace {

constexpr size_t BufferSize = 1 << 16;
constexpr int NameAttempts = 100;

std::string ProcFdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// The cut at 200 bytes leaves space for the two dots and a suffix of six: at most 208 bytes.
std::string HiddenName(const std::string& folder, const std::string& base, std::string_view suffix) {
    return folder + "/." + base.substr(0, 200) + "." + std::string(suffix);  // room in NAME_MAX
}

}  // namespace

StepHook Step = nullptr;

// Each byte picks one of 62 characters, so 200 gives 200 % 62 = 14, the letter o. Names may
// collide; LinkUnder then tries another.
std::string RandomSuffix() {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[6] = {};
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // Without random bytes, process id and time are mixed; the largest shift is 25, within a
        // 32-bit value.
        const unsigned seed = static_cast<unsigned>(getpid()) ^ static_cast<unsigned>(time(nullptr));
        for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
    std::string s;
    for (unsigned char b : bytes) s += Letters[b % (sizeof Letters - 1)];
    return s;
}

bool SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = fsync(fd) == 0;
    // close may change errno, so the result of fsync is saved across it.
    const int err = errno;
    close(fd);
    errno = err;
    return synced;
}

// O_EXCL makes the test for a free name and the creation one step, so two processes never get the
// same file. On failure `name` still holds the last name tried.
int CreateNumbered(const std::string& folder, const std::string& base, std::string_view tag, std::string& name) {
    for (int n = 1;; ++n) {
        name = folder + "/" + base + std::string(tag) + std::to_string(n);
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
}

std::string FreeNumberedName(const std::string& folder, const std::string& base, std::string_view tag) {
    for (int n = 1;; ++n) {
        std::string name = folder + "/" + base + std::string(tag) + std::to_string(n);
        struct stat st {};
        // lstat does not follow links, so a dangling symbolic link counts as taken, just as it
        // does for O_EXCL and linkat.
        if (lstat(name.c_str(), &st) != 0 && errno == ENOENT) {
            return name;
        }
    }
}

std::string SystemError(std::string_view path, int err) {
    return std::string(path) + ": " + FileErrorText(err);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

Output::Output(int fd) : fd_(fd) { buffer_.reserve(BufferSize); }

void Output::Put(std::string_view data) {
    // With 65000 bytes waiting, a piece of 1000 would pass 65536, so the buffer goes out first and
    // order is kept. A piece as large as the buffer is then written directly, without a copy.
    if (buffer_.size() + data.size() > BufferSize) {
        Flush();
        if (data.size() >= BufferSize) {
            WriteAll(data);
            return;
        }
    }
    buffer_.append(data);
}

void Output::Flush() {
    WriteAll(buffer_);
    buffer_.clear();
}

void Output::WriteAll(std::string_view data) {
    // A write may take only part of the data, so the rest is tried again. Once err is set, later
    // calls write nothing.
    while (err == 0 && !data.empty()) {
        AtStep("write");
        const ssize_t n = write(fd_, data.data(), data.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write of 0 bytes sets no errno; treating it as a full disk also ends the loop.
            err = n < 0 ? errno : ENOSPC;
            return;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
}

TempFile::TempFile(const std::string& folder, const std::string& base) : folder_(folder), base_(base) {
    fd_ = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Naming it later goes through /proc; without /proc a named file is made instead.
    if (fd_ >= 0 && access(ProcFdPath(fd_).c_str(), F_OK) == 0) {
        return;
    }
    if (fd_ >= 0) {
        close(fd_);
    }
    name_ = HiddenName(folder, base, "XXXXXX");
    // mkostemp fills in the XXXXXX inside name_ itself. If it fails, the name is cleared so that
    // the destructor unlinks nothing.
    fd_ = mkostemp(name_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        name_.clear();
    }
}

TempFile::~TempFile() {
    if (fd_ >= 0) {
        close(fd_);
    }
    if (!name_.empty() && !kept_) {
        unlink(name_.c_str());
    }
}

bool TempFile::Close() {
    const int fd = fd_;
    // Cleared before closing, so the destructor cannot close the same number again, even when
    // close fails.
    fd_ = -1;
    return close(fd) == 0;
}

bool TempFile::LinkUnder(const std::string& folder, const std::string& base) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string name = HiddenName(folder, base, RandomSuffix());
        // The /proc entry is a symbolic link; AT_SYMLINK_FOLLOW makes linkat name the open file
        // behind it.
        if (linkat(AT_FDCWD, ProcFdPath(fd_).c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = name;
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    errno = EEXIST;
    return false;
}

// name_ stays as it was: a hidden name is still removed by the destructor, while the numbered link
// survives it.
bool TempFile::NameNumbered(std::string_view tag, std::string& name) {
    const std::string from = name_.empty() ? ProcFdPath(fd_) : name_;
    for (int n = 1;; ++n) {
        name = folder_ + "/" + base_ + std::string(tag) + std::to_string(n);
        if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            name.clear();
            return false;
        }
    }
}

bool TempFile::Commit(const std::string& target) {
    // An unnamed file gets a hidden name only now, with its content complete, just before the
    // rename: rename is the one call that replaces a name atomically.
    const size_t slash = target.rfind('/');
    if (name_.empty() && !LinkUnder(FolderOf(target), target.substr(slash + 1))) {  // npos + 1 == 0
        return false;
    }
    // An error reported only at close must stop the rename, while the old target is still there.
    if (!Close()) {
        return false;
    }
    if (rename(name_.c_str(), target.c_str()) != 0) {
        return false;
    }
    kept_ = true;
    return true;
}

// Moves both file offsets and never shortens `to`; a caller overwriting a longer file must
// truncate it to the returned length.
off_t CopyContent(int from, int to) {
    if (lseek(from, 0, SEEK_SET) != 0 || lseek(to, 0, SEEK_SET) != 0) {
        return -1;
    }
    std::string buffer(BufferSize, '\0');
    off_t total = 0;
    for (;;) {
        const ssize_t n = read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            return total;
        }
        Output out(to);
        out.Put(std::string_view(buffer.data(), static_cast<size_t>(n)));
        out.Flush();
        if (out.err != 0) {
            errno = out.err;
            return -1;
        }
        total += n;
    }
}

}  // namespace zem::safefile
