// Reaching files without another user's link: the rule for links on the
// way, and the programs' own opens and saves raced by a student who swaps a
// link or a folder in and out while they run.

#include "platform/base/path_walk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/printer.h"
#include "platform/base/replace.h"
#include "support/file_test.h"

namespace mtw {
namespace {

namespace fs = std::filesystem;
using testing::Names;

constexpr uid_t kStudent = 4321;  // the owner of the planted links

class Links : public testing::FileTest {
  protected:
    void SetUp() override {
        testing::FileTest::SetUp();
        fs::create_directory("private");
        WriteFile("private/VICTIM", "the teacher's own file");
        ASSERT_EQ(chmod("private/VICTIM", 0600), 0);
        ASSERT_EQ(chmod("private", 0700), 0);
        fs::create_directory("lab");
    }
    // A link of `owner` (another user's needs root to be made here).
    static bool Plant(const std::string& target, const std::string& link, uid_t owner) {
        std::error_code ec;
        fs::create_symlink(target, link, ec);
        if (ec) return false;
        return owner == geteuid() || lchown(link.c_str(), owner, owner) == 0;
    }
    bool VictimWhole() const {
        return ReadFile("private/VICTIM") == "the teacher's own file" &&
               Names("private") == std::set<std::string>{"VICTIM"};
    }
};

// Every open the programs make of a file in a shared folder, by its path.
struct Open {
    const char* what;
    std::function<int(const std::string&)> run;  // 0 when it wrote
};

int Append(const std::string& path) {
    File f;
    if (int err = f.Open(path, OpenMode::kOpenOrCreate)) return err;
    uint64_t end = 0;
    if (int err = f.Size(&end)) return err;
    if (int err = f.Seek(end)) return err;
    return f.Write("x", 1);
}

int WriteExisting(const std::string& path) {
    File f;
    if (int err = f.OpenRegular(path, OpenMode::kReadWrite)) return err;
    return f.Write("x", 1);
}

int Replace(const std::string& path) {
    const Result<void> r = ReplaceFileContents(path, "x", {.sync = false});
    return r.ok() ? 0 : r.error().err;
}

int ReplaceWithBackup(const std::string& path) {
    const Result<void> r =
        ReplaceFileContents(path, "x", {.backup = BackupName(path), .sync = false});
    return r.ok() ? 0 : r.error().err;
}

int Print(const std::string& path) {
    Result<std::unique_ptr<PrinterPort>> port = OpenPrinter(path);
    if (!port.ok()) return port.error().err;
    (*port)->Write("x");
    return (*port)->Close() ? 0 : EIO;
}

int Create(const std::string& path) {
    File f;
    const int err = CreateForFolderGroup(path, &f);
    if (err == 0) f.Write("x", 1);
    return err;
}

const Open kOpens[] = {
    {"append (run logs, journal)", Append},
    {"write an existing file (results)", WriteExisting},
    {"replace (tests, options, exports)", Replace},
    {"replace with a backup", ReplaceWithBackup},
    {"printer file", Print},
    {"create for the class (results)", Create},
};

TEST_F(Links, AnotherUsersLinkAnywhereOnThePathIsRefusedByEveryOpen) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user's here";
    ASSERT_TRUE(Plant("../private/VICTIM", "lab/OUT", kStudent));
    ASSERT_TRUE(Plant("../private", "lab/sub", kStudent));
    for (const Open& o : kOpens) {
        for (const char* path : {"lab/OUT", "lab/sub/VICTIM", "lab/sub/NEW"}) {
            SCOPED_TRACE(std::string(o.what) + " of " + path);
            EXPECT_EQ(o.run(path), kErrForeignLink);
            EXPECT_TRUE(VictimWhole());
        }
    }
    // The same from an absolute path, and with a chain whose second link is
    // the foreign one.
    ASSERT_TRUE(Plant("sub", "lab/mine", geteuid()));
    for (const Open& o : kOpens) {
        SCOPED_TRACE(o.what);
        EXPECT_EQ(o.run(Path("lab/mine/VICTIM")), kErrForeignLink);
        EXPECT_TRUE(VictimWhole());
    }
    OpenFolder folder;
    std::string name;
    EXPECT_EQ(ReachEntry("lab/sub/VICTIM", false, &folder, &name), kErrForeignLink);
    EXPECT_EQ(RemoveFile("lab/sub/VICTIM"), kErrForeignLink);
    EXPECT_EQ(RenameFile("lab/sub/VICTIM", "lab/GOT"), kErrForeignLink);
    EXPECT_TRUE(VictimWhole());
}

TEST_F(Links, TheUsersOwnAndRootsLinksAreFollowedInEveryPart) {
    // The user's own: in the folder part, in the last place, relative and
    // absolute, a chain of them; ".." after a link is the parent of where
    // it led.
    fs::create_directories("real/deep");
    WriteFile("real/deep/F", "old");
    ASSERT_TRUE(Plant("real/deep", "near", geteuid()));
    ASSERT_TRUE(Plant(Path("near"), "far", geteuid()));
    ASSERT_TRUE(Plant("deep/F", "real/F.LINK", geteuid()));
    for (const char* path : {"near/F", "far/F", "real/F.LINK", "near/../deep/F"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Replace(path), 0);
        EXPECT_EQ(ReadFile("real/deep/F"), "x");
        EXPECT_TRUE(fs::is_symlink("near") && fs::is_symlink("far") &&
                    fs::is_symlink("real/F.LINK"));
        EXPECT_EQ(Append(path), 0);
        EXPECT_EQ(ReadFile("real/deep/F"), "xx");
    }
    // Root's links are followed for anyone (/tmp, /var/run made by the
    // system): /proc/self is one.
    File status;
    EXPECT_EQ(status.Open("/proc/self/status", OpenMode::kRead), 0);
    // A loop ends with ELOOP, a dangling link in the last place of a create
    // makes the file it names.
    ASSERT_TRUE(Plant("loop2", "loop1", geteuid()));
    ASSERT_TRUE(Plant("loop1", "loop2", geteuid()));
    EXPECT_EQ(Append("loop1"), ELOOP);
    ASSERT_TRUE(Plant("real/MADE", "dangling", geteuid()));
    EXPECT_EQ(Append("dangling"), 0);
    EXPECT_EQ(ReadFile("real/MADE"), "x");
}

TEST_F(Links, RootIsHeldToTheSameRule) {
    if (geteuid() != 0) GTEST_SKIP() << "runs as root";
    // Root follows only root's links: a link of the teacher in a shared
    // folder is refused to root as well.
    ASSERT_TRUE(Plant("/etc/passwd", "lab/PRS310_T.WYN", 1000));
    EXPECT_EQ(WriteExisting("lab/PRS310_T.WYN"), kErrForeignLink);
    EXPECT_EQ(Append("lab/PRS310_T.WYN"), kErrForeignLink);
}

// A student swaps `a` and `b` with renameat2(RENAME_EXCHANGE) as fast as
// the machine lets them, until stopped.
class Swapper {
  public:
    Swapper(const std::string& a, const std::string& b) {
        pid_ = fork();
        if (pid_ == 0) {
            for (;;) renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
        }
    }
    ~Swapper() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool running() const { return pid_ > 0; }

