#pragma once
// The accounts of a school lab, for tests of what ordinary users may do with
// each other's files: root ignores permission bits, so a test run as root
// proves nothing about them. Run as root (as CI runs), the set-up makes the
// group `uczniowie`, the students `uczen1`..`uczen3` and the teacher
// `nauczyciel` (all members of the group) with useradd, once per machine;
// the work of each account is then done in a child process switched to it.
// Run as an ordinary user, there is one account, the user's own.

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mtw::testing {

inline constexpr const char* kLabGroup = "uczniowie";

struct LabAccount {
    std::string name;
    uid_t uid = 0;
    gid_t gid = 0;  // the lab group
};

struct LabAccounts {
    bool separate = false;  // false: every account is the running user
    gid_t group = 0;
    std::vector<LabAccount> students;  // uczen1..uczen3
    LabAccount teacher;
};

namespace lab_detail {

inline bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool LookUp(const std::string& name, LabAccount* out, gid_t group) {
    const passwd* pw = getpwnam(name.c_str());
    if (!pw) return false;
    *out = {name, pw->pw_uid, group};
    return true;
}

}  // namespace lab_detail

// The lab's accounts, made when missing (as root). Tests of several
// processes at once may call this together: the creation is serialised by a
// lock file, since useradd refuses to run beside itself.
inline LabAccounts EnsureLabAccounts() {
    LabAccounts lab;
    if (geteuid() != 0) {
        const LabAccount self{"", getuid(), getgid()};
        lab.group = getgid();
        lab.students = {self, self, self};
        lab.teacher = self;
        return lab;
    }
    const int lock = open("/tmp/.mtw-lab-accounts.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock >= 0) flock(lock, LOCK_EX);
    if (!getgrnam(kLabGroup)) lab_detail::Run(std::string("groupadd ") + kLabGroup);
    const group* gr = getgrnam(kLabGroup);
    bool ok = gr != nullptr;
    if (ok) lab.group = gr->gr_gid;
    auto make = [&](const std::string& name, LabAccount* out) {
        if (!ok) return;
        if (!getpwnam(name.c_str()))
            lab_detail::Run("useradd -M -N -g " + std::string(kLabGroup) +
                            " -s /usr/sbin/nologin -d /nonexistent " + name);
        ok = lab_detail::LookUp(name, out, lab.group);
    };
    lab.students.resize(3);
    for (int i = 0; i < 3; ++i) make("uczen" + std::to_string(i + 1), &lab.students[i]);
    make("nauczyciel", &lab.teacher);
    if (lock >= 0) close(lock);
    lab.separate = ok;
    if (!ok) {
        // No accounts could be made (no useradd): everything runs as root,
        // which the tests that need two users tell apart by `separate`.
        const LabAccount self{"root", 0, 0};
        lab.students = {self, self, self};
        lab.teacher = self;
    }
    return lab;
}

// The group of a closed lab (README, "Pracownia"): it owns the tests, the
// results file and the journal, the student program is installed set-id to
// it, the teacher is in it and the students are not. Made when missing (as
// root), with the teacher added; nullopt when it could not be.
inline constexpr const char* kClosedLabGroup = "mtw";

inline std::optional<gid_t> EnsureClosedLabGroup(const LabAccounts& lab) {
    if (geteuid() != 0 || !lab.separate) return std::nullopt;
    const int lock = open("/tmp/.mtw-lab-accounts.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock >= 0) flock(lock, LOCK_EX);
    if (!getgrnam(kClosedLabGroup)) lab_detail::Run(std::string("groupadd -r ") + kClosedLabGroup);
    const group* gr = getgrnam(kClosedLabGroup);
    std::optional<gid_t> out;
    if (gr) out = gr->gr_gid;
    if (lock >= 0) close(lock);
    return out;
}

// Turns the calling process (a child made for it) into `who` with `mask` as
// its umask; false when it could not. Not root: only the umask changes.
inline bool BecomeAccount(const LabAccount& who, mode_t mask) {
    if (geteuid() == 0 && who.uid != 0) {
        const gid_t groups[] = {who.gid};
        if (setgroups(1, groups) != 0 || setgid(who.gid) != 0 || setuid(who.uid) != 0)
            return false;
    }
    umask(mask);
    return true;
}

// Runs `work` in a child process as `who` (its group the lab group, no
// other groups) with `mask` as its umask, and returns work's result, or -1
// when the child could not become `who` or died. The parent is untouched.
inline int RunAs(const LabAccount& who, mode_t mask, const std::function<int()>& work) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (!BecomeAccount(who, mask)) _exit(255);
        _exit(work() & 0xff);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    const int code = WEXITSTATUS(status);
    return code == 255 ? -1 : code;
}

// A folder shared by the class, as the lab's set-up makes it: owned by the
// teacher and the lab group, setgid (new files get the group) and writable
// by the group (chgrp uczniowie; chmod 2775). Its parents must let the
// accounts in: the chain of folders up to it is opened for search.
inline bool MakeSharedFolder(const std::string& path, const LabAccounts& lab) {
    if (mkdir(path.c_str(), 0775) != 0) return false;
    if (geteuid() == 0) {
        if (chown(path.c_str(), lab.teacher.uid, lab.group) != 0) return false;
        // A test's own temporary folder is private (mkdtemp): the accounts
        // must pass through it.
        std::string parent = path.substr(0, path.find_last_of('/'));
        while (!parent.empty() && parent != "/tmp" && parent != "/") {
            struct stat st {};
            if (stat(parent.c_str(), &st) == 0) chmod(parent.c_str(), (st.st_mode & 07777) | 0711);
            parent = parent.substr(0, parent.find_last_of('/'));
        }
    }
    return chmod(path.c_str(), 02775) == 0;
}

}  // namespace mtw::testing
