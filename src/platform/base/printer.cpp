#include "platform/base/printer.h"

#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/base/replace.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace mtw {
namespace {

std::string Reason(const std::string& what, int err) {
    return what + ": " + ErrorText(err);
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
        int err = Send(buf_);
        buf_.clear();
        if (err != 0) {
            error_ = Reason(WriteWhat(), err);
            return false;
        }
        return true;
    }
    virtual std::string WriteWhat() const = 0;
    // Writes a block to fd_: 0, or the errno value of the failure.
    virtual int Send(std::string_view data) { return WriteAll(fd_, data); }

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

// What a printer command says (lp's "request id is ..." on its standard
// output, its complaints on its error output) is taken from a pipe of its
// own: it never reaches the terminal the program draws on. A failure of the
// command is told with the end of what it said.
class PipePort : public BufferedPort {
  public:
    PipePort(int fd, int out, pid_t pid, std::string command)
        : out_(out), pid_(pid), command_(std::move(command)) {
        fd_ = fd;
    }
    ~PipePort() override { Close(); }
    bool Close() override {
        if (fd_ >= 0) {
            Flush();
            close(fd_);  // the command sees the end of its input
            fd_ = -1;
        }
        if (out_ >= 0) {
            while (Drain(-1)) {
            }
            close(out_);
            out_ = -1;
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
                             std::to_string(WEXITSTATUS(status)) + Said();
            } else if (WIFSIGNALED(status)) {
                if (error_.empty())
                    error_ = "polecenie drukarki " + command_ + " przerwane sygnałem " +
                             std::to_string(WTERMSIG(status)) + Said();
            }
        }
        return error_.empty();
    }

  private:
    static constexpr std::size_t kKeptOutput = 4096;

    std::string WriteWhat() const override { return "zapis do polecenia drukarki " + command_; }

    // Writes while taking what the command says, so that a command that
    // talks much before it reads never waits on us while we wait on it.
    int Send(std::string_view data) override {
        std::size_t done = 0;
        while (done < data.size()) {
            struct pollfd fds[2] = {{fd_, POLLOUT, 0}, {out_, POLLIN, 0}};
            const int n = poll(fds, out_ >= 0 ? 2 : 1, -1);
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            if (out_ >= 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
                if (!Drain(0)) {
                    close(out_);
                    out_ = -1;
                }
            }
            if (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) {
                // No more than the pipe is known to take at once: the write
                // never blocks while the command's output waits.
                const std::size_t step = std::min<std::size_t>(data.size() - done, PIPE_BUF);
                if (int err = WriteAll(fd_, data.substr(done, step))) return err;
                done += step;
            }
        }
        return 0;
    }

    // Reads what the command said (waiting up to `timeout_ms`, -1 for as long
    // as it takes); false at its end or on a failure.
    bool Drain(int timeout_ms) {
        struct pollfd fd = {out_, POLLIN, 0};
        int n;
        do n = poll(&fd, 1, timeout_ms);
        while (n < 0 && errno == EINTR);
        if (n <= 0) return n == 0;
        char buf[1024];
        ssize_t got;
        do got = read(out_, buf, sizeof buf);
        while (got < 0 && errno == EINTR);
        if (got <= 0) return false;
        said_.append(buf, static_cast<std::size_t>(got));
        // The end of it tells why the command failed.
        if (said_.size() > kKeptOutput) said_.erase(0, said_.size() - kKeptOutput);
        return true;
    }

    // ": " and the last line the command said, as one line of plain text.
    std::string Said() const {
        std::string text;
        for (char c : said_) text += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        const std::size_t end = text.find_last_not_of(' ');
        if (end == std::string::npos) return "";
        text.erase(end + 1);
        text.erase(0, text.find_first_not_of(' '));
        if (!IsValidUtf8(text))
            for (char& c : text)
                if (static_cast<unsigned char>(c) >= 0x80) c = '?';
        constexpr std::size_t kMost = 200;
        if (text.size() > kMost) text = "..." + text.substr(text.size() - kMost);
        return ": " + text;
    }

