#include "platform/base/lockfile.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/base/file.h"

namespace mtw {
namespace {

std::string Host() {
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0 || buf[0] == '\0') return "host";
    return buf;
}

// True when the lock file `path` was left by a holder that is gone.
bool Stale(const std::string& path, uint64_t stale_after_ms) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return false;  // gone already: just try again
    const auto age =
        std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(st.st_mtime);
    if (age > std::chrono::milliseconds(stale_after_ms)) return true;
    File f;
    if (f.Open(path, OpenMode::kRead) != 0) return false;
    char buf[300];
    std::size_t got = 0;
    if (f.Read(buf, sizeof buf - 1, &got) != 0) return false;
    buf[got] = '\0';
    const std::string text(buf, got);
    const std::size_t space = text.rfind(' ');
    if (space == std::string::npos) return false;
    if (text.substr(0, space) != Host()) return false;
    const long pid = std::strtol(text.c_str() + space + 1, nullptr, 10);
    return pid > 0 && pid != static_cast<long>(getpid()) && kill(static_cast<pid_t>(pid), 0) != 0 &&
           errno == ESRCH;
}

// The wait is real time even where tests replace the program's clock.
uint64_t ElapsedMs(std::chrono::steady_clock::time_point since) {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - since)
                                     .count());
}

}  // namespace

std::string LockOwnerText() {
    return Host() + " " + std::to_string(getpid()) + "\n";
}

int LockFile::Acquire(const std::string& path, uint64_t wait_ms, uint64_t stale_after_ms) {
    Release();
    const auto start = std::chrono::steady_clock::now();
    // Why the last round did not get the lock: a live holder, or a stale
    // lock file this user may not remove (another user's, in a folder with
    // the sticky bit). Every round ends in the same bounded wait, so neither
    // spins.
    int cause = EAGAIN;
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
                ::unlink(path.c_str());
                return err;
            }
            path_ = path;
            return 0;
        }
        if (err != EEXIST) return err;
        cause = EAGAIN;
        if (Stale(path, stale_after_ms)) {
            // Whoever removes it first retries the create like everyone else.
            const int removed = RemoveFile(path);
            if (removed == 0 || removed == ENOENT) continue;
            cause = removed;
        }
        if (ElapsedMs(start) >= wait_ms) return cause;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int ProbeByteRangeLocks(const std::string& dir) {
    const std::string probe = JoinPath(dir, ".lock-probe-" + std::to_string(getpid()));
    File f;
    int err = f.Open(probe, OpenMode::kCreateNew);
    if (err == EEXIST) {  // left by a killed process of the same number
        ::unlink(probe.c_str());
        err = f.Open(probe, OpenMode::kCreateNew);
    }
    if (err != 0) return err;
    err = f.Lock();
    f.Close();
    ::unlink(probe.c_str());
    return err;
}

void LockFile::Release() {
    if (path_.empty()) return;
    ::unlink(path_.c_str());
    path_.clear();
}

}  // namespace mtw
