#include "SafeFile.h"

#include "SafeFileParts.h"
#include "ZemStateFolder.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/xattr.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zem {
namespace {

using safefile::FolderOf;
using safefile::Output;
using safefile::SystemError;
using safefile::TempFile;

constexpr int MaxLinkDepth = 40;
constexpr const char* NotRegularText = "Not a regular file";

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

mode_t NewFileMode(bool privateFile) {
    if (privateFile) {
        return 0600;
    }
    const mode_t mask = umask(0);  // the only way to read the mask; the program is single-threaded
    umask(mask);
    return 0666 & ~mask;
}

// Copies the extended attributes (ACLs among them) of `path` to the file `fd`; false when one
// of them cannot be copied.
bool CopyAttributes(const std::string& path, int fd) {
    ssize_t size = llistxattr(path.c_str(), nullptr, 0);
    if (size <= 0) {
        return size == 0 || errno == ENOTSUP;  // none to keep
    }
    std::string names(static_cast<size_t>(size), '\0');
    size = llistxattr(path.c_str(), names.data(), names.size());
    if (size < 0) {
        return false;
    }
    names.resize(static_cast<size_t>(size));
    for (size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const char* name = names.c_str() + at;
        const ssize_t length = lgetxattr(path.c_str(), name, nullptr, 0);
        std::string value(static_cast<size_t>(std::max<ssize_t>(length, 0)), '\0');
        if (length < 0 || lgetxattr(path.c_str(), name, value.data(), value.size()) != length ||
            fsetxattr(fd, name, value.data(), value.size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// Gives the new file the old one's owner, group, permission bits and extended attributes; false
// when any of them cannot be kept (a group the user is not in, another owner, an attribute the
// user may not set).
bool KeepMetadata(int fd, const std::string& path, const struct stat& old) {
    return fchown(fd, old.st_uid, old.st_gid) == 0 && fchmod(fd, old.st_mode & 07777) == 0 &&
           CopyAttributes(path, fd);
}

// A folder that refuses a new file: a writable file in it is still written in place.
bool FolderRefused(int err) { return err == EACCES || err == EPERM; }

bool SafeWrite(std::string_view path, std::string& error, const SafeWriteOptions& options,
               const safefile::Fill& fill) {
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
    // The file is replaced by a new one only when the new one can be all the old one was: one
    // name, the same owner, group, mode and extended attributes. Otherwise it is written in place.
    const bool mayWriteInPlace = exists && !options.refuseLinksAndForeign;
    bool inPlace = mayWriteInPlace && old.st_nlink > 1;
    std::unique_ptr<TempFile> temp;
    if (!inPlace) {
        const size_t slash = target.rfind('/');
        temp = std::make_unique<TempFile>(FolderOf(target), target.substr(slash + 1));  // npos + 1 == 0
        if (!temp->Opened()) {
            if (!mayWriteInPlace || !FolderRefused(errno)) {
                return fail(errno);
            }
            inPlace = true;
        } else if (exists && !KeepMetadata(temp->Fd(), target, old)) {
            inPlace = mayWriteInPlace;
            if (!inPlace && fchmod(temp->Fd(), old.st_mode & 07777) != 0) {
                return fail(errno);
            }
        } else if (!exists && fchmod(temp->Fd(), NewFileMode(options.privateNewFile)) != 0) {
            return fail(errno);
        }
    }
    if (inPlace) {
        temp.reset();
        int err = 0;
        std::string keptCopy;
        const std::string journalFolder = options.journalFolder.empty() ? StateFolder() : options.journalFolder;
        if (safefile::WriteInPlace(target, journalFolder, fill, err, keptCopy)) {
            return true;
        }
        fail(err);
        if (!keptCopy.empty()) {
            error += " (" + keptCopy + ")";
        }
        return false;
    }
    Output out(temp->Fd());
    fill(out);
    out.Flush();
    if (out.err != 0) {
        return fail(out.err);
    }
    if (fsync(temp->Fd()) != 0 || !temp->Commit(target)) {
        return fail(errno);
    }
    // Makes the rename itself durable; the new content is already safe, so a failure here is not one.
    safefile::SyncFolder(FolderOf(target));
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
