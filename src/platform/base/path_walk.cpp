#include "platform/base/path_walk.h"

#include "platform/base/file_result.h"
#include "platform/base/set_id.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <deque>

namespace mtw {
namespace {

constexpr int kMaxLinks = 40;

std::atomic<bool>& NoOpenat2() {
    static std::atomic<bool> missing{false};
    return missing;
}

// The parts of `path` in order, without empty ones and ".".
std::deque<std::string> Parts(const std::string& path) {
    std::deque<std::string> parts;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t slash = path.find('/', at);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(at, slash - at);
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        at = slash + 1;
    }
    return parts;
}

int OpenAtRetrying(int dir, const char* name, int flags, uint32_t mode) {
    int fd;
    do {
        fd = ::openat(dir, name, flags | O_CLOEXEC, static_cast<mode_t>(mode & 0777));
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Where a walk of `path` starts: the root for an absolute path, else `from`
// (or the working folder when there is none).
int StartOf(const std::string& path, const OpenFolder* from, OpenFolder* out) {
    if (!path.empty() && path[0] == '/') {
        const int fd = OpenAtRetrying(AT_FDCWD, "/", O_PATH | O_DIRECTORY, 0);
        if (fd < 0) return errno;
        out->Reset(fd, "/");
        return 0;
    }
    const int base = from ? from->fd() : AT_FDCWD;
    const int fd = OpenAtRetrying(base, ".", O_PATH | O_DIRECTORY, 0);
    if (fd < 0) return errno;
    out->Reset(fd, from ? from->path() : "");
    return 0;
}

// The text of the link opened as `fd` (O_PATH | O_NOFOLLOW, with `st` its
// fstat), once its owner is one the rule follows.
int ReadAllowedLink(int fd, const struct stat& st, std::string* text) {
    if (!LinkOwnerAllowed(static_cast<uint32_t>(st.st_uid))) return kErrForeignLink;
    std::string buf(PATH_MAX, '\0');
    const ssize_t n = readlinkat(fd, "", buf.data(), buf.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) >= buf.size()) return ENAMETOOLONG;
    if (n == 0) return ENOENT;
    buf.resize(static_cast<std::size_t>(n));
    *text = std::move(buf);
    return 0;
}

// Goes on from the link text `text` found in the folder `*cur`: an absolute
// one starts again at the root. The link's parts come before `*rest`.
int Enter(const std::string& text, OpenFolder* cur, std::deque<std::string>* rest) {
    if (text[0] == '/') {
        if (int err = StartOf(text, nullptr, cur)) return err;
    }
    std::deque<std::string> parts = Parts(text);
    rest->insert(rest->begin(), parts.begin(), parts.end());
    return 0;
}

// Walks `parts` from `*cur`, which ends as the folder of the last part.
int WalkParts(OpenFolder* cur, std::deque<std::string> parts, bool follow_last,
              std::string* name, int* hops) {
    while (!parts.empty()) {
        std::string part = std::move(parts.front());
        parts.pop_front();
        const bool last = parts.empty();
        const int fd = OpenAtRetrying(cur->fd(), part.c_str(), O_PATH | O_NOFOLLOW, 0);
        if (fd < 0) {
            if (last && errno == ENOENT) {
                *name = std::move(part);
                return 0;
            }
            return errno;
        }
        struct stat st {};
        if (fstat(fd, &st) != 0) {
            const int err = errno;
            ::close(fd);
            return err;
        }
        if (S_ISLNK(st.st_mode) && (!last || follow_last)) {
            std::string text;
            int err = ++*hops > kMaxLinks ? ELOOP : ReadAllowedLink(fd, st, &text);
            ::close(fd);
            if (err == 0) err = Enter(text, cur, &parts);
            if (err != 0) return err;
            continue;
        }
        if (last) {
            ::close(fd);
            *name = std::move(part);
            return 0;
        }
        if (!S_ISDIR(st.st_mode)) {
            ::close(fd);
            return ENOTDIR;
        }
        cur->Reset(fd, cur->PathOf(part));
    }
    name->assign(1, '.');
    return 0;
}

int Reach(const std::string& path, const OpenFolder* from, bool follow_last, OpenFolder* folder,
          std::string* name, int* hops) {
    if (path.empty()) return ENOENT;
    if (int err = StartOf(path, from, folder)) return err;
    return WalkParts(folder, Parts(path), follow_last, name, hops);
}

// Whether the open failed because a link stands in the last place.
bool LinkInTheWay(int err, int flags) {
    return err == ELOOP || (err == ENOTDIR && (flags & O_DIRECTORY) != 0);
}

// Opens the entry `name` of `dir`, following a link there under the rule.
int OpenReached(OpenFolder dir, std::string name, int flags, uint32_t mode, int* hops) {
    const bool follow =
        (flags & O_NOFOLLOW) == 0 && !((flags & O_CREAT) != 0 && (flags & O_EXCL) != 0);
    for (;;) {
        const int fd = OpenAtRetrying(dir.fd(), name.c_str(), flags | O_NOFOLLOW, mode);
        if (fd >= 0 || !follow || !LinkInTheWay(errno, flags)) return fd;
        const int saved = errno;
        const int link = OpenAtRetrying(dir.fd(), name.c_str(), O_PATH | O_NOFOLLOW, 0);
        if (link < 0) return -1;
        struct stat st {};
        int err = fstat(link, &st) != 0 ? errno : 0;
        std::string text;
        if (err == 0 && !S_ISLNK(st.st_mode)) {
            // No link (any more): the open's own answer stands, unless the
            // entry changed under it, which the next round tells.
            ::close(link);
            if (++*hops > kMaxLinks) {
                errno = saved;
                return -1;
            }
            continue;
        }
        if (err == 0) err = ++*hops > kMaxLinks ? ELOOP : ReadAllowedLink(link, st, &text);
        ::close(link);
        OpenFolder next;
        std::string next_name;
        if (err == 0) err = Reach(text, &dir, false, &next, &next_name, hops);
        if (err != 0) {
            errno = err;
            return -1;
        }
        dir = std::move(next);
        name = std::move(next_name);
    }
}

// openat2 with no link allowed anywhere: one system call for the common
// path without links. -2 when it cannot tell (a link on the way, or no
// openat2 on this system), so that the walk decides.
int OpenWithoutAnyLink(const std::string& path, int flags, uint32_t mode) {
    if (NoOpenat2().load(std::memory_order_relaxed)) return -2;
    open_how how{};
    how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
    how.mode = (flags & O_CREAT) != 0 ? (mode & 0777) : 0;
    how.resolve = RESOLVE_NO_SYMLINKS;
    long fd;
    do {
        fd = syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) return static_cast<int>(fd);
    if (errno == ENOSYS || errno == EPERM || errno == E2BIG) {
        // Missing, or refused by a sandbox that does not know it.
        if (errno == ENOSYS) NoOpenat2().store(true, std::memory_order_relaxed);
        return -2;
    }
    if (LinkInTheWay(errno, flags) || errno == EXDEV) return -2;
    return -1;
}

}  // namespace

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)) {
    other.fd_ = -1;
}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
    if (this != &other) {
        Reset(other.fd_, std::move(other.path_));
        other.fd_ = -1;
    }
    return *this;
}

