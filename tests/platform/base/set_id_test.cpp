// A set-group-id process works with its user's own group and takes the set-id
// group only inside a GroupRights scope; while it holds the group it follows
// no link of its user. Shown in a child made a lab student with the closed
// lab's group as its effective and saved group, as exec of a set-id program
// makes it.

#include "platform/base/set_id.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/base/file_result.h"
#include "platform/base/path_walk.h"
#include "support/file_test.h"
#include "support/lab_accounts.h"

namespace mtw {
namespace {

class GroupRights_ : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        lab_ = testing::EnsureLabAccounts();
        const std::optional<gid_t> closed = testing::EnsureClosedLabGroup(lab_);
        if (!closed) GTEST_SKIP() << "needs the lab's accounts and groups (run as root)";
        closed_ = *closed;
        // The way to the test's folder lets the student through.
        for (std::string d = Dir(); d.size() > 1 && d != "/tmp"; d = d.substr(0, d.rfind('/'))) {
            struct stat st {};
            if (stat(d.c_str(), &st) == 0) chmod(d.c_str(), (st.st_mode & 07777) | 0711);
        }
        // The group's folder with a file the student may not reach.
        ASSERT_EQ(mkdir(Path("zamkniety").c_str(), 0770), 0);
        ASSERT_EQ(chown(Path("zamkniety").c_str(), 0, closed_), 0);
        WriteFile(Path("zamkniety/klucz"), "klucz");
        ASSERT_EQ(chown(Path("zamkniety/klucz").c_str(), 0, closed_), 0);
        ASSERT_EQ(chmod(Path("zamkniety/klucz").c_str(), 0660), 0);
        // The student's own folder.
        ASSERT_EQ(mkdir(Path("wlasny").c_str(), 0700), 0);
        ASSERT_EQ(chown(Path("wlasny").c_str(), lab_.students[0].uid, lab_.group), 0);
    }

    // Runs `work` in a child that is student 1 with the closed group as its
    // effective and saved group (the real one the lab's): 0, or the number
    // of the first check that failed.
    int AsSetIdStudent(const std::function<int()>& work) {
        const pid_t pid = fork();
        if (pid == 0) {
            const uid_t u = lab_.students[0].uid;
            if (setgroups(0, nullptr) != 0 || setresgid(lab_.group, closed_, closed_) != 0 ||
                setresuid(u, u, u) != 0)
                _exit(100);
            _exit(work());
        }
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    static bool Opens(const std::string& path) {
        const int fd = OpenNoForeignLinks(path, O_RDONLY, 0);
        if (fd < 0) return false;
        close(fd);
        return true;
    }

    testing::LabAccounts lab_;
    gid_t closed_ = 0;
};

TEST_F(GroupRights_, TheGroupIsDroppedAtOnceAndTakenOnlyInsideAScope) {
    const std::string klucz = Path("zamkniety/klucz");
    const int failed = AsSetIdStudent([&] {
        const gid_t own = getgid();
        if (getegid() != closed_) return 1;
        DropGroupRights();
        if (getegid() != own || GroupRightsHeld()) return 2;
        if (Opens(klucz) || errno != EACCES) return 3;  // as the student
        {
            const GroupRights group;
            if (getegid() != closed_ || !GroupRightsHeld()) return 4;
            if (!Opens(klucz)) return 5;
            {
                const GroupRights student(false);  // a log line inside
                if (getegid() != own || GroupRightsHeld()) return 6;
            }
            if (getegid() != closed_) return 7;
        }
        if (getegid() != own || GroupRightsHeld()) return 8;
        // Dropped once, the group does not come back in the real group.
        gid_t r = 0, e = 0, s = 0;
        if (getresgid(&r, &e, &s) != 0 || r != own || e != own || s != closed_) return 9;
        return 0;
    });
    EXPECT_EQ(failed, 0);
}

// The student's own links lead the student, never the group: while the
// group is held, a link of the student is refused whatever it leads to.
TEST_F(GroupRights_, HoldingTheGroupTheProcessFollowsNoLinkOfItsUser) {
    const std::string wlasny = Path("wlasny");
    const std::string klucz = Path("zamkniety/klucz");
    const int failed = AsSetIdStudent([&] {
        DropGroupRights();
        const int fd = open((wlasny + "/plik").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return 1;
        close(fd);
        if (symlink((wlasny + "/plik").c_str(), (wlasny + "/do_pliku").c_str()) != 0 ||
            symlink(klucz.c_str(), (wlasny + "/do_klucza").c_str()) != 0)
            return 2;
        if (!Opens(wlasny + "/do_pliku")) return 3;  // the student's own shortcut
        const GroupRights group;
        if (!Opens(klucz)) return 4;
        for (const char* link : {"/do_pliku", "/do_klucza"}) {
            if (Opens(wlasny + link) || errno != kErrForeignLink) return 5;
        }
        return 0;
    });
    EXPECT_EQ(failed, 0);
}

// A process that is no set-id program has no group to take: the scopes
// change nothing.
TEST(GroupRights, WithoutASetIdGroupTheScopesChangeNothing) {
    const gid_t before = getegid();
    DropGroupRights();
    EXPECT_EQ(getegid(), before);
    const GroupRights group;
    EXPECT_FALSE(GroupRightsHeld());
    EXPECT_EQ(getegid(), before);
}

}  // namespace
}  // namespace mtw
