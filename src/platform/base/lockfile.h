#pragma once
// Locks of a folder shared by many programs, each wait bounded.
//
// Two kinds. The byte-range lock of a file (File::TryLock) is the kernel's:
// on a local disk every process sees it. On a network client (FUSE, NFS,
// SMB) it may be the client's own, so that a program on another workstation
// never sees it: there the lock is a lock file, created exclusively (the
// server decides which of two creates wins). A lock file names its holder
// (host, process, time); it is removed only by its holder. A holder that
// died (no such process on this host, or a lock file that nobody has
// touched for the stale age) is taken over, and the holder that was taken
// over finds it out (StillHeld) before it writes.
//
// No wait is ever longer than the caller's bound: a stopped process holding
// a lock freezes nobody. How long, and what the waiter is told, is the
// caller's (platform/base/lock_policy.h names the numbers of every shared
// folder).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/scoped_seam.h"

namespace mtw {

class File;

// How a lock is waited for.
struct LockWait {
    // The longest wait for a holder, in milliseconds.
    uint64_t wait_ms = 0;
    // A lock file that stays unchanged this long while it is waited for is
    // its dead holder's and is taken over. 0: never taken over (a probe).
    uint64_t stale_after_ms = 0;
    // After this long a wait is told once to `on_wait`.
    uint64_t notice_after_ms = 0;
    // The wait has lasted notice_after_ms; `holder` is the lock file's
    // "HOST PID TIME" ("" for a byte-range lock, whose holder is not known).
    std::function<void(const std::string& holder)> on_wait;
    // A stale lock file of `holder` was removed, to be taken over.
    std::function<void(const std::string& holder)> on_stale;
};

// Runs `attempt` again while it answers EAGAIN (somebody else holds what it
// asks for) until `w.wait_ms` has passed, telling `w.on_wait` once after
// `w.notice_after_ms`: what the last attempt answered.
int TryWithin(const std::function<int()>& attempt, const LockWait& w);

// Takes the byte-range lock of `f`, trying again until `w.wait_ms` has
// passed: 0, EAGAIN when the wait ran out, or the errno value of the lock
// (ENOLCK where the file system grants none).
int LockWithin(File& f, const LockWait& w);

class LockFile {
  public:
    LockFile() = default;
    ~LockFile() { Release(); }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock `path`, waiting as `w` says while another holder has
    // it. 0, or the errno value of the failure: EAGAIN when the wait ran out
    // on a live holder, the error of removing it (EPERM, EACCES) when the
    // wait ran out on a stale lock file this user may not remove. A lock
    // file made in a group-writable folder is the folder group's (see
    // File::ShareWithFolderGroup). The create passes the fault seam (kOpen
    // on `path`).
    int Acquire(const std::string& path, const LockWait& w);
    // Whether the lock file is still the one this holder made: false when
    // another program took it over as stale (or removed it).
    bool StillHeld() const;
    // Removes the lock file, when held and still this holder's.
    void Release();
    bool Held() const { return !path_.empty(); }
    // The contents this holder wrote: "HOST PID TIME\n".
    const std::string& text() const { return text_; }

  private:
    std::string path_;
    std::string text_;
};

// The lock a writer of a file in a shared folder holds for a moment (the
// place of a record at the end of the results file, a line of the run log):
// the file's byte-range lock on a local disk; on a share, or where the file
// system grants no byte-range locks, the lock file `lock_path`, which the
// server decides.
class WriterLock {
  public:
    // Locks `f`, open for writing, waiting as `w` says. 0, or the errno
    // value: EAGAIN when the wait ran out.
    int Take(File& f, const std::string& lock_path, const LockWait& w);
    // Before the write: whether the lock is still this writer's (a lock file
    // taken over by another workstation is not).
    bool StillOurs() const { return !file_.Held() || file_.StillHeld(); }
    // Lets go (a byte-range lock goes with the file's close).
    void Release() { file_.Release(); }
    bool UsesLockFile() const { return file_.Held(); }

  private:
    LockFile file_;
};

// Whether the file system of folder `dir` grants byte-range locks: 0 when a
// probe file made there could be locked, ENOLCK when it could not, EAGAIN
// when the probe was locked by another (never waited for), or the error of
// making the probe (EACCES and the like). The probe is removed.
int ProbeByteRangeLocks(const std::string& dir);

// Where the locks of a folder are decided.
enum class FolderLocks {
    kLocalDisk,  // the kernel of this machine: byte-range locks hold for everyone
    kShared,     // a network or FUSE client, or a file system not known: lock files
};

// The kind of folder `dir` is on, told by statfs; one not known is kShared.
FolderLocks LocksOfFolder(const std::string& dir);

// Tests make a local folder count as a share (or the other way): the hook
// gives the kind, or nullopt for the real answer.
using FolderLocksHook = std::function<std::optional<FolderLocks>(const std::string& dir)>;
FolderLocksHook SetFolderLocksForTest(FolderLocksHook hook);
using ScopedFolderLocks = ScopedSeam<&SetFolderLocksForTest>;

// "HOST PID TIME", the contents of a lock file this process makes now.
std::string LockOwnerText();

}  // namespace mtw
