#pragma once
// A process that takes hold of something and then stops itself, as a
// student's five-line script can, or a program stopped in the middle of its
// work: while it stands still, nobody else gets what it holds. Killed when
// the object goes, or let go on to its end by Resume.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>

namespace mtw::testing {

class StoppedChild {
  public:
    // The child runs `take`; where it took hold, it stops, and once resumed
    // runs `on_resume` and ends with 0. Where `take` fails it ends with 1.
    explicit StoppedChild(const std::function<bool()>& take,
                          const std::function<void()>& on_resume = {}) {
        pid_ = fork();
        if (pid_ == 0) {
            if (!take()) _exit(1);
            raise(SIGSTOP);
            if (on_resume) on_resume();
            _exit(0);
        }
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, WUNTRACED) == pid_) stopped_ = WIFSTOPPED(status);
    }
    ~StoppedChild() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    StoppedChild(const StoppedChild&) = delete;
    StoppedChild& operator=(const StoppedChild&) = delete;
    // Whether it holds what it took and stands still.
    bool stopped() const { return stopped_; }
    pid_t pid() const { return pid_; }
    // Lets it go on to its end; its exit status.
    int Resume() {
        kill(pid_, SIGCONT);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    bool stopped_ = false;
};

// A read lock on a file, held by a stopped process.
class StoppedReader : public StoppedChild {
  public:
    explicit StoppedReader(const std::string& path)
        : StoppedChild([&path] {
              const int fd = open(path.c_str(), O_RDONLY);
              struct flock fl {};
              fl.l_type = F_RDLCK;
              fl.l_whence = SEEK_SET;
              return fd >= 0 && fcntl(fd, F_SETLK, &fl) == 0;
          }) {}
};

}  // namespace mtw::testing
