#include "platform/base/replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "platform/base/lock_policy.h"
#include "platform/base/lockfile.h"
#include "platform/base/mazovia.h"

namespace mtw {
namespace {

// Temporaries older than this whose writer ran on another host (a shared
// folder) cannot be asked whether their writer lives; a day is beyond any save.
constexpr auto kForeignTemporaryAge = std::chrono::hours(24);

// Long names are cut in the temporary's name so that it stays within the
// limit of a file name.
constexpr std::size_t kNameInTemporary = 96;

std::string ThisHost() {
    static const std::string host = [] {
        char buf[256] = {};
        if (gethostname(buf, sizeof buf - 1) != 0 || buf[0] == '\0') return std::string("host");
        std::string h;
        for (const char* p = buf; *p && h.size() < 40; ++p) {
            const char c = *p;
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               (c >= '0' && c <= '9') || c == '-' || c == '_';
            h += plain ? c : '_';
        }
        return h;
    }();
    return host;
}

std::string TemporaryPrefix(const std::string& name) {
    return "." + name.substr(0, kNameInTemporary) + ".";
}

constexpr std::string_view kTemporarySuffix = ".tmp";

// ".NAME.HOST-PID-N.tmp"; N tells apart the temporaries of one process and,
// with the clock in it, those of a process whose number came round again.
std::string TemporaryName(const std::string& name) {
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const unsigned long long n =
        static_cast<unsigned long long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) *
            31 +
        counter.fetch_add(1);
    return TemporaryPrefix(name) + ThisHost() + "-" + std::to_string(getpid()) + "-" +
           std::to_string(n % 1000000000000ULL) + std::string(kTemporarySuffix);
}

// The writer's host and process id of a temporary of `name`, or false when
// `entry` is none.
bool ParseTemporary(const std::string& entry, const std::string& name, std::string* host,
                    long* pid) {
    const std::string prefix = TemporaryPrefix(name);
    if (entry.size() <= prefix.size() + kTemporarySuffix.size()) return false;
    if (entry.compare(0, prefix.size(), prefix) != 0) return false;
    if (entry.compare(entry.size() - kTemporarySuffix.size(), kTemporarySuffix.size(),
                      kTemporarySuffix) != 0)
        return false;
    const std::string mid =
        entry.substr(prefix.size(), entry.size() - prefix.size() - kTemporarySuffix.size());
    const std::size_t last = mid.rfind('-');
    if (last == std::string::npos || last == 0) return false;
    const std::size_t before = mid.rfind('-', last - 1);
    if (before == std::string::npos || before == 0) return false;
    const std::string pid_text = mid.substr(before + 1, last - before - 1);
    if (pid_text.empty() || pid_text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *host = mid.substr(0, before);
    *pid = std::strtol(pid_text.c_str(), nullptr, 10);
    return *pid > 0;
}

bool ProcessGone(long pid) {
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A file reached by its path: its folder, open, and its name there. Every
// step of a save works on these, so that a link or folder swapped in after
// the walk changes nothing that the save touches.
struct Entry {
    OpenFolder dir;
    std::string name;
    std::string path() const { return dir.PathOf(name); }
};

int Reach(const std::string& path, bool follow_last, Entry* e) {
    return ReachEntry(path, follow_last, &e->dir, &e->name);
}

// The entry changed between the walk and the look at it (a link swapped in):
// the save walks again.
constexpr int kChanged = EAGAIN;
constexpr int kRounds = 8;

int StatEntry(const Entry& e, struct stat* st) {
    return fstatat(e.dir.fd(), e.name.c_str(), st, AT_SYMLINK_NOFOLLOW) != 0 ? errno : 0;
}

bool SameId(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool SameId(const File& f, const struct stat& st) {
    return f.id() == FileId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// The lock file of a folder's saves on a share, beside the files it guards;
// a dot keeps it out of every listing of tests.
constexpr const char* kSaveLockName = ".MTWZAPIS.LCK";

// The name of folder `dir` for a message: its last part, also where it was
// reached as "." or "..".
std::string FolderName(const OpenFolder& dir) {
    char buf[PATH_MAX];
    if (realpath(dir.path().empty() ? "." : dir.path().c_str(), buf)) return BaseName(buf);
    return BaseName(dir.path());
}

// The folder held for the length of a save, so that two writers of one
// folder take turns: a flock on a local disk; on a share, whose flock may be
// the client's own, the lock file kSaveLockName, which the server decides.
// The wait is bounded by the one lock policy (lock_policy.h) and told to its
// listener; when it runs out the save is refused (kErrFolderBusy). A folder
// that cannot be locked at all (a file system without flock, a lock file
// that cannot be made) leaves the save unguarded, which still never damages
// a file: every writer has a temporary of its own. The lock belongs to the
// process: a save inside another of the same folder (a writer that saves a
// second file) goes on under the lock it already holds.
class FolderLock {
  public:
    explicit FolderLock(const OpenFolder& dir) {
        fd_ = dir.OpenForReading();
        if (fd_ < 0) return;
        struct stat st {};
        if (fstat(fd_, &st) != 0) return;
        key_ = {st.st_dev, st.st_ino};
        std::lock_guard<std::mutex> guard(Mutex());
        if (Held()[key_]++ > 0) return;
        const PolicyWaitScope wait(MZ("katalogu ") + FolderName(dir), kSaveLockName);
        int err = ENOLCK;
        if (LocksOfFolder(dir.path()) == FolderLocks::kLocalDisk) {
            err = TryWithin(
                [this] {
                    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return 0;
                    return errno == EWOULDBLOCK || errno == EINTR ? EAGAIN : errno;
                },
                wait.wait());
        }
        if (err == ENOLCK || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP)
            err = file_.Acquire(dir.PathOf(kSaveLockName), wait.wait());
        if (err == EAGAIN) busy_ = true;
    }
    ~FolderLock() {
        if (fd_ < 0) return;
        {
            std::lock_guard<std::mutex> guard(Mutex());
            auto it = Held().find(key_);
            if (it != Held().end() && --it->second == 0) Held().erase(it);
        }
        file_.Release();
        ::close(fd_);  // closing releases the flock when this one took it
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // kErrFolderBusy when the wait for another writer ran out, else 0.
    int error() const { return busy_ ? kErrFolderBusy : 0; }
    // Before the rename: kErrLockLost when the lock file was taken over as
    // stale meanwhile (this writer was stopped past the stale age), else 0.
    int StillOurs() const { return file_.Held() && !file_.StillHeld() ? kErrLockLost : 0; }

  private:
    using Key = std::pair<dev_t, ino_t>;
    static std::map<Key, int>& Held() {
        static std::map<Key, int> held;
        return held;
    }
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    int fd_ = -1;
    Key key_{};
    LockFile file_;
    bool busy_ = false;
};

// `path` made absolute, with its folder's links followed, so that two
// spellings of one place compare equal.
std::string Absolute(const std::string& path) {
    const std::string dir = DirName(path);
    char buf[PATH_MAX];
    if (!realpath(dir.c_str(), buf)) return path;
    return JoinPath(buf, BaseName(path));
}

// Checks that the entry `real` may be replaced: a regular file with write
// permission bits that opens for writing. `*st` is what was opened,
// `*exists` tells whether it is there; kChanged when it changed meanwhile.
int CheckTarget(const Entry& real, struct stat* st, bool* exists) {
    *exists = false;
    if (int err = StatEntry(real, st)) return err == ENOENT ? 0 : err;
    if (S_ISLNK(st->st_mode)) return kChanged;
    *exists = true;
    if (!S_ISREG(st->st_mode)) return kErrNotRegularFile;
    if ((st->st_mode & 0222) == 0) return kErrReadOnlyFile;
    File probe;
    if (int err = probe.OpenRegularIn(real.dir, real.name, OpenMode::kWrite)) {
        return err == ELOOP || err == kErrNotRegularFile || err == kErrForeignLink ? kChanged : err;
    }
    return SameId(probe, *st) ? 0 : kChanged;
}

// A new temporary of `name` in `dir`, created exclusively (so a name planted
// in its place, a link among them, is never opened) with `mode` before the
// umask; `*tmp` is its name in the folder.
int CreateTemporary(const OpenFolder& dir, const std::string& name, uint32_t mode, File* out,
                    std::string* tmp) {
    for (int attempt = 0;; ++attempt) {
        *tmp = TemporaryName(name);
        const int err = out->OpenIn(dir, *tmp, OpenMode::kCreateNew, mode);
        if (err != EEXIST || attempt == 100) return err;
    }
}

void Discard(const OpenFolder& dir, const std::string& tmp) {
    ::unlinkat(dir.fd(), tmp.c_str(), 0);
}

int RemoveStaleIn(const OpenFolder& dir, const std::string& name) {
    const int fd = dir.OpenForReading();
    if (fd < 0) return 0;
    DIR* d = fdopendir(fd);
    if (!d) {
        ::close(fd);
        return 0;
    }
    std::vector<std::string> stale;
    const auto now = std::chrono::system_clock::now();
    while (const dirent* e = readdir(d)) {
        std::string host;
        long pid = 0;
        const std::string entry = e->d_name;
        if (!ParseTemporary(entry, name, &host, &pid)) continue;
        if (host == ThisHost()) {
            if (pid != static_cast<long>(getpid()) && ProcessGone(pid)) stale.push_back(entry);
            continue;
        }
        struct stat st {};
        if (fstatat(dir.fd(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            now - std::chrono::system_clock::from_time_t(st.st_mtime) > kForeignTemporaryAge)
            stale.push_back(entry);
    }
    closedir(d);
    int removed = 0;
    for (const std::string& entry : stale)
        if (::unlinkat(dir.fd(), entry.c_str(), 0) == 0) ++removed;
    return removed;
}

// The rename of a finished temporary over `real`. A Samba server refuses to
// replace a file that another workstation holds open (smbnetfs answers
// EEXIST, the kernel's client EBUSY); a reader holds a test only while it
// reads it, so on a share the rename is tried again for as long as the lock
// policy waits, the user told why; then EBUSY. The temporary stays whole
// meanwhile and the target as it was.
int RenameIntoPlace(const Entry& real, const std::string& tmp) {
    int err = RenameInFolder(real.dir, tmp, real.dir, real.name);
    if ((err != EEXIST && err != EBUSY) ||
        LocksOfFolder(real.dir.path()) == FolderLocks::kLocalDisk)
        return err;
    const PolicyWaitScope wait(MZ("pliku ") + real.name, real.name);
    err = TryWithin(
        [&] {
            const int e = RenameInFolder(real.dir, tmp, real.dir, real.name);
            return e == EEXIST || e == EBUSY ? EAGAIN : e;
        },
        wait.wait());
    return err == EAGAIN ? EBUSY : err;
}

// Steps 3 and 5 of replace.h for a target reached, with the folder already
// locked. `like` gives the mode, owner and group of the new file when not
// null.
int ReplaceLocked(const Entry& real, const ContentWriter& write, bool sync,
                  const struct stat* like, const FolderLock* lock = nullptr) {
    RemoveStaleIn(real.dir, real.name);
    File out;
    std::string tmp;
    // Private until it has its final mode: a kill while it is written must
    // not leave a copy of a private test that others may read.
    if (int err = CreateTemporary(real.dir, real.name, kPrivateFileMode, &out, &tmp)) return err;
    int err;
    try {
        err = write(out);
    } catch (...) {
        // Out of memory in the writer, say: no temporary outlives the save.
        out.Close();
        Discard(real.dir, tmp);
        throw;
    }
    if (err == 0 && sync) err = out.Sync();
    if (err == 0 && like) {
        err = out.SetMode(like->st_mode);
        // Only root may give a file away; the group is kept where the
        // writer belongs to it.
        if (err == 0 && out.SetOwner(like->st_uid, like->st_gid) != 0)
            out.SetOwner(static_cast<uint32_t>(-1), like->st_gid);
    } else if (err == 0) {
        err = out.SetMode(kNewFileMode & ~CurrentUmask());
    }
    // A network file system may report a failed write only now.
    if (const int closed = out.Close(); err == 0) err = closed;
    if (err == 0 && lock) err = lock->StillOurs();
    // The rename replaces whatever stands under the name now, a link
    // swapped in included, and never writes through it.
    if (err == 0) err = RenameIntoPlace(real, tmp);
    if (err != 0) {
        Discard(real.dir, tmp);
        return err;
    }
    if (sync) return SyncFolder(real.dir);
    return 0;
}

int CopyInto(File& from, File& to) {
    std::vector<char> buf(256 * 1024);
    for (;;) {
        std::size_t got = 0;
        if (int err = from.Read(buf.data(), buf.size(), &got)) return err;
        if (got == 0) return 0;
        if (int err = to.Write(buf.data(), got)) return err;
    }
}

// The file system or its rules give no second name to the file (another
// file system, no hard links, the kernel's protected-hardlinks rule): the
// backup is then a copy.
bool NoHardLink(int err) {
    return err == EXDEV || err == EPERM || err == EMLINK || err == ENOTSUP || err == EOPNOTSUPP;
}

// Step 4 without copying: the old file itself (`st`) becomes the backup. It
// gets a second name, a temporary beside the backup, which is renamed over
// the old backup; the target keeps its name until the new file is renamed
// over it, so the test or its backup is whole at any moment. 0, kChanged
// when the name no longer held that file, or the error.
int LinkAsBackup(const Entry& real, const struct stat& st, const Entry& backup, bool sync) {
    RemoveStaleIn(backup.dir, backup.name);
    std::string tmp;
    int err;
    for (int attempt = 0;; ++attempt) {
        tmp = TemporaryName(backup.name);
        err = LinkInFolder(real.dir, real.name, backup.dir, tmp);
        if (err != EEXIST || attempt == 100) break;
    }
    if (err != 0) return err;
    struct stat made {};
    if (fstatat(backup.dir.fd(), tmp.c_str(), &made, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(made.st_mode) || !SameId(made, st)) {
        Discard(backup.dir, tmp);
        return kChanged;
    }
    err = RenameInFolder(backup.dir, tmp, backup.dir, backup.name);
    if (err != 0) {
        Discard(backup.dir, tmp);
        return err;
    }
    return sync ? SyncFolder(backup.dir) : 0;
}

// The backup of `real` (the file `st`, named `target` in messages), under
// the caller's lock. The backup's own name is never followed: a link planted
// under it is replaced, and whatever it pointed to is left alone.
Result<void> BackupLocked(const std::string& target, const Entry& real, const struct stat& st,
                          const std::string& backup_path, const Entry& backup, bool sync,
                          bool* linked = nullptr) {
    struct stat old {};
    if (StatEntry(backup, &old) != 0) old = {};
    else if (!S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode))
        return FileError(kErrNotRegularFile, backup_path, true);
    // A backup that already is the old file under a second name (a save
    // that failed after its backup) holds what it should.
    if (S_ISREG(old.st_mode) && SameId(old, st)) return {};
    int err = LinkAsBackup(real, st, backup, sync);
    if (err == 0) {
        if (linked) *linked = true;
        return {};
    }
    if (err == kChanged) return FileError(kErrForeignLink, target, true);
    if (!NoHardLink(err)) return FileError(err, backup_path, true);
    File from;
    if ((err = from.OpenRegularIn(real.dir, real.name, OpenMode::kRead))) {
        if (err == ENOENT) return {};
        return FileError(err, target, true);
    }
    if (!SameId(from, st)) return FileError(kErrForeignLink, target, true);
    err = ReplaceLocked(
        backup, [&](File& to) { return CopyInto(from, to); }, sync, &st);
    if (err != 0) return FileError(err, backup_path, true);
    return {};
}

// The next name a link `p` (with lstat `st`) leads to, or "" when it cannot
// be read.
std::string NextHop(const std::string& p, const struct stat& st) {
    std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = readlink(p.c_str(), buf.data(), buf.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= buf.size()) return "";
    const std::string to(buf.data(), static_cast<std::size_t>(n));
    const bool relative_here = p.find('/') == std::string::npos;
    return to.front() == '/' || relative_here ? to : JoinPath(DirName(p), to);
}

// A backup entry that is the target's own: the same name in the same folder,
// or one file with a single name under two spellings (a file system that
// ignores letter case). A link under the backup's name is no such backup,
// nor is a second name of the target's file (a hard link, as a save that
// failed after its backup leaves).
bool BackupIsTargetEntry(const Entry& real, const Entry& backup) {
    struct stat rd {}, bd{};
    if (fstat(real.dir.fd(), &rd) == 0 && fstat(backup.dir.fd(), &bd) == 0 && SameId(rd, bd) &&
        real.name == backup.name)
        return true;
    struct stat b {}, r{};
    if (StatEntry(backup, &b) != 0 || S_ISLNK(b.st_mode)) return false;
    if (StatEntry(real, &r) != 0) return false;
    return SameId(b, r) && b.st_nlink < 2;
}

// The target and its backup reached, the target's folder locked, the two
// told apart: what every save and backup starts with.
struct Reached {
    Entry real;
    Entry backup;
};

Result<void> ReachBoth(const std::string& target, const std::string& backup, Reached* r) {
    if (int err = Reach(target, true, &r->real)) return FileError(err, target);
    if (backup.empty()) return {};
    if (int err = Reach(backup, false, &r->backup)) return FileError(err, backup, true);
    return {};
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
    const std::string ra = ResolveLinks(a), rb = ResolveLinks(b);
    if (Absolute(ra) == Absolute(rb)) return true;
    struct stat sa {
    }, sb{};
    return stat(ra.c_str(), &sa) == 0 && stat(rb.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string ResolveLinks(const std::string& path) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::string next = NextHop(p, st);
        if (next.empty()) return p;
        p = std::move(next);
    }
    return p;
}

int CheckLinkOwners(const std::string& path) {
    Entry e;
    const int err = Reach(path, true, &e);
    return err == kErrForeignLink || err == ELOOP ? err : 0;
}

std::string TemporaryPattern(const std::string& target) {
    return TemporaryPrefix(BaseName(target)) + "*" + std::string(kTemporarySuffix);
}

int RemoveStaleTemporaries(const std::string& target) {
    Entry e;
    if (Reach(target, false, &e) != 0) return 0;
    return RemoveStaleIn(e.dir, e.name);
}

std::string BackupName(const std::string& path) {
    const std::string base = BaseName(path);
    const std::size_t dot = base.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
    if (path.find('/') == std::string::npos) return stem + ".BAK";
    return JoinPath(DirName(path), stem + ".BAK");
}

bool BackupIsTarget(const std::string& target, const std::string& backup) {
    Reached r;
    if (!ReachBoth(target, backup, &r).ok()) return false;
    return BackupIsTargetEntry(r.real, r.backup);
}

Result<void> MakeBackup(const std::string& target, const std::string& backup, bool sync) {
    for (int round = 0;; ++round) {
        Reached r;
        if (int err = Reach(target, true, &r.real)) return FileError(err, target, true);
        if (int err = Reach(backup, false, &r.backup)) return FileError(err, backup, true);
        // Under the lock: another writer's save makes the backup a second
        // name of the target for a moment.
        FolderLock lock(r.backup.dir);
        if (int err = lock.error()) return FileError(err, backup, true);
        if (BackupIsTargetEntry(r.real, r.backup))
            return FileError(kErrSameAsBackup, target, true);
        struct stat st {};
        if (int err = StatEntry(r.real, &st)) {
            if (err == ENOENT) return {};
            return FileError(err, target, true);
        }
        if (S_ISLNK(st.st_mode) && round < kRounds) continue;
        if (!S_ISREG(st.st_mode)) return FileError(kErrNotRegularFile, target, true);
        return BackupLocked(target, r.real, st, backup, r.backup, sync);
    }
}

Result<void> ReplaceFile(const std::string& target, const ContentWriter& write,
                         const ReplaceOptions& options) {
    for (int round = 0;; ++round) {
        Reached r;
        if (Result<void> reached = ReachBoth(target, options.backup, &r); !reached.ok())
            return reached;
        FolderLock lock(r.real.dir);
        if (int err = lock.error()) return FileError(err, target);
        if (!options.backup.empty() && BackupIsTargetEntry(r.real, r.backup))
            return FileError(kErrSameAsBackup, target, true);
        struct stat st {};
        bool exists = false;
        int err = CheckTarget(r.real, &st, &exists);
        if (err == kChanged && round < kRounds) continue;
        if (err == kChanged) err = kErrForeignLink;
        if (err != 0) return FileError(err, target);
        bool linked = false;
        if (exists && !options.backup.empty()) {
            MTW_TRY(
                BackupLocked(target, r.real, st, options.backup, r.backup, options.sync, &linked));
            if (options.after_backup) options.after_backup();
        }
        if (int failed =
                ReplaceLocked(r.real, write, options.sync, exists ? &st : nullptr, &lock)) {
            // Before its rename, the test and its backup are one file under
            // two names; the backup becomes a copy of its own, so that a
            // later change of the test in place (an editor that keeps hard
            // links) leaves it alone. Where even that fails, the backup
            // still holds the right bytes.
            struct stat now {};
            File from;
            if (linked && StatEntry(r.real, &now) == 0 && SameId(now, st) &&
                from.OpenRegularIn(r.real.dir, r.real.name, OpenMode::kRead) == 0 &&
                SameId(from, st))
                ReplaceLocked(
                    r.backup, [&](File& to) { return CopyInto(from, to); }, options.sync, &st);
            return FileError(failed, target);
        }
        return {};
    }
}

int CreateForFolderGroup(const std::string& path, File* out) {
    Entry e;
    if (int err = Reach(path, true, &e)) return err;
    RemoveStaleIn(e.dir, e.name);
    File made;
    std::string tmp;
    if (int err = CreateTemporary(e.dir, e.name, kNewFileMode, &made, &tmp)) return err;
    int err = made.ShareWithFolderGroup(e.dir);
    made.Close();
    if (err == 0) err = LinkInFolder(e.dir, tmp, e.dir, e.name);
    Discard(e.dir, tmp);
    if (err != 0 && NoHardLink(err)) {
        // No second names here: the file is made under its name and shared
        // at once; a writer that opens it in between waits for nothing worse
        // than the mode the creator's umask gave it.
        err = out->OpenIn(e.dir, e.name, OpenMode::kCreateNew);
        if (err == 0) out->ShareWithFolderGroup(e.dir);
        return err;
    }
    if (err != 0) return err;
    return out->OpenRegularIn(e.dir, e.name, OpenMode::kReadWrite);
}

int OpenOrCreateForFolderGroup(const std::string& path, File* out) {
    int err = out->OpenRegular(path, OpenMode::kReadWrite);
    if (err != ENOENT) return err;
    err = CreateForFolderGroup(path, out);
    if (err == EEXIST) return out->OpenRegular(path, OpenMode::kReadWrite);
    return err;
}

Result<void> ReplaceFileContents(const std::string& target, std::string_view bytes,
                                 const ReplaceOptions& options) {
    return ReplaceFile(
        target, [bytes](File& out) { return out.Write(bytes.data(), bytes.size()); }, options);
}

}  // namespace mtw
