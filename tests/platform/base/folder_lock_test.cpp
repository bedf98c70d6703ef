// The replace routine's lock of a folder: two writers of one folder take
// turns, a holder that stands still keeps nobody waiting past the lock
// policy's bound, and on a share the lock is a lock file that names its
// holder, goes with its save and is taken over from a dead holder.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/file_result.h"
#include "platform/base/lock_policy.h"
#include "platform/base/lockfile.h"
#include "platform/base/mazovia.h"
#include "platform/base/replace.h"
#include "support/file_test.h"
#include "support/stopped_reader.h"

namespace mtw {
namespace {

constexpr const char* kLock = ".MTWZAPIS.LCK";

// A child that takes the folder `dir` (its flock, or the lock file of a
// share when `lock_file`) and stops itself while it holds it; killed when
// the object goes, or let go by Resume.
class StoppedHolder : public testing::StoppedChild {
  public:
    StoppedHolder(const std::string& dir, bool lock_file)
        : StoppedHolder(dir, lock_file, std::make_shared<LockFile>()) {}

  private:
    StoppedHolder(const std::string& dir, bool lock_file, const std::shared_ptr<LockFile>& l)
        : StoppedChild(
              [&] {
                  if (lock_file) return l->Acquire(JoinPath(dir, kLock), LockWait{}) == 0;
                  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
                  return fd >= 0 && flock(fd, LOCK_EX) == 0;
              },
              // Resumed: a holder lets go only of its own lock file.
              [l, lock_file] {
                  if (lock_file) l->Release();
              }) {}
};

class FolderLockTest : public testing::FileTest {
  protected:
    using Clock = std::chrono::steady_clock;
    // What the lock told, in order.
    std::vector<std::pair<LockEvent, std::string>> told_;
    ScopedLockListener listener_{
        [this](LockEvent e, const std::string& t) { told_.emplace_back(e, t); }};
    std::vector<LockEvent> Events() const {
        std::vector<LockEvent> out;
        for (const auto& [e, t] : told_) out.push_back(e);
        return out;
    }
    static std::string Host() {
        char host[256] = {};
        gethostname(host, sizeof host - 1);
        return host;
    }
};

// A holder standing still is waited for as long as the policy says, the
// user told why; the save is then refused and nothing is changed.
TEST_F(FolderLockTest, AStoppedHolderIsWaitedForOnlyAsLongAsTheBoundWithAMessage) {
    struct Case {
        const char* why;
        FolderLocks kind;
        std::string holder;  // how the message names it
    };
    for (const Case& c :
         {Case{"a local disk: the folder's flock", FolderLocks::kLocalDisk, MZ("inny proces")},
          Case{"a share: the lock file", FolderLocks::kShared, MZ("stanowisko ") + Host()}}) {
        SCOPED_TRACE(c.why);
        told_.clear();
        ScopedFolderLocks kind([&](const std::string&) { return c.kind; });
        // The stale age beyond the wait: the holder counts as alive.
        ScopedLockPolicy policy(LockPolicy{400, 60'000, 100});
        WriteFile("T.MTW", "old");
        StoppedHolder holder(Dir(), c.kind == FolderLocks::kShared);
        ASSERT_TRUE(holder.stopped());
        const auto start = Clock::now();
        const Result<void> saved =
            ReplaceFileContents("T.MTW", "new", {.backup = "T.BAK"});
        const auto took = Clock::now() - start;
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error().err, kErrFolderBusy);
        EXPECT_EQ(saved.error().detail, MZ("w katalogu zapisuje inny program"));
        EXPECT_GE(took, std::chrono::milliseconds(400));
        EXPECT_LT(took, std::chrono::milliseconds(2'000));
        EXPECT_EQ(ReadFile("T.MTW"), "old");
        std::set<std::string> left = testing::Names(".");
        if (c.kind == FolderLocks::kShared) {
            // The holder's own lock file stays: nobody else removes it.
            EXPECT_EQ(left.erase(kLock), 1u);
        }
        EXPECT_EQ(left, (std::set<std::string>{"T.MTW"}));
        ASSERT_EQ(Events(), (std::vector<LockEvent>{LockEvent::kWaiting, LockEvent::kWaitOver}));
        const std::string& message = told_[0].second;
        const std::string begins = MZ("Czekam na dostęp do katalogu ") + BaseName(Dir()) +
                                   MZ(": zablokował go ") + c.holder;
        EXPECT_EQ(message.rfind(begins, 0), 0u) << message;
        EXPECT_NE(message.find(MZ("Czekam najwyżej 1 s...")), std::string::npos) << message;
    }
}

TEST_F(FolderLockTest, AHolderThatLetsGoDuringTheWaitIsFollowedAtOnce) {
    for (FolderLocks kind : {FolderLocks::kLocalDisk, FolderLocks::kShared}) {
        ScopedFolderLocks k([&](const std::string&) { return kind; });
        ScopedLockPolicy policy(LockPolicy{10'000, 60'000, 0});
        WriteFile("T.MTW", "old");
        StoppedHolder holder(Dir(), kind == FolderLocks::kShared);
        ASSERT_TRUE(holder.stopped());
        const pid_t pid = fork();
        if (pid == 0) {
            usleep(200'000);
            kill(holder.pid(), SIGCONT);  // it lets go and ends
            _exit(0);
        }
        const auto start = Clock::now();
        EXPECT_TRUE(ReplaceFileContents("T.MTW", "new").ok());
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(5'000));
        waitpid(pid, nullptr, 0);
        EXPECT_EQ(ReadFile("T.MTW"), "new");
        EXPECT_EQ(testing::Names("."), (std::set<std::string>{"T.MTW"}));
    }
}

// On a share the lock file is there for the length of the save, names its
// holder and goes with it; every save and backup leaves nothing else.
TEST_F(FolderLockTest, OnAShareTheLockFileNamesItsHolderAndGoesWithTheSave) {
    ScopedFolderLocks kind([](const std::string&) { return FolderLocks::kShared; });
    WriteFile("T.MTW", "old");
    std::string during;
    ASSERT_TRUE(ReplaceFile(
                    "T.MTW",
                    [&](File& out) {
                        during = ReadFile(kLock);
                        return out.Write("new", 3);
                    },
                    {.backup = "T.BAK"})
                    .ok());
    EXPECT_EQ(during.rfind(Host() + " " + std::to_string(getpid()) + " ", 0), 0u) << during;
    EXPECT_EQ(ReadFile("T.MTW"), "new");
    EXPECT_EQ(ReadFile("T.BAK"), "old");
    ASSERT_TRUE(MakeBackup("T.MTW", "T.BAK").ok());
    EXPECT_EQ(testing::Names("."), (std::set<std::string>{"T.MTW", "T.BAK"}));
    EXPECT_TRUE(told_.empty());
}

// A dead holder's lock file (this host, no such process) is taken over at
// once and said to the run log; one that stood still past the stale age is
// taken over too, and that holder, resumed, leaves the new lock file alone.
TEST_F(FolderLockTest, ADeadOrStoppedHoldersLockFileIsTakenOverAndSaid) {
    ScopedFolderLocks kind([](const std::string&) { return FolderLocks::kShared; });
    ScopedLockPolicy policy(LockPolicy{5'000, 300, 0});
    WriteFile("T.MTW", "old");
    {
        const pid_t dead = fork();
        if (dead == 0) _exit(0);
        waitpid(dead, nullptr, 0);
        WriteFile(kLock, Host() + " " + std::to_string(dead) + " 2027-01-02 08:00:00.000000\n");
        ASSERT_TRUE(ReplaceFileContents("T.MTW", "one").ok());
        ASSERT_EQ(Events(), (std::vector<LockEvent>{LockEvent::kTakenOver}));
        EXPECT_EQ(told_[0].second, std::string("   Przejeto porzucona blokade ") + kLock + ": " +
                                       Host() + " " + std::to_string(dead) +
                                       " 2027-01-02 08:00:00.000000");
        EXPECT_EQ(testing::Names("."), (std::set<std::string>{"T.MTW"}));
    }
    told_.clear();
    StoppedHolder holder(Dir(), true);
    ASSERT_TRUE(holder.stopped());
    std::string during;
    ASSERT_TRUE(ReplaceFile("T.MTW",
                            [&](File& out) {
                                // The holder comes back while this save
                                // holds the lock it took over.
                                EXPECT_EQ(holder.Resume(), 0);
                                during = ReadFile(kLock);
                                return out.Write("two", 3);
                            })
                    .ok());
    EXPECT_EQ(during.rfind(Host() + " " + std::to_string(getpid()) + " ", 0), 0u) << during;
    EXPECT_EQ(Events(), (std::vector<LockEvent>{LockEvent::kWaiting, LockEvent::kTakenOver,
                                                LockEvent::kWaitOver}));
    EXPECT_EQ(ReadFile("T.MTW"), "two");
    EXPECT_EQ(testing::Names("."), (std::set<std::string>{"T.MTW"}));
}

// A save whose lock file another workstation took over while it wrote (it
// stood still past the stale age) finds out before its rename: the target
// and the new holder's lock file stay as they are.
TEST_F(FolderLockTest, ASaveThatLostItsLockFileReplacesNothing) {
    ScopedFolderLocks kind([](const std::string&) { return FolderLocks::kShared; });
    WriteFile("T.MTW", "old");
    const std::string other = "elsewhere 77 2027-01-02 08:00:00.000000\n";
    const Result<void> saved = ReplaceFile("T.MTW", [&](File& out) {
        WriteFile(kLock, other);
        return out.Write("new", 3);
    });
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().err, kErrLockLost);
    EXPECT_EQ(ReadFile("T.MTW"), "old");
    EXPECT_EQ(ReadFile(kLock), other);
    EXPECT_EQ(testing::Names("."), (std::set<std::string>{"T.MTW", kLock}));
}

}  // namespace
}  // namespace mtw
