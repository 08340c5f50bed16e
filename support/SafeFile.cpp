#include "SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zem {
namespace {

constexpr int MaxLinkDepth = 40;
constexpr size_t BufferSize = 1 << 16;
constexpr const char* NotRegularText = "Not a regular file";

std::string SystemError(std::string_view path, int err) {
    return std::string(path) + ": " + std::strerror(err);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links to the file that is really to be written (it need not exist yet).
bool ResolveLinks(std::string& path) {
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return true;
        }
        char target[PATH_MAX];
        const ssize_t n = readlink(path.c_str(), target, sizeof target);
        if (n < 0 || n == static_cast<ssize_t>(sizeof target)) {
            if (n >= 0) {
                errno = ENAMETOOLONG;
            }
            return false;
        }
        std::string next(target, static_cast<size_t>(n));
        path = next.starts_with('/') ? next : FolderOf(path) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

// The temporary file: removed on every path except a completed rename.
class TempFile {
public:
    explicit TempFile(const std::string& target) {
        std::string base = target.substr(target.rfind('/') + 1);  // npos + 1 == 0
        base.resize(std::min<size_t>(base.size(), 200));          // room for the suffix in NAME_MAX
        name_ = FolderOf(target) + "/." + base + ".XXXXXX";
        fd_ = mkstemp(name_.data());
        created_ = fd_ >= 0;
    }
    ~TempFile() {
        if (fd_ >= 0) {
            close(fd_);
        }
        if (created_ && !kept_) {
            unlink(name_.c_str());
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool Opened() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    const std::string& Name() const { return name_; }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return close(fd) == 0;
    }
    void Keep() { kept_ = true; }

private:
    std::string name_;
    int fd_ = -1;
    bool created_ = false;
    bool kept_ = false;
};

// Buffered output that checks every write; err holds the first failure.
class Output {
public:
    explicit Output(int fd) : fd_(fd) { buffer_.reserve(BufferSize); }
    void Put(std::string_view data) {
        if (buffer_.size() + data.size() > BufferSize) {
            Flush();
            if (data.size() >= BufferSize) {
                WriteAll(data);
                return;
            }
        }
        buffer_.append(data);
    }
    void Flush() {
        WriteAll(buffer_);
        buffer_.clear();
    }
    int err = 0;

private:
    void WriteAll(std::string_view data) {
        while (err == 0 && !data.empty()) {
            const ssize_t n = write(fd_, data.data(), data.size());
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                err = n < 0 ? errno : ENOSPC;
                return;
            }
            data.remove_prefix(static_cast<size_t>(n));
        }
    }
    int fd_;
    std::string buffer_;
};

mode_t NewFileMode(bool privateFile) {
    if (privateFile) {
        return 0600;
    }
    const mode_t mask = umask(0);  // the only way to read the mask; the program is single-threaded
    umask(mask);
    return 0666 & ~mask;
}

template <class Fill>
bool SafeWrite(std::string_view path, std::string& error, const SafeWriteOptions& options, Fill fill) {
    error.clear();
    auto fail = [&](int err) {
        error = SystemError(path, err);
        return false;
    };
    if (path.empty()) {
        return fail(ENOENT);
    }
    std::string target(path);
    struct stat old {};
    bool exists = false;
    if (options.refuseLinksAndForeign) {
        if (lstat(target.c_str(), &old) == 0) {
            if (S_ISLNK(old.st_mode)) {
                return fail(ELOOP);
            }
            if (old.st_uid != geteuid()) {
                return fail(EPERM);
            }
            exists = true;
        }
    } else {
        if (!ResolveLinks(target)) {
            return fail(errno);
        }
        exists = stat(target.c_str(), &old) == 0;
    }
    if (exists && S_ISDIR(old.st_mode)) {
        return fail(EISDIR);
    }
    if (exists && !S_ISREG(old.st_mode)) {
        // A FIFO or a device would be replaced by a plain file.
        error = std::string(path) + ": " + NotRegularText;
        return false;
    }
    // A read-only file stays unwritten, although replacing it by rename would be possible.
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return fail(errno);
    }
    TempFile temp(target);
    if (!temp.Opened()) {
        return fail(errno);
    }
    Output out(temp.Fd());
    fill(out);
    out.Flush();
    if (out.err != 0) {
        return fail(out.err);
    }
    if (exists) {
        // Keeps the owner when we may (as root); a refused change leaves the file ours.
        if (fchown(temp.Fd(), old.st_uid, old.st_gid) != 0) {
            errno = 0;
        }
    }
    const mode_t mode = exists ? (old.st_mode & 07777) : NewFileMode(options.privateNewFile);
    if (fchmod(temp.Fd(), mode) != 0 || fsync(temp.Fd()) != 0) {
        return fail(errno);
    }
    if (!temp.Close()) {
        return fail(errno);
    }
    if (rename(temp.Name().c_str(), target.c_str()) != 0) {
        return fail(errno);
    }
    temp.Keep();
    // Makes the rename itself durable; the new content is already safe, so a failure here is not one.
    const int dir = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

}  // namespace

bool SafeWriteFile(std::string_view path, std::string_view content, std::string& error,
                   const SafeWriteOptions& options) {
    return SafeWrite(path, error, options, [&](Output& out) { out.Put(content); });
}

bool SafeWriteLines(std::string_view path, const std::vector<std::string>& lines,
                    std::string_view lineEnd, std::string& error, const SafeWriteOptions& options) {
    return SafeWrite(path, error, options, [&](Output& out) {
        for (const std::string& line : lines) {
            out.Put(line);
            out.Put(lineEnd);
        }
    });
}

bool SafeWriteWith(std::string_view path, const std::function<void(const SafeWriteSink&)>& produce,
                   std::string& error, const SafeWriteOptions& options) {
    return SafeWrite(path, error, options, [&](Output& out) {
        produce([&out](std::string_view piece) { out.Put(piece); });
    });
}

int OpenRegularFile(const std::string& path, bool& notRegular) {
    notRegular = false;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    int err = 0;
    if (fstat(fd, &st) != 0) {
        err = errno;
    } else if (!S_ISREG(st.st_mode)) {
        notRegular = true;
        err = EINVAL;
    } else if (fcntl(fd, F_SETFL, 0) != 0) {  // reads block again, as for any file
        err = errno;
    }
    if (err != 0) {
        close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

bool IsSpecialFile(std::string_view path) {
    struct stat st {};
    return stat(std::string(path).c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

}  // namespace zem
