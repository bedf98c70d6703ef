#include "platform/base/lockfile.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/base/file.h"

namespace mtw {
namespace {

std::string Host() {
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0 || buf[0] == '\0') return "host";
    return buf;
}

// The wait is real time even where tests replace the program's clock.
class Stopwatch {
  public:
    uint64_t Ms() const {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - start_)
                                         .count());
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The pause between two tries: short at first (a reservation takes a few
// milliseconds), then longer, so that a long wait costs next to nothing.
void Pause(uint64_t waited_ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(waited_ms < 500 ? 10 : 50));
}

// Tells `on_wait` once, when the wait has lasted long enough.
class Notice {
  public:
    explicit Notice(const LockWait& w) : w_(w) {}
    void Check(uint64_t waited_ms, const std::string& holder) {
        if (told_ || waited_ms < w_.notice_after_ms || !w_.on_wait) return;
        told_ = true;
        w_.on_wait(holder);
    }

  private:
    const LockWait& w_;
    bool told_ = false;
};

std::optional<std::string> ReadLockFile(const std::string& path) {
    File f;
    if (f.Open(path, OpenMode::kRead) != 0) return std::nullopt;
    char buf[512];
    std::size_t got = 0;
    if (f.Read(buf, sizeof buf, &got) != 0) return std::nullopt;
    return std::string(buf, got);
}

// True when `text`, a lock file's, names a process of this host that is gone.
bool HolderGone(const std::string& text) {
    std::istringstream in(text);
    std::string host;
    long pid = 0;
    if (!(in >> host >> pid) || host != Host() || pid <= 0) return false;
    return pid != static_cast<long>(getpid()) && kill(static_cast<pid_t>(pid), 0) != 0 &&
           errno == ESRCH;
}

// Watches the lock file a wait is behind: it is stale when its holder is
// gone, or when it has stayed the same (contents and time of change) for
// the stale age of this waiter's own clock. The clocks of the server and of
// the workstations need not agree, so the file's time is compared only
// with itself; one left over from long ago (ten stale ages by this clock)
// goes at once.
class StaleWatch {
  public:
    explicit StaleWatch(uint64_t stale_after_ms) : stale_after_ms_(stale_after_ms) {}

    // The holder's text when the lock file at `path` is stale, else nullopt.
    // With no stale age (a probe that never waits) no lock file is ever
    // stale: only a waiter that has watched one unchanged takes it over.
    std::optional<std::string> Check(const std::string& path, std::string* holder) {
        if (stale_after_ms_ == 0) {
            if (const std::optional<std::string> text = ReadLockFile(path)) *holder = Trimmed(*text);
            return std::nullopt;
        }
        struct stat st {};
        if (stat(path.c_str(), &st) != 0) return std::nullopt;  // gone: just try again
        const std::optional<std::string> text = ReadLockFile(path);
        if (!text) return std::nullopt;
        *holder = Trimmed(*text);
        const auto mtime = std::chrono::system_clock::from_time_t(st.st_mtime);
        const auto age = std::chrono::system_clock::now() - mtime;
        if (HolderGone(*text) || age > std::chrono::milliseconds(10 * stale_after_ms_)) return text;
        if (*text != seen_ || st.st_mtime != seen_mtime_) {
            seen_ = *text;
            seen_mtime_ = st.st_mtime;
            since_ = Stopwatch();
            return std::nullopt;
        }
        if (since_.Ms() >= stale_after_ms_) return text;
        return std::nullopt;
    }

  private:
    static std::string Trimmed(const std::string& text) {
        std::string t = text;
        while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
        return t;
    }
    uint64_t stale_after_ms_;
    std::string seen_;
    time_t seen_mtime_ = 0;
    Stopwatch since_;
};

// Removes a file that this program has just closed (or read). A FUSE client
// closes it on the server a moment after close returns, and an SMB server
// refuses to remove a file still open (EBUSY) until then: the removal is
// tried again for a bounded time (about 2 s).
int RemoveJustClosed(const std::string& path) {
    int err = RemoveFile(path);
    for (int i = 0; err == EBUSY && i < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(i < 20 ? 5 : 20));
        err = RemoveFile(path);
    }
    return err;
}

// How often a create may fail as a lost race (below) before its error is
// taken for what it says.
constexpr int kLostRaces = 50;

// Whether a failed exclusive create `err` of `path` was a race lost to
// another holder rather than a refusal. An sftp server has no answer for "it
// exists": sshfs reports it as EPERM; a FUSE client whose entry for the name
// went while the kernel looked gives ESTALE or ENOENT; smbnetfs answers EIO
// while the server still finishes the last holder's removal. Where the name
// exists now, another holder has it; where it does not, the create is tried
// again, a bounded number of times, before the error counts.
bool LostRace(int err, const std::string& path, int* lost) {
    if (err != EPERM && err != ESTALE && err != ENOENT && err != EIO) return false;
    if (FileExists(path)) return true;
    return ++*lost <= kLostRaces;
}

FolderLocksHook& LocksHook() {
    static FolderLocksHook hook;
    return hook;
}