    int out_;
    pid_t pid_;
    std::string command_;
    std::string said_;
};

// The failure to open the printer `target`: cause `err` (0: none of the
// system's) told in `text`.
Error OpenFailure(int err, const std::string& target, std::string text) {
    return Error{err, target, std::move(text)};
}

// The words of a printer command that needs no shell (letters, digits and
// the marks of names and options, split at blanks); nothing for any other.
std::vector<std::string> PlainWords(std::string_view command) {
    static constexpr std::string_view kPlain =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_./=:,+-@%";
    std::vector<std::string> words;
    std::size_t pos = 0;
    while ((pos = command.find_first_not_of(" \t", pos)) != std::string_view::npos) {
        std::size_t end = command.find_first_of(" \t", pos);
        if (end == std::string_view::npos) end = command.size();
        const std::string_view word = command.substr(pos, end - pos);
        if (word.find_first_not_of(kPlain) != std::string_view::npos) return {};
        words.emplace_back(word);
        pos = end;
    }
    return words;
}

// "lp" or "lpr" when the command's program is one of them, else "".
std::string CupsProgram(std::string_view command) {
    const std::size_t start = command.find_first_not_of(" \t");
    if (start == std::string_view::npos) return "";
    std::string_view first = command.substr(start);
    first = first.substr(0, first.find_first_of(" \t;|&<>()"));
    const std::size_t slash = first.rfind('/');
    if (slash != std::string_view::npos) first.remove_prefix(slash + 1);
    return first == "lp" || first == "lpr" ? std::string(first) : std::string();
}

// The argument list of the command: a plain lp or lpr runs as its words,
// its job named `title` (lp -t, lpr -J) unless the setting names it; any
// other command line is the user's own, run by the shell as typed.
std::vector<std::string> CommandArguments(const std::string& command, const std::string& title) {
    const std::string program = CupsProgram(command);
    std::vector<std::string> words = program.empty() ? std::vector<std::string>{} : PlainWords(command);
    if (words.empty()) return {"/bin/sh", "-c", command};
    const std::string option = program == "lp" ? "-t" : "-J";
    bool named = false;
    for (const std::string& w : words)
        named = named || w.starts_with(option) || (program == "lpr" && w.starts_with("-T"));
    if (!named && !title.empty()) {
        std::string t;
        for (char c : title) t += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        words.push_back(option);
        words.push_back(t);
    }
    return words;
}

Result<std::unique_ptr<PrinterPort>> OpenPipe(const std::string& target, const std::string& title) {
    const std::string command = target.substr(1);
    int fds[2];
    int said[2];
    if (pipe2(fds, O_CLOEXEC) < 0) {
        const int err = errno;
        return OpenFailure(err, target, Reason("polecenie drukarki " + command, err));
    }
    if (pipe2(said, O_CLOEXEC) < 0) {
        const int err = errno;
        close(fds[0]);
        close(fds[1]);
        return OpenFailure(err, target, Reason("polecenie drukarki " + command, err));
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&fa, said[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&fa, said[1], STDERR_FILENO);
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
    // exactly as the user typed it; what comes from a file (the job's title)
    // is only ever one argument of a command run without a shell.
    std::vector<std::string> args = CommandArguments(command, title);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &fa, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    close(fds[0]);
    close(said[1]);
    if (rc != 0) {
        close(fds[1]);
        close(said[0]);
        return OpenFailure(rc, target, Reason("polecenie drukarki " + command, rc));
    }
    return std::unique_ptr<PrinterPort>(
        std::make_unique<PipePort>(fds[1], said[0], pid, command));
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

bool IsCupsPrinter(const std::string& target) {
    return !target.empty() && target[0] == '|' && !CupsProgram(target.substr(1)).empty();
}

Result<std::unique_ptr<PrinterPort>> OpenPrinter(const std::string& target,
                                                 const std::string& title) {
    if (!target.empty() && target[0] == '|') {
        if (target.find_first_not_of(" \t", 1) == std::string::npos)
            return OpenFailure(0, target, "brak polecenia drukarki po znaku |");
        return OpenPipe(target, title);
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
