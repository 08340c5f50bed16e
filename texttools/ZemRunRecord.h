#pragma once
// The record of a running editor, kept beside the backup file, that tells at the next start
// whether the last run ended without closing: its backup may then hold text never saved.
#include <string>

namespace zem {

// "~ZemEdit.run" in the backup file's folder.
std::string RunRecordPath(const std::string& backupPath);
// True when the record names an editor that is no longer running (it ended without closing)
// and the backup file was written after that run started.
bool BackupLeftByUncleanEnd(const std::string& recordPath, const std::string& backupPath);
// Records this process and the time it started; false when the record could not be written.
bool RecordRunStart(const std::string& recordPath);
// A clean end: removes the record, when it is this process's own.
void RecordCleanExit(const std::string& recordPath);

}  // namespace zem
