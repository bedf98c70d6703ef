#pragma once
// A process that takes a read lock on a file and then stops itself, as a
// student's five-line script can: while it stands still, nobody else gets
// the file's write lock. Killed when the object goes.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace mtw::testing {

class StoppedReader {
  public:
    explicit StoppedReader(const std::string& path) {
        pid_ = fork();
        if (pid_ == 0) {
            const int fd = open(path.c_str(), O_RDONLY);
            struct flock fl {};
            fl.l_type = F_RDLCK;
            fl.l_whence = SEEK_SET;
            if (fd < 0 || fcntl(fd, F_SETLK, &fl) != 0) _exit(1);
            raise(SIGSTOP);
            _exit(0);
        }
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, WUNTRACED) == pid_) stopped_ = WIFSTOPPED(status);
    }
    ~StoppedReader() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    StoppedReader(const StoppedReader&) = delete;
    StoppedReader& operator=(const StoppedReader&) = delete;
    // Whether it holds the lock and stands still.
    bool stopped() const { return stopped_; }

  private:
    pid_t pid_ = -1;
    bool stopped_ = false;
};

}  // namespace mtw::testing