// File systems whose locks and sizes are this kernel's own.
bool LocalDisk(long type) {
    switch (static_cast<unsigned long>(type) & 0xFFFFFFFFUL) {
        case 0xEF53:      // ext2, ext3, ext4
        case 0x58465342:  // xfs
        case 0x9123683E:  // btrfs
        case 0x01021994:  // tmpfs
        case 0x858458F6:  // ramfs
        case 0x794C7630:  // overlayfs (of local layers)
        case 0xF2F52010:  // f2fs
        case 0x2FC12FC1:  // zfs
        case 0xCA451A4E:  // bcachefs
        case 0x3153464A:  // jfs
        case 0x52654973:  // reiserfs
        case 0x4D44:      // vfat, msdos
        case 0x2011BAB0:  // exfat
        case 0x5346544E:  // ntfs
        case 0x7366746E:  // ntfs3
        case 0x482B:      // hfs+
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string LockOwnerText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const long usec = static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
        1'000'000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char when[64];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d.%06ld", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, usec);
    return Host() + " " + std::to_string(getpid()) + " " + when + "\n";
}

int TryWithin(const std::function<int()>& attempt, const LockWait& w) {
    const Stopwatch waited;
    Notice notice(w);
    for (;;) {
        const int err = attempt();
        if (err != EAGAIN) return err;
        const uint64_t ms = waited.Ms();
        if (ms >= w.wait_ms) return EAGAIN;
        notice.Check(ms, "");
        Pause(ms);
    }
}

int LockWithin(File& f, const LockWait& w) {
    return TryWithin([&f] { return f.TryLock(); }, w);
}

int WriterLock::Take(File& f, const std::string& lock_path, const LockWait& w) {
    Release();
    int err = ENOLCK;
    if (LocksOfFolder(DirName(f.path())) == FolderLocks::kLocalDisk) err = LockWithin(f, w);
    // A share's own byte-range locks may keep out only the programs of this
    // workstation: there the lock is decided by the server's exclusive create.
    if (err == ENOLCK) err = file_.Acquire(lock_path, w);
    return err;
}

int LockFile::Acquire(const std::string& path, const LockWait& w) {
    Release();
    const Stopwatch waited;
    Notice notice(w);
    StaleWatch stale(w.stale_after_ms);
    // Why the last round did not get the lock: a live holder, or a stale
    // lock file this user may not remove (another user's, in a folder with
    // the sticky bit). Every round ends in the same bounded wait, so neither
    // spins.
    int cause = EAGAIN;
    int lost_races = 0;
    for (;;) {
        File f;
        int err = f.Open(path, OpenMode::kCreateNew);
        if (err == 0) {
            // Another member of the class must be able to read it (to see
            // that its holder is gone) where the folder is the group's.
            f.ShareWithFolderGroup(DirName(path));
            const std::string owner = LockOwnerText();
            err = f.Write(owner.data(), owner.size());
            if (err == 0) err = f.Close();
            if (err != 0) {
                f.Close();
                RemoveJustClosed(path);
                return err;
            }
            path_ = path;
            text_ = owner;
            return 0;
        }
        if (err != EEXIST && !LostRace(err, path, &lost_races)) return err;
        cause = EAGAIN;
        std::string holder;
        if (const std::optional<std::string> dead = stale.Check(path, &holder)) {
            // Removed only when it is still the one found stale: a waiter
            // that took it over a moment ago has made a new one.
            if (ReadLockFile(path) == dead) {
                const int removed = RemoveJustClosed(path);
                if (removed == 0 && w.on_stale) w.on_stale(holder);
                if (removed == 0 || removed == ENOENT) continue;
                cause = removed;
            }
        }
        const uint64_t ms = waited.Ms();
        if (ms >= w.wait_ms) return cause;
        notice.Check(ms, holder);
        Pause(ms);
    }
}

bool LockFile::StillHeld() const {
    return !path_.empty() && ReadLockFile(path_) == text_;
}

void LockFile::Release() {
    if (path_.empty()) return;
    if (StillHeld()) RemoveJustClosed(path_);
    path_.clear();
    text_.clear();
}

int ProbeByteRangeLocks(const std::string& dir) {
    const std::string probe = JoinPath(dir, ".lock-probe-" + std::to_string(getpid()));
    File f;
    int err = f.Open(probe, OpenMode::kCreateNew);
    if (err == EEXIST) {  // left by a killed process of the same number
        RemoveFile(probe);
        err = f.Open(probe, OpenMode::kCreateNew);
    }
    if (err != 0) return err;
    err = f.TryLock();
    // Closed before it is removed: a Samba share refuses to remove a file
    // that is still open.
    f.Close();
    RemoveJustClosed(probe);
    return err;
}

FolderLocks LocksOfFolder(const std::string& dir) {
    if (LocksHook()) {
        if (const std::optional<FolderLocks> kind = LocksHook()(dir)) return *kind;
    }
    struct statfs fs {};
    if (statfs(dir.empty() ? "." : dir.c_str(), &fs) != 0) return FolderLocks::kShared;
    return LocalDisk(static_cast<long>(fs.f_type)) ? FolderLocks::kLocalDisk : FolderLocks::kShared;
}

FolderLocksHook SetFolderLocksForTest(FolderLocksHook hook) {
    return std::exchange(LocksHook(), std::move(hook));
}

}  // namespace mtw
