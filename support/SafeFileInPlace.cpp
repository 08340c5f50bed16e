// Writing over a file in place, for when replacing it by a new file would lose something.
#include "SafeFileParts.h"
#include "ZemSaveJournal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace zem::safefile {
namespace {

// A journal names the file by a path that still holds when the current folder changes.
std::string Absolute(const std::string& path) {
    if (path.starts_with('/')) {
        return path;
    }
    char* here = getcwd(nullptr, 0);
    const std::string absolute = here != nullptr ? std::string(here) + "/" + path : path;
    free(here);
    return absolute;
}

}  // namespace

bool WriteInPlace(const std::string& path, const std::string& journalFolder, const Fill& fill, int& err,
                  std::string& keptCopy) {
    const std::string target = Absolute(path);
    const std::string base = target.substr(target.rfind('/') + 1);
    const Descriptor source(open(target.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.Get() < 0) {
        err = errno;
        return false;
    }
    auto copy = std::make_unique<TempFile>(FolderOf(target), base);
    if (!copy->Opened() && FolderRefused(errno)) {
        const int refused = errno;
        copy = std::make_unique<TempFile>(journalFolder, base);
        if (!copy->Opened()) {
            errno = refused;  // the file's own folder is what the user knows
        }
    }
    if (!copy->Opened()) {
        err = errno;
        return false;
    }
    // The copy gets its name, one the user sees, only when it is whole and on disk. Nothing is
    // written in place before the copy and the journal naming it are on disk too.
    const off_t oldSize = CopyContent(source.Get(), copy->Fd());
    if (oldSize < 0 || fsync(copy->Fd()) != 0) {
        err = errno;
        return false;
    }
    std::string copyName;
    bool keepCopy = false;
    struct RemoveCopy {
        const std::string& name;
        const bool& keep;
        ~RemoveCopy() {
            if (!keep && !name.empty()) unlink(name.c_str());
        }
    };
    const RemoveCopy removeCopy{copyName, keepCopy};
    SaveJournal journal;
    if (!copy->NameNumbered(CopyTag, copyName) || !SyncFolder(FolderOf(copyName))) {
        err = errno;
        return false;
    }
    AtStep("copied");
    if (!journal.Begin(journalFolder, target, copyName, oldSize)) {
        err = errno;
        return false;
    }
    AtStep("journal");
    const Descriptor file(open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        err = errno;
        journal.End();
        return false;
    }
    auto undo = [&] {
        if (CopyContent(copy->Fd(), file.Get()) == oldSize && ftruncate(file.Get(), oldSize) == 0 &&
            fsync(file.Get()) == 0) {
            journal.End();
        } else {
            keepCopy = true;  // the old content is still there, and the journal offers it back
            keptCopy = copyName;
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
    AtStep("written");
    journal.End();
    AtStep("ended");
    return true;
}

}  // namespace zem::safefile
