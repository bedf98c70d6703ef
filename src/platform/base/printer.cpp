#include "platform/base/printer.h"

#include "platform/base/file.h"
#include "platform/base/replace.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace mtw {
namespace {

std::string Reason(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

// Writes everything to `fd`. A reader that went away raises SIGPIPE, which
// would end the whole program; it is held back for the write and the pending
// one is taken, so that the failure shows as EPIPE instead.
int WriteAll(int fd, std::string_view data) {
    sigset_t pipe_set, old_set;
    sigemptyset(&pipe_set);
    sigaddset(&pipe_set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_set, &old_set);
    int err = 0;
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (err == EPIPE && !sigismember(&old_set, SIGPIPE)) {
        const struct timespec zero {};
        while (sigtimedwait(&pipe_set, nullptr, &zero) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old_set, nullptr);
    return err;
}

// Collects small writes (the printout goes character by character) into
// blocks, so a device or pipe sees few system calls.
class BufferedPort : public PrinterPort {
  public:
    bool Write(std::string_view bytes) override {
        if (!error_.empty()) return false;
        buf_.append(bytes);
        if (buf_.size() >= kBlock) return Flush();
        return true;
    }

  protected:
    static constexpr std::size_t kBlock = 4096;

    bool Flush() {
        if (!error_.empty()) return false;
        if (buf_.empty()) return true;
        int err = WriteAll(fd_, buf_);
        buf_.clear();
        if (err != 0) {
            error_ = Reason(WriteWhat(), err);
            return false;
        }
        return true;
    }
    virtual std::string WriteWhat() const = 0;

    int fd_ = -1;
    std::string buf_;
};

class DevicePort : public BufferedPort {
  public:
    DevicePort(int fd, std::string name) : name_(std::move(name)) { fd_ = fd; }
    ~DevicePort() override {
        if (fd_ >= 0) close(fd_);
    }
    bool Close() override {
        if (fd_ < 0) return error_.empty();
        Flush();
        if (close(fd_) < 0 && error_.empty()) error_ = Reason(WriteWhat(), errno);
        fd_ = -1;
        return error_.empty();
    }

  private:
    std::string WriteWhat() const override { return "zapis na drukarkę " + name_; }
    std::string name_;
};

class PipePort : public BufferedPort {
  public:
    PipePort(int fd, pid_t pid, std::string command) : pid_(pid), command_(std::move(command)) {
        fd_ = fd;
    }
    ~PipePort() override { Close(); }
    bool Close() override {
        if (fd_ >= 0) {
            Flush();
            close(fd_);  // the command sees the end of its input
            fd_ = -1;
        }
        if (pid_ > 0) {
            int status = 0;
            pid_t r;
            do r = waitpid(pid_, &status, 0);
            while (r < 0 && errno == EINTR);
            pid_ = -1;
            if (r < 0) {
                if (error_.empty()) error_ = Reason("polecenie drukarki " + command_, errno);
            } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
                if (error_.empty())
                    error_ = "polecenie drukarki " + command_ + " zakończyło się kodem " +
                             std::to_string(WEXITSTATUS(status));
            } else if (WIFSIGNALED(status)) {
                if (error_.empty())
                    error_ = "polecenie drukarki " + command_ + " przerwane sygnałem " +
                             std::to_string(WTERMSIG(status));
            }
        }
        return error_.empty();
    }

  private:
    std::string WriteWhat() const override { return "zapis do polecenia drukarki " + command_; }
    pid_t pid_;
    std::string command_;
};

// The failure to open the printer `target`: cause `err` (0: none of the
// system's) told in `text`.
Error OpenFailure(int err, const std::string& target, std::string text) {
    return Error{err, target, std::move(text)};
}

Result<std::unique_ptr<PrinterPort>> OpenPipe(const std::string& target) {
    const std::string command = target.substr(1);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) < 0) {
        const int err = errno;
        return OpenFailure(err, target, Reason("polecenie drukarki " + command, err));
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[0], STDIN_FILENO);
    // The command starts with SIGPIPE at its default, whatever the caller does.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t def;
    sigemptyset(&def);
    sigaddset(&def, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &def);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // The setting is the user's own command line, so the shell interprets it
    // exactly as the user typed it; nothing from a file is ever added.
    char sh[] = "/bin/sh", dash_c[] = "-c";
    std::string cmd = command;
    char* argv[] = {sh, dash_c, cmd.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, "/bin/sh", &fa, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    close(fds[0]);
    if (rc != 0) {
        close(fds[1]);
        return OpenFailure(rc, target, Reason("polecenie drukarki " + command, rc));
    }
    return std::unique_ptr<PrinterPort>(std::make_unique<PipePort>(fds[1], pid, command));
}

// A name in /dev, or a character device anywhere, is a device. Anything
// else is a printer file, which must be a regular file when it opens (a
// FIFO planted in its place is refused, not waited on).
bool IsDeviceName(const std::string& target) {
    if (target.starts_with("/dev/")) return true;
    struct stat st {};
    return stat(target.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// The printer file or device `target`, opened without waiting (a FIFO
// without a reader, a device that is not ready): -1 with errno set, and
// kErrNotRegularFile for a printer file that is none. The file is emptied
// only once it is known to be a regular file, and the descriptor then
// blocks as a printer's should.
int OpenPrinterTarget(const std::string& target, bool device) {
    const int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | (device ? 0 : O_CREAT);
    const int fd = OpenDescriptor(target, flags);
    if (fd < 0) {
        if (errno == ENXIO && !device) errno = kErrNotRegularFile;
        return -1;
    }
    struct stat st {};
    int err = fstat(fd, &st) != 0 ? errno : 0;
    if (err == 0 && !(device ? S_ISCHR(st.st_mode) || S_ISREG(st.st_mode) : S_ISREG(st.st_mode)))
        err = kErrNotRegularFile;
    if (err == 0 && S_ISREG(st.st_mode) && ftruncate(fd, 0) != 0) err = errno;
    const int fl = err == 0 ? fcntl(fd, F_GETFL) : 0;
    if (err == 0 && (fl < 0 || fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0)) err = errno;
    if (err != 0) {
        close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

std::string NoPrinter(const std::string& target) {
    // Short enough for the teacher's message box with its closing line.
    return "Brak drukarki " + target + " (wybiera ją MTW_PRINTER)";
}

}  // namespace

std::string PrinterPlace(const std::string& target) {
    if (!target.empty() && target[0] == '|') return "polecenie " + target.substr(1);
    return (IsDeviceName(target) ? "drukarka " : "plik ") + target;
}

Result<std::unique_ptr<PrinterPort>> OpenPrinter(const std::string& target) {
    if (!target.empty() && target[0] == '|') {
        if (target.find_first_not_of(" \t", 1) == std::string::npos)
            return OpenFailure(0, target, "brak polecenia drukarki po znaku |");
        return OpenPipe(target);
    }
    if (target.empty()) return OpenFailure(0, target, "nie podano drukarki");
    // A device is only ever opened: a missing /dev/lp0 must not become a
    // regular file there (root may create one) that swallows the printout.
    // Another user's link on the way is refused by the open itself.
    const bool device = IsDeviceName(target);
    const int fd = OpenPrinterTarget(target, device);
    if (fd < 0) {
        const int err = errno;
        if (device && err == ENOENT) return OpenFailure(err, target, NoPrinter(target));
        const bool ours = err == kErrForeignLink || err == kErrNotRegularFile;
        return OpenFailure(err, target,
                           ours ? "drukarka " + target + ": " + ErrorText(err)
                                : Reason("drukarka " + target, err));
    }
    return std::unique_ptr<PrinterPort>(std::make_unique<DevicePort>(fd, target));
}

}  // namespace mtw
