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

// The folder held for the length of a save. A folder that cannot be locked
// (some network file systems) leaves the save unguarded, which still never
// damages a file: every writer has a temporary of its own. The lock belongs
// to the process: a save inside another of the same folder (a writer that
// saves a second file) goes on under the lock it already holds.
class FolderLock {
  public:
    explicit FolderLock(const std::string& dir) {
        fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        struct stat st {};
        if (fstat(fd_, &st) != 0) return;
        key_ = {st.st_dev, st.st_ino};
        std::lock_guard<std::mutex> guard(Mutex());
        if (Held()[key_]++ > 0) return;
        while (flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) break;
        }
    }
    ~FolderLock() {
        if (fd_ < 0) return;
        {
            std::lock_guard<std::mutex> guard(Mutex());
            auto it = Held().find(key_);
            if (it != Held().end() && --it->second == 0) Held().erase(it);
        }
        ::close(fd_);  // closing releases the lock when this one took it
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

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
};

// `path` made absolute, with its folder's links followed, so that two
// spellings of one place compare equal.
std::string Absolute(const std::string& path) {
    const std::string dir = DirName(path);
    char buf[PATH_MAX];
    if (!realpath(dir.c_str(), buf)) return path;
    return JoinPath(buf, BaseName(path));
}

// Checks that an existing `real` may be replaced: a regular file with write
// permission bits that opens for writing. `*exists` tells whether it is there.
int CheckTarget(const std::string& real, struct stat* st, bool* exists) {
    *exists = false;
    if (stat(real.c_str(), st) != 0) return errno == ENOENT ? 0 : errno;
    *exists = true;
    if (!S_ISREG(st->st_mode)) return kErrNotRegularFile;
    if ((st->st_mode & 0222) == 0) return kErrReadOnlyFile;
    File probe;
    return probe.OpenRegular(real, OpenMode::kWrite);
}

// A new temporary of `name` in `dir`, created exclusively (so a name planted
// in its place, a link among them, is never opened) with `mode` before the
// umask; `*tmp` is its path.
int CreateTemporary(const std::string& dir, const std::string& name, uint32_t mode, File* out,
                    std::string* tmp) {
    for (int attempt = 0;; ++attempt) {
        *tmp = JoinPath(dir, TemporaryName(name));
        const int err = out->Open(*tmp, OpenMode::kCreateNew, mode);
        if (err != EEXIST || attempt == 100) return err;
    }
}

// Steps 3 and 5 of replace.h for a target whose links are resolved, with the
// folder already locked. `like` gives the mode, owner and group of the new
// file when not null.
int ReplaceLocked(const std::string& real, const ContentWriter& write, bool sync,
                  const struct stat* like) {
    const std::string dir = DirName(real);
    RemoveStaleTemporaries(real);
    File out;
    std::string tmp;
    // Private until it has its final mode: a kill while it is written must
    // not leave a copy of a private test that others may read.
    if (int err = CreateTemporary(dir, BaseName(real), kPrivateFileMode, &out, &tmp)) return err;
    int err;
    try {
        err = write(out);
    } catch (...) {
        // Out of memory in the writer, say: no temporary outlives the save.
        out.Close();
        ::unlink(tmp.c_str());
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
    if (err == 0) err = RenameFile(tmp, real);
    if (err != 0) {
        ::unlink(tmp.c_str());
        return err;
    }
    if (sync) return SyncDirectory(dir);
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

// Step 4 without copying: the old file itself becomes the backup. It gets a
// second name, a temporary beside the backup, which is renamed over the old
// backup; the target keeps its name until the new file is renamed over it,
// so the test or its backup is whole at any moment. 0, or the error.
int LinkAsBackup(const std::string& real, const std::string& backup, bool sync) {
    const std::string dir = DirName(backup);
    RemoveStaleTemporaries(backup);
    std::string tmp;
    int err;
    for (int attempt = 0;; ++attempt) {
        tmp = JoinPath(dir, TemporaryName(BaseName(backup)));
        err = LinkFile(real, tmp);
        if (err != EEXIST || attempt == 100) break;
    }
    if (err != 0) return err;
    err = RenameFile(tmp, backup);
    if (err != 0) {
        ::unlink(tmp.c_str());
        return err;
    }
    return sync ? SyncDirectory(dir) : 0;
}

// The backup of the resolved `real` (named `target` in messages), under the
// caller's lock. The backup's own name is never followed: a link planted
// under it is replaced, and whatever it pointed to is left alone.
Result<void> BackupLocked(const std::string& target, const std::string& real,
                          const std::string& backup, bool sync, bool* linked = nullptr) {
    struct stat st {};
    if (stat(real.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return FileError(errno, target, true);
    }
    struct stat old {};
    if (lstat(backup.c_str(), &old) != 0) old = {};
    else if (!S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode))
        return FileError(kErrNotRegularFile, backup, true);
    // A backup that already is the old file under a second name (a save
    // that failed after its backup) holds what it should.
    if (S_ISREG(old.st_mode) && old.st_dev == st.st_dev && old.st_ino == st.st_ino) return {};
    if (S_ISREG(st.st_mode)) {
        const int err = LinkAsBackup(real, backup, sync);
        if (err == 0) {
            if (linked) *linked = true;
            return {};
        }
        if (!NoHardLink(err)) return FileError(err, backup, true);
    }
    File from;
    if (int err = from.OpenRegular(real, OpenMode::kRead)) {
        if (err == ENOENT) return {};
        return FileError(err, target, true);
    }
    const int err = ReplaceLocked(
        backup, [&](File& to) { return CopyInto(from, to); }, sync, &st);
    if (err != 0) return FileError(err, backup, true);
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
    const uid_t me = geteuid();
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        if (st.st_uid != me && st.st_uid != 0) return kErrForeignLink;
        p = NextHop(p, st);
        if (p.empty()) return 0;
    }
    return ELOOP;
}

std::string TemporaryPattern(const std::string& target) {
    return TemporaryPrefix(BaseName(target)) + "*" + std::string(kTemporarySuffix);
}

int RemoveStaleTemporaries(const std::string& target) {
    const std::string dir = DirName(target);
    const std::string name = BaseName(target);
    DIR* d = opendir(dir.c_str());
    if (!d) return 0;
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
        if (stat(JoinPath(dir, entry).c_str(), &st) == 0 &&
            now - std::chrono::system_clock::from_time_t(st.st_mtime) > kForeignTemporaryAge)
            stale.push_back(entry);
    }
    closedir(d);
    int removed = 0;
    for (const std::string& entry : stale)
        if (::unlink(JoinPath(dir, entry).c_str()) == 0) ++removed;
    return removed;
}

