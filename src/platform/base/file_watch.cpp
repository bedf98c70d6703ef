/*
 * Reads the inotify events of the folder that holds one file and boils them down to a yes or no.
 * Start opens the descriptor and decides whether a timer is needed too. A caller then blocks on
 * Handle for no longer than Timeout says and calls Take, which empties the queue and moves the
 * timer on.
 */
#include "platform/base/file_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>

#include "platform/base/ascii.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "platform/base/lockfile.h"

namespace mtw {

FileWatch::~FileWatch() {
    if (fd_ >= 0) close(fd_);
}

int FileWatch::Start(const std::string& path) {
    if (fd_ >= 0) close(fd_);
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return errno;
    name_ = BaseName(path);
    constexpr uint32_t kMask = IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_MOVED_TO |
                               IN_MOVED_FROM | IN_DELETE | IN_ATTRIB;
    if (inotify_add_watch(fd_, DirName(path).c_str(), kMask) < 0) {
        // close may change errno, so the cause is kept first. fd_ goes back to -1 so that IsOpen
        // and the destructor see no descriptor.
        const int err = errno;
        close(fd_);
        fd_ = -1;
        return err;
    }
    // A client whose locks are its own is one whose notifications are too.
    looks_ = LocksOfFolder(DirName(path)) == FolderLocks::kShared;
    next_look_ms_ = MonotonicMs() + kLookEveryMs;
    return 0;
}

bool FileWatch::Due() {
    if (!looks_) return false;
    const uint64_t now = MonotonicMs();
    if (now < next_look_ms_) return false;
    next_look_ms_ = now + kLookEveryMs;
    return true;
}

int FileWatch::Timeout(int timeout_ms) const {
    if (!looks_) return timeout_ms;
    const uint64_t now = MonotonicMs();
    // The times are unsigned: the min makes an overdue look give 0 rather than wrap round. With
    // 300 ms left, a timeout of -1 or 5000 becomes 300 and one of 100 stays.
    const auto left = static_cast<int>(next_look_ms_ - std::min(now, next_look_ms_));
    return timeout_ms < 0 ? left : std::min(timeout_ms, left);
}

bool FileWatch::Take() {
    if (fd_ < 0) return false;
    bool ours = false;
    alignas(inotify_event) char buf[8192];
    for (;;) {
        const ssize_t n = read(fd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // EAGAIN: nothing more waits
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            // A lost notification (queue overflow) may have been ours.
            if ((e->mask & IN_Q_OVERFLOW) || (e->len > 0 && EqualIgnoringAsciiCase(e->name, name_)))
                ours = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    // Due comes first because || would skip it after a match, and the next look would then not be
    // put off.
    return Due() || ours;
}

}  // namespace mtw
