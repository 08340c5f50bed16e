#pragma once
// The pieces the safe writers share: checked buffered output, temporary files and error texts.
// Internal to SafeFile.cpp and SafeFileInPlace.cpp.
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace zem::safefile {

std::string SystemError(std::string_view path, int err);
std::string FolderOf(const std::string& path);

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

// A temporary file in `folder`, removed on every path except Keep() or a completed Commit().
// Unnamed (O_TMPFILE) when the file system allows and `unnamed` is asked, so a crash leaves
// nothing behind; otherwise a hidden ".<base>.XXXXXX" made with mode 0600.
class TempFile {
public:
    TempFile(const std::string& folder, const std::string& base, bool unnamed);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool Opened() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    const std::string& Name() const { return name_; }  // "" while unnamed
    bool Close();
    void Keep() { kept_ = true; }
    // Closes the file and gives it the name `target`, replacing what is there; errno on failure.
    bool Commit(const std::string& target);

private:
    bool LinkUnder(const std::string& folder, const std::string& base);  // names an unnamed file
    std::string name_;
    int fd_ = -1;
    bool kept_ = false;
};

// Copies everything from `from` (read from its start) to `to` (written from its start): the
// number of bytes, or -1 with errno.
off_t CopyContent(int from, int to);

// Writes `fill`'s content over the existing regular file `target` in place, keeping its inode
// (and so its links, owner, group, mode and extended attributes), after a safety copy of the old
// content in the target's folder or, when that folder is not writable, in `spareFolder`. A failed
// write is undone from the copy. The copy is removed, unless undoing failed too: `keptCopy` then
// names it. On failure `err` is the first error.
bool WriteInPlace(const std::string& target, const std::string& spareFolder, const Fill& fill, int& err,
                  std::string& keptCopy);

}  // namespace zem::safefile
