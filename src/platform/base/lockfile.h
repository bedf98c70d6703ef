#pragma once
// An exclusive lock held by the existence of a file, for folders whose file
// system grants no byte-range locks (a share mounted without them answers
// every fcntl lock with ENOLCK). The file is created exclusively and holds
// its holder's host and process id; it is removed on release. A lock file
// whose holder is gone (same host, no such process) or that is older than
// `stale_after` (its holder died elsewhere; no holder keeps it that long) is
// taken over.

#include <cstdint>
#include <string>

namespace mtw {

class LockFile {
  public:
    LockFile() = default;
    ~LockFile() { Release(); }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock `path`, waiting up to `wait_ms` while another holder has
    // it. 0, or the errno value of the failure: EAGAIN when the wait ran out
    // on a live holder, the error of removing it (EPERM, EACCES) when the
    // wait ran out on a stale lock file this user may not remove. A lock
    // file made in a group-writable folder is the folder group's (see
    // File::ShareWithFolderGroup). The create passes the fault seam (kOpen
    // on `path`).
    int Acquire(const std::string& path, uint64_t wait_ms = 75'000,
                uint64_t stale_after_ms = 60'000);
    // Removes the lock file, when held.
    void Release();
    bool Held() const { return !path_.empty(); }

  private:
    std::string path_;
};

// Whether the file system of folder `dir` grants byte-range locks: 0 when a
// probe file made there could be locked, ENOLCK when it could not, or the
// error of making the probe (EACCES and the like).
int ProbeByteRangeLocks(const std::string& dir);

// "HOST PID", the contents of this process's lock files.
std::string LockOwnerText();

}  // namespace mtw
