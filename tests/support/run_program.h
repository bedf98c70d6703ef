#pragma once
// Runs a program the way the tests of whole programs need it: with a text on
// standard input, in a directory, with some variables set, and collects its
// exit code, standard output and standard error. One rule for a program that
// a signal ended, the shell's: its exit code is 128 + the signal, so a run
// through the shell and a direct run report the same death alike.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace mtw::testing {

struct ProgramResult {
    int exit_code = -1;  // the exit status, or 128 + the signal that ended it
    int signal = 0;      // that signal; 0 when the program exited
    std::string out, err;
};

struct RunOptions {
    std::string input;             // standard input, then its end
    std::string dir;               // working directory; empty: the current one
    std::vector<std::string> env;  // "NAME=value" on top of the test's own environment
};

namespace run_program_detail {

inline bool ReadSome(int fd, std::string& into) {
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            into.append(buf, static_cast<std::size_t>(n));
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        return false;  // the end, or an error: nothing more comes
    }
}

inline std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        const std::string name = var.substr(0, var.find('='));
        bool replaced = false;
        for (const std::string& x : extra)
            replaced = replaced || x.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced) env.push_back(var);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

inline std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace run_program_detail

// Runs argv[0] (looked up in PATH when it has no slash) with the arguments
// after it. A program that cannot be started gives exit code 127 and says so
// on standard error, as the shell does.
inline ProgramResult RunProgram(std::vector<std::string> argv, const RunOptions& options = {}) {
    namespace d = run_program_detail;
    ProgramResult r;
    if (argv.empty()) {
        r.err = "no program to run";
        return r;
    }
    // Standard input comes from a file, so a program that never reads it
    // cannot block the writer, nor end the test with SIGPIPE.
    FILE* input = std::tmpfile();
    int out[2], err[2];
    if (!input || pipe(out) != 0) {
        r.err = std::string("cannot prepare the run: ") + std::strerror(errno);
        if (input) std::fclose(input);
        return r;
    }
    if (pipe(err) != 0) {
        r.err = std::string("cannot prepare the run: ") + std::strerror(errno);
        close(out[0]);
        close(out[1]);
        std::fclose(input);
        return r;
    }
    std::fwrite(options.input.data(), 1, options.input.size(), input);
    std::fflush(input);
    std::rewind(input);
    std::vector<std::string> env = d::Environment(options.env);
    std::vector<char*> envp = d::Pointers(env);
    std::vector<char*> args = d::Pointers(argv);

    const pid_t pid = fork();
    if (pid == 0) {
        // Only calls that are safe between fork and exec from here on.
        dup2(fileno(input), STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        close(out[1]);
        close(err[1]);
        signal(SIGPIPE, SIG_DFL);
        const char* why = "cannot start ";
        if (options.dir.empty() || chdir(options.dir.c_str()) == 0) {
            execvpe(args[0], args.data(), envp.data());
        } else {
            why = "cannot enter the directory for ";
        }
        (void)!write(STDERR_FILENO, why, std::strlen(why));
        (void)!write(STDERR_FILENO, args[0], std::strlen(args[0]));
        (void)!write(STDERR_FILENO, "\n", 1);
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    std::fclose(input);
    if (pid < 0) {
        r.err = std::string("cannot start ") + argv[0] + ": " + std::strerror(errno);
        close(out[0]);
        close(err[0]);
        return r;
    }
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&r.out, &r.err};
    int open_fds = 2;
    while (open_fds > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            if (!d::ReadSome(fds[i].fd, *into[i])) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_fds;
            }
        }
    }
    for (const pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return r;
    }
    if (WIFEXITED(status)) {
        r.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        r.signal = WTERMSIG(status);
        r.exit_code = 128 + r.signal;
    }
    return r;
}

// Runs `command` through /bin/sh -c, for runs that want the shell's quoting,
// variables or redirections.
inline ProgramResult RunShell(const std::string& command, const RunOptions& options = {}) {
    return RunProgram({"/bin/sh", "-c", command}, options);
}

}  // namespace mtw::testing
