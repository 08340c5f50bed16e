#pragma once
// The records of running editors. Each editor process (an instance) keeps its own record and its
// own backup file in the backup folder, and holds a lock on its record for its whole life; the
// system lets go of the lock however the process ends. A record nobody holds was left by an
// editor that ended without closing: its backup may hold text never saved.
#include <string>
#include <vector>

namespace zem {

// This process's instance: the local time it was first asked for and the process id,
// "20261215-195647-4711"; a forked child gets its own.
std::string InstanceId();
// "~ZemEdit-<id>.txt" and "~ZemEdit-<id>.run" in `folder`.
std::string InstanceBackupPath(const std::string& folder, const std::string& id);
std::string InstanceRecordPath(const std::string& folder, const std::string& id);

// Records this instance in `folder` and holds the record until RecordCleanExit or the end of the
// process; true at once when it is recorded there already. A record this process made in another
// folder is let go. False when it could not be made: this run is then not looked after.
bool RecordRunStart(const std::string& folder);
// A clean end: every document was saved or its changes given up, so this instance's record and
// its backup go.
void RecordCleanExit();

// A backup left by an instance that ended without closing, written after that instance started.
// Its record stays locked by this object, so an editor starting at the same time does not offer
// it too; let go unforgotten, it is offered again at a later start.
class TLeftBackup {
public:
    TLeftBackup(std::string backup, long long writtenNs, std::string record, int lock);
    TLeftBackup(TLeftBackup&& other) noexcept;
    TLeftBackup& operator=(TLeftBackup&& other) noexcept;
    ~TLeftBackup();

    std::string backup;
    long long writtenNs;  // the backup's time, nanoseconds since the epoch
    // It has been offered: its record goes, so it is never offered again. The backup stays.
    void Forget();

private:
    std::string record_;
    int lock_;
};

// The backups in `folder` left by instances that ended without closing, oldest first. Records of
// such instances with nothing to offer are removed.
std::vector<TLeftBackup> FindLeftBackups(const std::string& folder);

}  // namespace zem