std::string BackupName(const std::string& path) {
    const std::string base = BaseName(path);
    const std::size_t dot = base.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
    if (path.find('/') == std::string::npos) return stem + ".BAK";
    return JoinPath(DirName(path), stem + ".BAK");
}

// A backup that is the target itself would lose the old file. A link under
// the backup's name is never followed, so it is no such backup; nor is a
// second name of the target's file (a hard link, as a save that failed after
// its backup leaves), which the save replaces by the new file. One file with
// a single name reached under two spellings (a file system that ignores
// letter case) is.
bool BackupIsTarget(const std::string& target, const std::string& backup) {
    const std::string real = ResolveLinks(target);
    if (Absolute(real) == Absolute(backup)) return true;
    struct stat b {}, r{};
    if (lstat(backup.c_str(), &b) != 0 || S_ISLNK(b.st_mode)) return false;
    if (stat(real.c_str(), &r) != 0) return false;
    return b.st_dev == r.st_dev && b.st_ino == r.st_ino && b.st_nlink < 2;
}

Result<void> MakeBackup(const std::string& target, const std::string& backup, bool sync) {
    if (int err = CheckLinkOwners(target)) return FileError(err, target, true);
    const std::string real = ResolveLinks(target);
    // Under the lock: another writer's save makes the backup a second name
    // of the target for a moment.
    FolderLock lock(DirName(backup));
    if (BackupIsTarget(real, backup)) return FileError(kErrSameAsBackup, target, true);
    return BackupLocked(target, real, backup, sync);
}

Result<void> ReplaceFile(const std::string& target, const ContentWriter& write,
                         const ReplaceOptions& options) {
    if (int err = CheckLinkOwners(target)) return FileError(err, target);
    const std::string real = ResolveLinks(target);
    FolderLock lock(DirName(real));
    if (!options.backup.empty() && BackupIsTarget(real, options.backup))
        return FileError(kErrSameAsBackup, target, true);
    struct stat st {};
    bool exists = false;
    if (int err = CheckTarget(real, &st, &exists)) return FileError(err, target);
    bool linked = false;
    if (exists && !options.backup.empty()) {
        Result<void> b = BackupLocked(target, real, options.backup, options.sync, &linked);
        if (!b.ok()) return b;
        if (options.after_backup) options.after_backup();
    }
    if (int err = ReplaceLocked(real, write, options.sync, exists ? &st : nullptr)) {
        // Before its rename, the test and its backup are one file under two
        // names; the
        // backup becomes a copy of its own, so that a later change of the
        // test in place (an editor that keeps hard links) leaves it alone.
        // Where even that fails, the backup still holds the right bytes.
        struct stat now {};
        if (linked && stat(real.c_str(), &now) == 0 && now.st_ino == st.st_ino &&
            now.st_dev == st.st_dev) {
            File from;
            if (from.OpenRegular(real, OpenMode::kRead) == 0)
                ReplaceLocked(
                    options.backup, [&](File& to) { return CopyInto(from, to); }, options.sync,
                    &st);
        }
        return FileError(err, target);
    }
    return {};
}

int CreateForFolderGroup(const std::string& path, File* out) {
    const std::string dir = DirName(path);
    RemoveStaleTemporaries(path);
    File made;
    std::string tmp;
    if (int err = CreateTemporary(dir, BaseName(path), kNewFileMode, &made, &tmp)) return err;
    int err = made.ShareWithFolderGroup(dir);
    made.Close();
    if (err == 0) err = LinkFile(tmp, path);
    ::unlink(tmp.c_str());
    if (err != 0 && NoHardLink(err)) {
        // No second names here: the file is made under its name and shared
        // at once; a writer that opens it in between waits for nothing worse
        // than the mode the creator's umask gave it.
        err = out->Open(path, OpenMode::kCreateNew);
        if (err == 0) out->ShareWithFolderGroup(dir);
        return err;
    }
    if (err != 0) return err;
    return out->OpenRegular(path, OpenMode::kReadWrite);
}

Result<void> ReplaceFileContents(const std::string& target, std::string_view bytes,
                                 const ReplaceOptions& options) {
    return ReplaceFile(
        target, [bytes](File& out) { return out.Write(bytes.data(), bytes.size()); }, options);
}

}  // namespace mtw