  private:
    pid_t pid_ = -1;
};

// The tries of each race: the code before the walk lost it within 40.
constexpr int kTries = 2000;

struct Tally {
    int won = 0;      // the victim was written
    int wrote = 0;    // the open wrote the student's own file
    int refused = 0;  // the open met the link and refused it
};

Tally Race(const Open& o, const std::string& path, const std::function<bool()>& victim_whole,
           const std::function<void()>& restore) {
    Tally t;
    for (int i = 0; i < kTries; ++i) {
        const int err = o.run(path);
        if (err == 0) ++t.wrote;
        if (err == kErrForeignLink) ++t.refused;
        if (!victim_whole()) {
            ++t.won;
            restore();
        }
    }
    return t;
}

TEST_F(Links, ASwapOfTheLastPartDuringTheOpenNeverReachesTheVictim) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user's here";
    int refused = 0;
    for (const Open& o : kOpens) {
        SCOPED_TRACE(o.what);
        fs::remove_all("lab");
        fs::create_directory("lab");
        WriteFile("lab/OUT", "the student's own");
        ASSERT_TRUE(Plant("../private/VICTIM", "lab/OUT.swap", kStudent));
        Tally t;
        {
            Swapper swapper("lab/OUT", "lab/OUT.swap");
            ASSERT_TRUE(swapper.running());
            t = Race(o, "lab/OUT", [&] { return VictimWhole(); },
                     [&] { WriteFile("private/VICTIM", "the teacher's own file"); });
        }
        EXPECT_EQ(t.won, 0);
        refused += t.refused;
        if (std::string(o.what).starts_with("create")) continue;  // the name exists at once
        EXPECT_GT(t.wrote, 0);
    }
    // The race was run: the opens met the link as well as the file.
    EXPECT_GT(refused, 0);
}

TEST_F(Links, ASwapOfAFolderOnTheWayNeverReachesTheVictimsFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user's here";
    int refused = 0;
    for (const Open& o : kOpens) {
        SCOPED_TRACE(o.what);
        fs::remove_all("lab");
        fs::create_directories("lab/sub");
        WriteFile("lab/sub/VICTIM", "the student's own");
        ASSERT_TRUE(Plant("../private", "lab/sub.swap", kStudent));
        Tally t;
        {
            Swapper swapper("lab/sub", "lab/sub.swap");
            ASSERT_TRUE(swapper.running());
            t = Race(o, "lab/sub/VICTIM", [&] { return VictimWhole(); }, [&] {
                for (const std::string& n : Names("private"))
                    if (n != "VICTIM") fs::remove(Path("private/" + n));
                WriteFile("private/VICTIM", "the teacher's own file");
            });
        }
        EXPECT_EQ(t.won, 0);
        refused += t.refused;
    }
    EXPECT_GT(refused, 0);
}

TEST_F(Links, APrinterFileThatIsAFifoIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo("lab/druk.txt", 0666), 0);
    // With no reader (the open would wait for one) and with a reader that
    // would take the printout.
    for (const bool reader : {false, true}) {
        SCOPED_TRACE(reader ? "a reader waits" : "no reader");
        const int fd = reader ? open("lab/druk.txt", O_RDONLY | O_NONBLOCK) : -1;
        const pid_t pid = fork();
        if (pid == 0) {
            alarm(10);  // a wait for a reader ends the child, and the test fails
            Result<std::unique_ptr<PrinterPort>> port = OpenPrinter("lab/druk.txt");
            _exit(!port.ok() && port.error().err == kErrNotRegularFile ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        if (fd >= 0) {
            char c;
            EXPECT_LE(read(fd, &c, 1), 0) << "the reader got the printout";
            close(fd);
        }
    }
    EXPECT_EQ(Replace("lab/druk.txt"), kErrNotRegularFile);
    EXPECT_EQ(WriteExisting("lab/druk.txt"), kErrNotRegularFile);
    // A printer file that is a regular file is emptied and written.
    WriteFile("lab/plik.txt", "old printout, longer");
    EXPECT_EQ(Print("lab/plik.txt"), 0);
    EXPECT_EQ(ReadFile("lab/plik.txt"), "x");
}

}  // namespace
}  // namespace mtw