std::string OpenFolder::PathOf(const std::string& name) const {
    if (path_.empty()) return name;
    if (name == ".") return path_;
    if (path_.back() == '/') return path_ + name;
    return path_ + "/" + name;
}

int OpenFolder::OpenForReading() const {
    return OpenAtRetrying(fd_, ".", O_RDONLY | O_DIRECTORY, 0);
}

void OpenFolder::Reset(int fd, std::string path) {
    if (fd_ >= 0 && fd_ != fd) ::close(fd_);
    fd_ = fd;
    path_ = std::move(path);
}

bool LinkOwnerAllowed(uint32_t owner) {
    // A set-id program holding its group follows none of its user's links:
    // they would lead the group's rights where the user chose.
    if (GroupRightsHeld()) return owner == 0;
    return owner == 0 || owner == static_cast<uint32_t>(geteuid());
}

int ReachEntry(const std::string& path, bool follow_last, OpenFolder* folder, std::string* name) {
    int hops = 0;
    return Reach(path, nullptr, follow_last, folder, name, &hops);
}

int ReachEntryFrom(const OpenFolder& from, const std::string& path, bool follow_last,
                   OpenFolder* folder, std::string* name) {
    int hops = 0;
    return Reach(path, &from, follow_last, folder, name, &hops);
}

int OpenFolderAt(const std::string& path, OpenFolder* folder) {
    const int fd = OpenNoForeignLinks(path.empty() ? "." : path, O_PATH | O_DIRECTORY, 0);
    if (fd < 0) return errno;
    folder->Reset(fd, path);
    return 0;
}

int OpenNoForeignLinks(const std::string& path, int flags, uint32_t mode) {
    const int fast = OpenWithoutAnyLink(path, flags, mode);
    if (fast != -2) return fast;
    OpenFolder dir;
    std::string name;
    int hops = 0;
    if (int err = Reach(path, nullptr, false, &dir, &name, &hops)) {
        errno = err;
        return -1;
    }
    return OpenReached(std::move(dir), std::move(name), flags, mode, &hops);
}

int OpenInFolder(const OpenFolder& folder, const std::string& name, int flags, uint32_t mode) {
    OpenFolder dir;
    std::string entry;
    int hops = 0;
    if (int err = Reach(name, &folder, false, &dir, &entry, &hops)) {
        errno = err;
        return -1;
    }
    return OpenReached(std::move(dir), std::move(entry), flags, mode, &hops);
}

}  // namespace mtw
