#pragma once
// Writing a file so that a failure never destroys the previous version: the new content goes to
// a temporary file in the same folder, which replaces the target only when it is complete on disk.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zem {

struct SafeWriteOptions {
    bool privateNewFile = false;         // a newly created file gets mode 0600 (the backup file)
    bool refuseLinksAndForeign = false;  // never write through a symbolic link, nor over a file
                                         // owned by another user, planted at the name (backup)
    std::string journalFolder = {};      // where a write in place keeps its journal (and the
                                         // safety copy when the file's folder is not writable);
                                         // "" means StateFolder()
};

// Writes `content` to `path`: a temporary file in the same folder (unnamed where the file system
// allows, so that a crash leaves nothing), every write checked, flushed and fsync'ed, then
// renamed over the target, which keeps its owner, group, permission bits and extended
// attributes. When the new file could not keep all of them, when the target has several hard
// links, or when its folder is not writable, the target is written in place instead, after a
// safety copy of its old content that is restored if the write fails; a journal names the two
// while the write lasts, so that a crash is offered back at the next start (ZemSaveJournal.h). A symbolic link is written
// through to its final target (unless refused); only regular files are replaced. On any failure
// the old file is intact, the temporary file is removed, `error` gets the system's error text
// (UTF-8, e.g. "Permission denied" with the path), and the result is false.
bool SafeWriteFile(std::string_view path, std::string_view content, std::string& error,
                   const SafeWriteOptions& options = {});
// The same for a list of lines, each followed by `lineEnd` (no whole-text copy for big files).
bool SafeWriteLines(std::string_view path, const std::vector<std::string>& lines,
                    std::string_view lineEnd, std::string& error,
                    const SafeWriteOptions& options = {});
// The same for content made while it is written: `produce` calls its argument with each piece in
// order, so a big text is never held whole. An exception from `produce` leaves the old file and
// removes the temporary file before it passes on.
using SafeWriteSink = std::function<void(std::string_view)>;
bool SafeWriteWith(std::string_view path, const std::function<void(const SafeWriteSink&)>& produce,
                   std::string& error, const SafeWriteOptions& options = {});

// Opens `path` for reading only when it is a regular file (following links), never blocking on a
// FIFO or a device: the descriptor (blocking again), or -1 with errno set. `notRegular` tells
// that the name exists but is something else (FIFO, device, socket, folder).
int OpenRegularFile(const std::string& path, bool& notRegular);
// The name exists (following links) and is neither a regular file nor a folder: a save must not
// replace it.
bool IsSpecialFile(std::string_view path);

}  // namespace zem
