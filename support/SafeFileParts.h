#pragma once
// The pieces the safe writers share: checked buffered output, temporary files and error texts.
// Internal to the safe writers (SafeFile.cpp, SafeFileInPlace.cpp) and the save journal.
#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace zem::safefile {

std::string SystemError(std::string_view path, int err);
std::string FolderOf(const std::string& path);
std::string RandomSuffix();
// Syncs a folder, so that names made or removed in it last; false with errno.
bool SyncFolder(const std::string& folder);

// Called, when set, before each step of a write that changes a file on disk: "write" before
// every write call, and in a write in place "copied" (the safety copy is durable), "journal"
// (so is its journal), "written" (so is the new content) and "ended" (the journal is gone).
// Tests stop a writer there.
using StepHook = void (*)(std::string_view step);
extern StepHook Step;
inline void AtStep(std::string_view step) {
    if (Step != nullptr) Step(step);
}

// Makes a new file "<folder>/<base><tag><n>" (mode 0600) with the smallest free n from 1: the
// descriptor (read and write) and its `name`, or -1 with errno.
int CreateNumbered(const std::string& folder, const std::string& base, std::string_view tag, std::string& name);
// The name CreateNumbered (or TempFile::NameNumbered) would now make.
std::string FreeNumberedName(const std::string& folder, const std::string& base, std::string_view tag);

// An open file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// A folder that refuses a new file: one beside the file written in place goes elsewhere.
inline bool FolderRefused(int err) { return err == EACCES || err == EPERM || err == EROFS; }

// Buffered output that checks every write; err holds the first failure.
class Output {
public:
    explicit Output(int fd);
    void Put(std::string_view data);
    void Flush();
    int err = 0;

private:
    void WriteAll(std::string_view data);
    int fd_;
    std::string buffer_;
};

using Fill = std::function<void(Output&)>;

// A temporary file in `folder`, removed on every path except a completed Commit(). Unnamed
// (O_TMPFILE) when the file system allows, so a crash leaves nothing behind; otherwise a hidden
// ".<base>.XXXXXX" made with mode 0600.
class TempFile {
public:
    TempFile(const std::string& folder, const std::string& base);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool Opened() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    const std::string& Name() const { return name_; }  // "" while unnamed
    bool Close();
    // Closes the file and gives it the name `target`, replacing what is there; errno on failure.
    bool Commit(const std::string& target);
    // Gives the file, left open, the lasting name "<folder>/<base><tag><n>" with the smallest
    // free n from 1, as `name`; errno on failure.
    bool NameNumbered(std::string_view tag, std::string& name);

private:
    bool LinkUnder(const std::string& folder, const std::string& base);  // names an unnamed file
    std::string folder_, base_;
    std::string name_;
    int fd_ = -1;
    bool kept_ = false;
};

// Copies everything from `from` (read from its start) to `to` (written from its start): the
// number of bytes, or -1 with errno.
off_t CopyContent(int from, int to);

// The safety copy of a file written in place: "<name>.zem-tallennus-<n>", a name the user sees.
inline constexpr std::string_view CopyTag = ".zem-tallennus-";

// Writes `fill`'s content over the existing regular file `target` in place, keeping its inode
// (and so its links, owner, group, mode and extended attributes). First a safety copy of the old
// content is made durable beside the file or, when its folder is not writable, in
// `journalFolder`, and a journal naming both is made durable in `journalFolder`: a crash from
// then on is offered back at the next start. A failed write is undone from the copy. The journal
// and the copy are removed once the new (or undone) content is durable; when undoing fails too,
// both stay and `keptCopy` names the copy. On failure `err` is the first error.
bool WriteInPlace(const std::string& target, const std::string& journalFolder, const Fill& fill, int& err,
                  std::string& keptCopy);

}  // namespace zem::safefile
