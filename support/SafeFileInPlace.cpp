// Writing over a file in place, for when replacing it by a new file would lose something.
#include "SafeFileParts.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace zem::safefile {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

bool FolderRefused(int err) { return err == EACCES || err == EPERM || err == EROFS; }

}  // namespace

bool WriteInPlace(const std::string& target, const std::string& spareFolder, const Fill& fill, int& err,
                  std::string& keptCopy) {
    const std::string base = target.substr(target.rfind('/') + 1);  // npos + 1 == 0
    const Descriptor source(open(target.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.Get() < 0) {
        err = errno;
        return false;
    }
    auto copy = std::make_unique<TempFile>(FolderOf(target), base, false);
    if (!copy->Opened() && FolderRefused(errno) && !spareFolder.empty()) {
        copy = std::make_unique<TempFile>(spareFolder, base, false);
    }
    off_t oldSize = -1;
    if (!copy->Opened() || (oldSize = CopyContent(source.Get(), copy->Fd())) < 0 || fsync(copy->Fd()) != 0) {
        err = errno;
        return false;
    }
    const Descriptor file(open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        err = errno;
        return false;
    }
    auto undo = [&] {
        if (CopyContent(copy->Fd(), file.Get()) != oldSize || ftruncate(file.Get(), oldSize) != 0 ||
            fsync(file.Get()) != 0) {
            copy->Keep();  // the old content is still there
            keptCopy = copy->Name();
        }
    };
    Output out(file.Get());
    try {
        fill(out);
        out.Flush();
    } catch (...) {
        undo();
        throw;
    }
    err = out.err;
    if (err == 0) {
        const off_t length = lseek(file.Get(), 0, SEEK_CUR);
        if (length < 0 || ftruncate(file.Get(), length) != 0 || fsync(file.Get()) != 0) {
            err = errno;
        }
    }
    if (err != 0) {
        undo();
        return false;
    }
    return true;
}

}  // namespace zem::safefile
