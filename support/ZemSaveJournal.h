#pragma once
// The journal of a save written in place. While a file is overwritten where it lies (it has
// other names, or an owner or attributes a new file could not keep), a small file in the user's
// state folder names it and the durable safety copy of its old content. A journal whose writer
// ended before its save did is found at the next start, and the old content can be put back.
#include <string>
#include <sys/types.h>
#include <vector>

namespace zem {

// The journal a writer holds while it writes a file in place. It stays locked while the writer
// lives, so no other instance takes a save in progress for an interrupted one.
class SaveJournal {
public:
    SaveJournal() = default;
    ~SaveJournal();  // lets go of the journal without removing it
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;

    // Writes the journal of `target` and its safety copy `copy` (holding `oldSize` bytes) into
    // `folder` durably: a temporary file, fsync, rename, folder fsync. False with errno.
    bool Begin(const std::string& folder, const std::string& target, const std::string& copy, off_t oldSize);
    // Removes the journal, durably: the file's new (or restored) content is on disk.
    void End();

private:
    std::string folder_, path_;
    int lock_ = -1;
};

// A save that did not end: the file, and the copy of the content it had before.
struct TInterruptedSave {
    std::string journal;  // the journal's own path
    std::string target;   // the file that was being written in place
    std::string copy;     // the safety copy of its old content
    dev_t device = 0;     // the file's identity, so that any of its names is recognised
    ino_t inode = 0;
    off_t oldSize = 0;
    bool copyWhole = false;  // the copy is there with all of the old content
};

// The journals in `folder` whose writers ended before their saves did, oldest name first.
std::vector<TInterruptedSave> InterruptedSaves(const std::string& folder);
// `path` (any of its names) is the file of that save.
bool IsSaveOf(const TInterruptedSave& save, const std::string& path);
// Where RestoreInterruptedSave would now keep the file as it is: "<file>.zem-keskeytynyt-<n>"
// beside it, or in `spareFolder` when the file's folder is not writable.
std::string TornFileName(const TInterruptedSave& save, const std::string& spareFolder);
// Puts the old content back into the file in place (every name of it sees it), after keeping
// the file as it is under a visible name (`kept`, as TornFileName says); then removes the
// journal and the copy. False with the system's error text in `error`; the journal then stays.
bool RestoreInterruptedSave(const TInterruptedSave& save, const std::string& spareFolder, std::string& kept,
                            std::string& error);
// Removes the journal only: the file stays as it is and the copy of the old content stays.
bool ForgetInterruptedSave(const TInterruptedSave& save, std::string& error);

}  // namespace zem
