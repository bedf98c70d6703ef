#pragma once
// Real file servers on the loopback for the tests of a lab on a network
// share: an OpenSSH server with its sftp subsystem, mounted with sshfs, and a
// Samba server, mounted with smbnetfs, each share mounted several times (one
// mount standing for one workstation). Everything they make is in one folder
// of the test's own; every server and mount they start is stopped when the
// object goes. Where a server cannot run here (not root, no FUSE, a program
// missing, no loopback) Why() says why, and the tests skip with it.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace mtw::testing {

// A program started with fork and exec; stopped (TERM, then KILL) when it goes.
class Child {
  public:
    Child() = default;
    Child(const std::vector<std::string>& argv, const std::string& log,
          const std::vector<std::string>& env = {}) {
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            // A server or mount outlives no test: killed with it.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (fd >= 0) {
                dup2(fd, 1);
                dup2(fd, 2);
            }
            const int null = open("/dev/null", O_RDONLY);
            if (null >= 0) dup2(null, 0);
            for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
    }
    Child(Child&& o) noexcept : pid_(o.pid_) { o.pid_ = -1; }
    Child& operator=(Child&& o) noexcept {
        Stop();
        pid_ = o.pid_;
        o.pid_ = -1;
        return *this;
    }
    ~Child() { Stop(); }
    bool Running() const {
        if (pid_ <= 0) return false;
        int status = 0;
        return waitpid(pid_, &status, WNOHANG) == 0;
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(-pid_, SIGTERM);
        kill(pid_, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
};

inline bool Executable(const std::string& path) {
    return access(path.c_str(), X_OK) == 0;
}

inline int Run(const std::string& command) {
    return system(command.c_str());
}

// Whether something listens on `addr`:`port`.
inline bool Listening(const std::string& addr, int port) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, addr.c_str(), &sa.sin_addr);
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    close(s);
    return ok;
}

// Whether `addr`:`port` can be bound now (nobody has it).
inline bool Free(const std::string& addr, int port) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    const int one = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, addr.c_str(), &sa.sin_addr);
    const bool ok = bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    close(s);
    return ok;
}

// A free port of 127.0.0.1, as the system hands one out.
inline int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof sa;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len) == 0)
        port = ntohs(sa.sin_port);
    close(s);
    return port;
}

