/*
 * Records a save in progress as a small locked file and, after a crash, finds that record and
 * undoes the save. SaveJournal writes the record before the target is touched and holds its lock
 * until the save ends. The lock tells a live writer from a dead one: InterruptedSaves lists only
 * journals it can lock, and RestoreInterruptedSave and ForgetInterruptedSave take the lock again
 * before they act on one. The record names the target, its safety copy and the old size, against
 * which the copy is checked.
 */
#include "ZemSaveJournal.h"

#include "SafeFileParts.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zem {

using safefile::Descriptor;
using safefile::FolderOf;
using safefile::FolderRefused;
using safefile::SyncFolder;
using safefile::SystemError;

namespace {

constexpr std::string_view Magic = "zem-save-journal-1";
constexpr std::string_view JournalPrefix = "save-";
constexpr std::string_view JournalSuffix = ".journal";
constexpr std::string_view TornTag = ".zem-keskeytynyt-";
constexpr int Fields = 6;  // the magic, target, copy, device, inode, old size; each ends in NUL

bool ReadAll(int fd, std::string& bytes) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

// NUL can divide the fields because no path holds one. Each field must end in it, so a journal cut
// short is refused. On false `save` may be partly filled and must not be used.
bool Parse(const std::string& bytes, TInterruptedSave& save) {
    std::vector<std::string> fields;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find('\0', at);
        if (end == std::string::npos) return false;
        fields.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    if (fields.size() != Fields || fields[0] != Magic || fields[1].empty() || fields[2].empty()) return false;
    try {
        save.target = fields[1];
        save.copy = fields[2];
        save.device = static_cast<dev_t>(std::stoull(fields[3]));
        save.inode = static_cast<ino_t>(std::stoull(fields[4]));
        save.oldSize = static_cast<off_t>(std::stoll(fields[5]));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Locks a journal found on disk for the one who acts on it: -1 when it is gone or its writer
// (or another instance) holds it.
int LockJournal(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    int err = 0;
    // LOCK_NB fails at once instead of waiting for a live writer. The journal may also be removed
    // between open and flock; the lock is then on a file without a name, which the link count of 0
    // shows.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &st) != 0) err = errno;
    else if (st.st_nlink == 0) err = ENOENT;  // ended just now
    if (err != 0) {
        close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

bool RemoveJournal(const std::string& path) {
    if (unlink(path.c_str()) != 0) return false;
    SyncFolder(FolderOf(path));  // a journal back after a crash would only ask again
    return true;
}

}  // namespace

SaveJournal::~SaveJournal() {
    if (lock_ >= 0) close(lock_);
}

bool SaveJournal::Begin(const std::string& folder, const std::string& target, const std::string& copy,
                        off_t oldSize) {
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) return false;
    std::string content;
    for (const std::string& field : {std::string(Magic), target, copy, std::to_string(st.st_dev),
                                     std::to_string(st.st_ino), std::to_string(oldSize)}) {
        content += field;
        content += '\0';
    }
    safefile::TempFile temp(folder, "save");
    // Locked before it has a name, so that no one ever sees it unlocked while its save lasts; the
    // duplicate keeps the lock once the temporary file's own descriptor is closed.
    if (!temp.Opened() || flock(temp.Fd(), LOCK_EX) != 0 || (lock_ = fcntl(temp.Fd(), F_DUPFD_CLOEXEC, 0)) < 0)
        return false;
    safefile::Output out(temp.Fd());
    out.Put(content);
    out.Flush();
    if (out.err != 0) {
        errno = out.err;
        return false;
    }
    const std::string path = folder + "/" + std::string(JournalPrefix) + std::to_string(getpid()) + "-" +
                             safefile::RandomSuffix() + std::string(JournalSuffix);
    // The content reaches the disk before the file gets its final name, and the name before Begin
    // returns, so after a crash a journal found under that name is complete.
    if (fsync(temp.Fd()) != 0 || !temp.Commit(path) || !SyncFolder(folder)) return false;
    folder_ = folder;
    path_ = path;
    return true;
}

void SaveJournal::End() {
    // Removed while still locked: if the lock went first, another instance could take the finished
    // save for an interrupted one. A second call finds no path and no lock and does nothing.
    if (!path_.empty()) RemoveJournal(path_);
    path_.clear();
    if (lock_ >= 0) close(lock_);
    lock_ = -1;
}

std::vector<TInterruptedSave> InterruptedSaves(const std::string& folder) {
    std::vector<TInterruptedSave> saves;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return saves;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(JournalPrefix) || !name.ends_with(JournalSuffix)) continue;
        TInterruptedSave save;
        save.journal = folder + "/" + std::string(name);
        const Descriptor journal(LockJournal(save.journal));
        std::string bytes;
        if (journal.Get() < 0 || !ReadAll(journal.Get(), bytes) || !Parse(bytes, save)) continue;
        struct stat st {};
        // Only the size is compared: with an old size of 5000, a copy of 4096 bytes is not whole.
        // The save is listed either way.
        save.copyWhole = stat(save.copy.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == save.oldSize;
        saves.push_back(std::move(save));
    }
    closedir(dir);
    // readdir promises no order. Paths compare as text, so "save-1000-" comes before "save-999-".
    std::sort(saves.begin(), saves.end(),
              [](const TInterruptedSave& a, const TInterruptedSave& b) { return a.journal < b.journal; });
    return saves;
}

bool IsSaveOf(const TInterruptedSave& save, const std::string& path) {
    struct stat st {};
    // The equal path is tested first, so it matches even when the file is gone; other names match
    // by device and inode.
    return path == save.target ||
           (stat(path.c_str(), &st) == 0 && st.st_dev == save.device && st.st_ino == save.inode);
}

std::string TornFileName(const TInterruptedSave& save, const std::string& spareFolder) {
    const std::string folder = FolderOf(save.target), base = save.target.substr(save.target.rfind('/') + 1);
    // Only foretells the name and creates nothing, so a restore may get another number if this one
    // is taken meanwhile.
    return safefile::FreeNumberedName(access(folder.c_str(), W_OK) == 0 ? folder : spareFolder, base, TornTag);
}

bool RestoreInterruptedSave(const TInterruptedSave& save, const std::string& spareFolder, std::string& kept,
                            std::string& error) {
    kept.clear();
    auto fail = [&](const std::string& path) {
        error = SystemError(path, errno);
        return false;
    };
    const Descriptor journal(LockJournal(save.journal));
    if (journal.Get() < 0) return fail(save.journal);
    const Descriptor copy(open(save.copy.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (copy.Get() < 0 || fstat(copy.Get(), &st) != 0) return fail(save.copy);
    // Checked again here, as the copy may have changed since it was listed, and before anything is
    // written.
    if (st.st_size != save.oldSize) {
        errno = EIO;  // cut short since: it is not the old content any more
        return fail(save.copy);
    }
    // Opened without O_TRUNC, since the present content is still to be copied, and without
    // O_CREAT, so a missing target is an error.
    const Descriptor file(open(save.target.c_str(), O_RDWR | O_CLOEXEC));
    if (file.Get() < 0) return fail(save.target);
    // The file as it is now is kept first: it may hold more of the new text than anything else.
    const std::string folder = FolderOf(save.target), base = save.target.substr(save.target.rfind('/') + 1);
    int tornFd = safefile::CreateNumbered(folder, base, TornTag, kept);
    // The spare folder is tried only when the folder itself refused the file; other errors are
    // reported.
    if (tornFd < 0 && FolderRefused(errno)) tornFd = safefile::CreateNumbered(spareFolder, base, TornTag, kept);
    const Descriptor torn(tornFd);
    if (torn.Get() < 0) {
        const std::string name = kept;
        kept.clear();
        return fail(name);
    }
    // The kept file and its name must be on disk before the target is overwritten, or a crash
    // could lose the newer text.
    if (safefile::CopyContent(file.Get(), torn.Get()) < 0 || fsync(torn.Get()) != 0 || !SyncFolder(FolderOf(kept)))
        return fail(kept);
    // The cut removes a longer torn tail: with 300 old bytes over 500, bytes 300 to 499 would
    // otherwise remain.
    if (safefile::CopyContent(copy.Get(), file.Get()) != save.oldSize || ftruncate(file.Get(), save.oldSize) != 0 ||
        fsync(file.Get()) != 0)
        return fail(save.target);
    // The journal goes before the copy, so a crash between the two leaves a spare copy, not a
    // journal naming a lost one. The content is already restored, so a failed removal does not
    // change the result.
    RemoveJournal(save.journal);
    unlink(save.copy.c_str());
    return true;
}

bool ForgetInterruptedSave(const TInterruptedSave& save, std::string& error) {
    // The lock keeps a running save's journal from being removed.
    const Descriptor journal(LockJournal(save.journal));
    if (journal.Get() < 0 || !RemoveJournal(save.journal)) {
        error = SystemError(save.journal, errno);
        return false;
    }
    return true;
}

}  // namespace zem