template <typename Pred>
bool WaitFor(Pred ok, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (ok()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ok();
}

inline bool MountedAt(const std::string& dir) {
    std::ifstream in("/proc/self/mounts");
    std::string line;
    while (std::getline(in, line))
        if (line.find(" " + dir + " ") != std::string::npos) return true;
    return false;
}

// A fresh folder of this process for servers and mounts,
// <tmp>/mtw-siec-<pid>-XXXXXX, which the lab's accounts may pass through.
// Left-overs of a process that is gone (killed before it could clean up)
// are unmounted and removed first; those of a live one, another
// developer's run beside this one, are left alone.
inline std::string NetRoot() {
    namespace fs = std::filesystem;
    const fs::path tmp = fs::temp_directory_path();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(tmp, ec)) {
        const std::string name = e.path().filename().string();
        long pid = 0;
        if (std::sscanf(name.c_str(), "mtw-siec-%ld-", &pid) != 1 || pid <= 0) continue;
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::ifstream in("/proc/self/mounts");
        std::string line;
        std::vector<std::string> left;
        while (std::getline(in, line)) {
            const std::size_t a = line.find(' '), b = line.find(' ', a + 1);
            const std::string at = line.substr(a + 1, b - a - 1);
            if (at.rfind(e.path().string() + "/", 0) == 0) left.push_back(at);
        }
        for (const std::string& at : left) Run("fusermount3 -u -z '" + at + "' >/dev/null 2>&1; umount -l '" + at + "' >/dev/null 2>&1");
        fs::remove_all(e.path(), ec);
    }
    std::string tmpl = (tmp / ("mtw-siec-" + std::to_string(getpid()) + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) return "";
    chmod(tmpl.c_str(), 0711);
    return tmpl;
}

// What keeps FUSE servers from running here, or "".
inline std::string FuseMissing() {
    if (geteuid() != 0) return "the network shares are mounted by root only (run as root, as CI does)";
    if (access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse here";
    if (!Executable("/usr/bin/fusermount3") && !Executable("/bin/fusermount3"))
        return "fusermount3 is missing (scripts/deps --tests)";
    return "";
}

// One file server with its share mounted `mounts` times.
class Share {
  public:
    virtual ~Share() = default;
    // Why the server could not be had, or "".
    const std::string& Why() const { return why_; }
    // The share's folder on the server's own disk.
    const std::string& Served() const { return served_; }
    // The share as mount `i` sees it.
    const std::string& Mount(std::size_t i) const { return mounts_[i]; }
    std::size_t Mounts() const { return mounts_.size(); }
    virtual const char* Name() const = 0;

  protected:
    static void Unmount(const std::string& dir) {
        Run("fusermount3 -u -z '" + dir + "' >/dev/null 2>&1");
    }
    std::string why_;
    std::string served_;
    std::vector<std::string> mounts_;
};

// sshd with internal-sftp on a free port of 127.0.0.1; sshfs mounts.
class SftpShare : public Share {
  public:
    SftpShare(const std::string& root, std::size_t mounts) : root_(root) {
        why_ = FuseMissing();
        if (!why_.empty()) return;
        if (!Executable("/usr/sbin/sshd") || !Executable("/usr/bin/sshfs")) {
            why_ = "sshd or sshfs is missing (scripts/deps --tests)";
            return;
        }
        namespace fs = std::filesystem;
        fs::create_directories(root_ + "/share");
        served_ = root_ + "/share";
        fs::create_directories("/run/sshd");
        if (Run("ssh-keygen -q -t ed25519 -N '' -f '" + root_ + "/host' && ssh-keygen -q -t ed25519 -N '' -f '" +
                root_ + "/user'") != 0) {
            why_ = "ssh-keygen failed";
            return;
        }
        port_ = FreePort();
        std::ofstream(root_ + "/sshd_config")
            << "Port " << port_ << "\nListenAddress 127.0.0.1\nHostKey " << root_
            << "/host\nPidFile " << root_ << "/sshd.pid\nAuthorizedKeysFile " << root_
            << "/user.pub\nPermitRootLogin prohibit-password\nPasswordAuthentication no\n"
               "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\n"
               "Subsystem sftp internal-sftp\n";
        sshd_ = Child({"/usr/sbin/sshd", "-D", "-e", "-f", root_ + "/sshd_config"}, root_ + "/sshd.log");
        if (!WaitFor([&] { return Listening("127.0.0.1", port_); }, std::chrono::seconds(10))) {
            why_ = "sshd did not start (see " + root_ + "/sshd.log)";
            return;
        }
        for (std::size_t i = 0; i < mounts; ++i) {
            const std::string dir = root_ + "/ws" + std::to_string(i + 1);
            fs::create_directories(dir);
            sshfs_.emplace_back(
                std::vector<std::string>{"/usr/bin/sshfs", "-f", "-p", std::to_string(port_), "-o",
                                         "allow_other,IdentityFile=" + root_ +
                                             "/user,StrictHostKeyChecking=no,UserKnownHostsFile=/"
                                             "dev/null,BatchMode=yes",
                                         "root@127.0.0.1:" + served_, dir},
                root_ + "/sshfs" + std::to_string(i + 1) + ".log");
            if (!WaitFor([&] { return MountedAt(dir); }, std::chrono::seconds(10))) {
                why_ = "sshfs did not mount (see " + root_ + "/sshfs" + std::to_string(i + 1) + ".log)";
                return;
            }
            mounts_.push_back(dir);
        }
    }
    ~SftpShare() override {
        for (const std::string& m : mounts_) Unmount(m);
        sshfs_.clear();
        sshd_.Stop();
    }
    const char* Name() const override { return "sftp"; }

  private:
    std::string root_;
    int port_ = 0;
    Child sshd_;
    std::vector<Child> sshfs_;
};

// smbd on port 445 of an address of 127/8 that nobody else uses (smbnetfs
// reaches no other port); smbnetfs mounts.
class SmbShare : public Share {
  public:
    SmbShare(const std::string& root, std::size_t mounts) : root_(root) {
        why_ = FuseMissing();
        if (!why_.empty()) return;
        if (!Executable("/usr/sbin/smbd") || !Executable("/usr/bin/smbnetfs")) {
            why_ = "smbd or smbnetfs is missing (scripts/deps --tests)";
            return;
        }
        namespace fs = std::filesystem;
        std::mt19937 rnd(static_cast<unsigned>(getpid()) ^ static_cast<unsigned>(time(nullptr)));
        for (int i = 0; i < 50 && addr_.empty(); ++i) {
            const std::string a = "127." + std::to_string(100 + rnd() % 150) + "." +
                                  std::to_string(rnd() % 250 + 1) + "." + std::to_string(rnd() % 250 + 2);
            if (Free(a, 445)) addr_ = a;
        }
        if (addr_.empty()) {
            why_ = "no address of the loopback is free for port 445";
            return;
        }
        for (const char* d : {"share", "priv", "lock", "state", "cache", "pid", "log", "ncalrpc"})
            fs::create_directories(root_ + "/" + d);
        fs::permissions(root_ + "/share", fs::perms::all);
        served_ = root_ + "/share";
        std::ofstream(root_ + "/smb.conf")
            << "[global]\n smb ports = 445\n interfaces = " << addr_
            << "/8\n bind interfaces only = yes\n private dir = " << root_
            << "/priv\n lock directory = " << root_ << "/lock\n state directory = " << root_
            << "/state\n cache directory = " << root_ << "/cache\n pid directory = " << root_
            << "/pid\n ncalrpc dir = " << root_ << "/ncalrpc\n log file = " << root_
            << "/log/smbd.log\n passdb backend = tdbsam:" << root_
            << "/priv/passdb.tdb\n map to guest = Bad User\n guest account = root\n"
               " server role = standalone server\n disable spoolss = yes\n load printers = no\n"
               " printcap name = /dev/null\n server min protocol = SMB2\n smb2 leases = no\n"
               "[lab]\n path = "
            << served_
            << "\n read only = no\n guest ok = yes\n force user = root\n"
               // The results folder's settings as README tells them: no
               // client keeps what it writes in a cache the others cannot see.
               " oplocks = no\n level2 oplocks = no\n strict locking = auto\n";
        smbd_ = Child({"/usr/sbin/smbd", "-F", "--no-process-group", "-s", root_ + "/smb.conf"},
                      root_ + "/smbd.out");
        if (!WaitFor([&] { return Listening(addr_, 445); }, std::chrono::seconds(15))) {
            why_ = "smbd did not start (see " + root_ + "/smbd.out)";
            return;
        }
        for (std::size_t i = 0; i < mounts; ++i) {
            const std::string n = std::to_string(i + 1);
            const std::string home = root_ + "/home" + n;
            fs::create_directories(home + "/.smb");
            std::ofstream(home + "/.smb/smb.conf") << "[global]\n client min protocol = SMB2\n";
            std::ofstream(home + "/.smb/smbnetfs.conf") << "auth \"guest\" \"\"\nsmb_query_browsers false\n";
            chmod((home + "/.smb/smbnetfs.conf").c_str(), 0600);
            chmod((home + "/.smb/smb.conf").c_str(), 0600);
            const std::string dir = root_ + "/ws" + n;
            fs::create_directories(dir);
            smbnetfs_.emplace_back(
                std::vector<std::string>{"/usr/bin/smbnetfs", dir, "-f", "-o",
                                         "allow_other,config=" + home +
                                             "/.smb/smbnetfs.conf,smb_query_browsers=false,log_file=" +
                                             root_ + "/smbnetfs" + n + ".log"},
                root_ + "/smbnetfs" + n + ".out", std::vector<std::string>{"HOME=" + home});
            const std::string share = dir + "/" + addr_ + "/lab";
            if (!WaitFor([&] { return fs::is_directory(share); }, std::chrono::seconds(15))) {
                why_ = "smbnetfs did not mount (see " + root_ + "/smbnetfs" + n + ".log)";
                mounts_.push_back(dir);  // unmounted at the end all the same
                return;
            }
            mounts_.push_back(dir);
            shares_.push_back(share);
        }
    }
    ~SmbShare() override {
        for (const std::string& m : mounts_) Unmount(m);
        smbnetfs_.clear();
        smbd_.Stop();
    }
    const char* Name() const override { return "smb"; }
    // The share as mount `i` sees it (below the mount's host folder).
    const std::string& Lab(std::size_t i) const { return shares_[i]; }

  private:
    std::string root_;
    std::string addr_;
    Child smbd_;
    std::vector<Child> smbnetfs_;
    std::vector<std::string> shares_;
};

}  // namespace mtw::testing
