// The locks of a shared folder: the lock file and its holder, the bounded
// wait for a byte-range lock, the probe, and the kind of folder.

#include "platform/base/lockfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>
#include <string>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/file_faults.h"
#include "support/file_test.h"
#include "support/stopped_reader.h"

namespace mtw {
namespace {

namespace fs = std::filesystem;

// A wait of `ms` that notes what it is told.
struct Told {
    std::vector<std::string> waits;
    std::vector<std::string> stale;
    LockWait Wait(uint64_t ms, uint64_t stale_ms = 60'000) {
        LockWait w;
        w.wait_ms = ms;
        w.stale_after_ms = stale_ms;
        w.notice_after_ms = 0;
        w.on_wait = [this](const std::string& h) { waits.push_back(h); };
        w.on_stale = [this](const std::string& h) { stale.push_back(h); };
        return w;
    }
};

uint64_t MsSince(std::chrono::steady_clock::time_point t) {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - t)
                                     .count());
}

class LockFileTest : public testing::FileTest {
  protected:
    static void Age(const std::string& path, std::chrono::seconds by) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - by);
    }
    Told told_;
};

TEST_F(LockFileTest, IsExclusiveAndNamesItsHolderHostProcessAndTime) {
    LockFile a, b;
    ASSERT_EQ(a.Acquire("X.LCK", told_.Wait(0)), 0);
    const std::string text = ReadFile("X.LCK");
    EXPECT_EQ(text, a.text());
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    EXPECT_TRUE(std::regex_match(text, std::regex(std::string(host) + " " +
                                                  std::to_string(getpid()) +
                                                  " \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{6}\n")))
        << text;
    // A live holder is waited for as long as the bound, and the waiter is
    // told once who holds it.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(b.Acquire("X.LCK", told_.Wait(150)), EAGAIN);
    EXPECT_GE(MsSince(start), 150u);
    ASSERT_EQ(told_.waits.size(), 1u);
    EXPECT_EQ(told_.waits[0] + "\n", text);
    EXPECT_TRUE(told_.stale.empty());
    a.Release();
    EXPECT_FALSE(fs::exists("X.LCK"));
    EXPECT_EQ(b.Acquire("X.LCK", told_.Wait(30)), 0);
}

TEST_F(LockFileTest, AStaleLockThatCannotBeRemovedEndsTheWaitWithItsCause) {
    // Another user's lock file in a folder with the sticky bit, left long
    // ago: stale, yet this user may not remove it. The wait must end,
    // without spinning.
    WriteFile("X.LCK", "elsewhere 123 2026-12-31 08:00:00.000000\n");
    Age("X.LCK", std::chrono::hours(2));
    int tries = 0;
    ScopedFileFault sticky([&](FileOp op, const std::string& path, uint64_t, std::size_t*) {
        if (op != FileOp::kRemove || BaseName(path) != "X.LCK") return 0;
        ++tries;
        return EPERM;
    });
    LockFile a;
    EXPECT_EQ(a.Acquire("X.LCK", told_.Wait(100)), EPERM);
    EXPECT_FALSE(a.Held());
    // One try per pause of the wait, not thousands.
    EXPECT_GE(tries, 1);
    EXPECT_LE(tries, 12);
    EXPECT_TRUE(told_.stale.empty());
    EXPECT_EQ(ReadFile("X.LCK"), "elsewhere 123 2026-12-31 08:00:00.000000\n");
}

TEST_F(LockFileTest, ADeadHoldersLockIsTakenOverAndSaidOnce) {
    struct Case {
        const char* why;
        std::string text;
        std::chrono::seconds age;
        uint64_t stale_ms;  // the stale age of the wait
    };
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    for (const Case& c :
         {Case{"this host, the process is gone", std::string(host) + " " + std::to_string(pid) + " t\n",
               std::chrono::seconds(0), 60'000},
          Case{"another host, unchanged for the stale age", "elsewhere 123 t\n",
               std::chrono::seconds(0), 100},
          Case{"another host, left long ago", "elsewhere 123 t\n", std::chrono::hours(1), 60'000},
          Case{"an older program's lock file", "elsewhere 123\n", std::chrono::hours(1), 60'000}}) {
        SCOPED_TRACE(c.why);
        told_ = Told{};
        WriteFile("X.LCK", c.text);
        Age("X.LCK", c.age);
        LockFile a;
        ASSERT_EQ(a.Acquire("X.LCK", told_.Wait(2'000, c.stale_ms)), 0);
        EXPECT_EQ(ReadFile("X.LCK"), a.text());
        ASSERT_EQ(told_.stale.size(), 1u);
        EXPECT_EQ(told_.stale[0] + "\n", c.text);
    }
}

TEST_F(LockFileTest, ALiveHolderOfAnotherHostIsNotTakenOverWhileItsLockChanges) {
    // Each new holder makes a new lock file: a lock file that changes is
    // no dead holder's, however long the waiter waits.
    LockFile a;
    WriteFile("X.LCK", "elsewhere 99 t\n");
    const auto start = std::chrono::steady_clock::now();
    std::thread holders([&] {
        for (int i = 0; MsSince(start) < 400; ++i) {
            WriteFile("X.LCK", "elsewhere " + std::to_string(100 + i) + " t\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    });
    EXPECT_EQ(a.Acquire("X.LCK", told_.Wait(300, 150)), EAGAIN);
    holders.join();
    EXPECT_TRUE(told_.stale.empty());
}

TEST_F(LockFileTest, AHolderTakenOverFindsOutAndLeavesTheNewHoldersLockFile) {
    LockFile stopped, next;
    ASSERT_EQ(stopped.Acquire("X.LCK", told_.Wait(0)), 0);
    EXPECT_TRUE(stopped.StillHeld());
    // The holder stands still past the stale age: another program takes
    // its lock file over as a dead holder's.
    const std::string other = "elsewhere 77 t\n";
    fs::remove("X.LCK");
    WriteFile("X.LCK", other);
    EXPECT_FALSE(stopped.StillHeld());
    stopped.Release();
    EXPECT_EQ(ReadFile("X.LCK"), other);
    // Removed too, a lock file is no longer held.
    fs::remove("X.LCK");
    ASSERT_EQ(next.Acquire("X.LCK", told_.Wait(0)), 0);
    fs::remove("X.LCK");
    EXPECT_FALSE(next.StillHeld());
}

TEST_F(LockFileTest, ACreateThatFailsSaysWhy) {
    ScopedFileFault fault(CannotOpen("X.LCK"));
    LockFile a;
    EXPECT_EQ(a.Acquire("X.LCK", told_.Wait(30)), EACCES);
    EXPECT_FALSE(a.Held());
}

// The start check tries the lock once and waits for nothing: whatever lock
// file it finds is a reservation going on now, never one to take over, be
// it another host's, a dead process's of this host or one left long ago.
TEST_F(LockFileTest, AProbeThatNeverWaitsTakesNoLockFileOver) {
    const std::string here = LockOwnerText().substr(0, LockOwnerText().find(' '));
    for (const std::string& holder : {std::string("ws07 4242 2027-01-02 08:00:00.000000\n"),
                                      here + " 999999999 2027-01-02 08:00:00.000000\n",
                                      std::string("")}) {
        SCOPED_TRACE(holder);
        WriteFile("X.LCK", holder);
        Age("X.LCK", std::chrono::hours(1));
        LockFile probe;
        const LockWait never;
        EXPECT_EQ(probe.Acquire("X.LCK", never), EAGAIN);
        EXPECT_FALSE(probe.Held());
        EXPECT_EQ(ReadFile("X.LCK"), holder);
    }
}

// A FUSE client closes a file on the server a moment after close returns,
// and an SMB server refuses to remove a file still open: the holder's
// removal is tried again, so the next student does not wait out the stale
// age behind a lock file nobody holds.
TEST_F(LockFileTest, ARemovalRefusedWhileTheServerStillHasTheFileOpenIsTriedAgain) {
    LockFile a;
    ASSERT_EQ(a.Acquire("X.LCK", told_.Wait(30)), 0);
    int refused = 0;
    ScopedFileFault busy([&](FileOp op, const std::string& path, uint64_t, std::size_t*) {
        return op == FileOp::kRemove && BaseName(path) == "X.LCK" && refused++ < 5 ? EBUSY : 0;
    });
    a.Release();
    EXPECT_GT(refused, 5);
    EXPECT_FALSE(fs::exists("X.LCK"));
}

// An sftp server has no answer for "the name exists": sshfs reports a lost
// exclusive create as EPERM, and a client whose entry went while the kernel
// looked says ESTALE or ENOENT, smbnetfs EIO. A lost race is waited for like a holder;
// a create that keeps failing with no lock file there fails with its cause.
TEST_F(LockFileTest, AnExclusiveCreateLostAsTheClientSaysIsARaceNotARefusal) {
    for (const int err : {EPERM, ESTALE, ENOENT, EIO}) {
        SCOPED_TRACE(err);
        int failed = 0;
        {
            ScopedFileFault lost([&](FileOp op, const std::string& path, uint64_t, std::size_t*) {
                return op == FileOp::kOpen && BaseName(path) == "X.LCK" && failed++ < 3 ? err : 0;
            });
            LockFile a;
            EXPECT_EQ(a.Acquire("X.LCK", told_.Wait(2'000)), 0);
            EXPECT_TRUE(a.Held());
        }
        EXPECT_GT(failed, 3);
        EXPECT_FALSE(fs::exists("X.LCK"));
        // Behind an existing lock file the same answer is a holder's lock.
        WriteFile("X.LCK", "ws07 4242 t\n");
        {
            ScopedFileFault taken([&](FileOp op, const std::string& path, uint64_t, std::size_t*) {
                return op == FileOp::kOpen && BaseName(path) == "X.LCK" ? err : 0;
            });
            LockFile b;
            EXPECT_EQ(b.Acquire("X.LCK", told_.Wait(50)), EAGAIN);
        }
        fs::remove("X.LCK");
    }
    ScopedFileFault refused([](FileOp op, const std::string& path, uint64_t, std::size_t*) {
        return op == FileOp::kOpen && BaseName(path) == "X.LCK" ? EPERM : 0;
    });
    LockFile c;
    EXPECT_EQ(c.Acquire("X.LCK", told_.Wait(10'000)), EPERM);
}

TEST_F(LockFileTest, AStoppedReaderHoldingAReadLockIsWaitedForOnlyAsLongAsTheBound) {
    WriteFile("R.WYN", "x");
    testing::StoppedReader reader(Path("R.WYN"));
    ASSERT_TRUE(reader.stopped());
    File f;
    ASSERT_EQ(f.Open(Path("R.WYN"), OpenMode::kReadWrite), 0);
    EXPECT_EQ(f.TryLock(), EAGAIN);  // at once, never waiting
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(LockWithin(f, told_.Wait(200)), EAGAIN);
    const uint64_t ms = MsSince(start);
    EXPECT_GE(ms, 200u);
    EXPECT_LT(ms, 5'000u);
    EXPECT_EQ(told_.waits, std::vector<std::string>{""});
}

TEST_F(LockFileTest, ALockThatComesFreeDuringTheWaitIsTaken) {
    WriteFile("R.WYN", "x");
    File held, f;
    ASSERT_EQ(f.Open(Path("R.WYN"), OpenMode::kReadWrite), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        File h;
        if (h.Open(Path("R.WYN"), OpenMode::kReadWrite) != 0 || h.TryLock() != 0) _exit(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(LockWithin(f, told_.Wait(5'000)), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(LockFileTest, TheProbeFindsLocksOnAnOrdinaryFolderAndLeavesNothing) {
    EXPECT_EQ(ProbeByteRangeLocks(Dir()), 0);
    EXPECT_TRUE(fs::is_empty(Dir()));
    EXPECT_EQ(ProbeByteRangeLocks(Path("missing")), ENOENT);
    // The probe is removed through the fault seam, as every file is.
    std::vector<std::string> removed;
    ScopedFileFault seen([&](FileOp op, const std::string& path, uint64_t, std::size_t*) {
        if (op == FileOp::kRemove) removed.push_back(BaseName(path));
        return 0;
    });
    EXPECT_EQ(ProbeByteRangeLocks(Dir()), 0);
    EXPECT_EQ(removed, std::vector<std::string>{".lock-probe-" + std::to_string(getpid())});
}

TEST_F(LockFileTest, AFolderIsALocalDiskOnlyWhenItsFileSystemIsKnownToBeOne) {
    EXPECT_EQ(LocksOfFolder(Dir()), FolderLocks::kLocalDisk);  // the test's temporary folder
    EXPECT_EQ(LocksOfFolder("/proc"), FolderLocks::kShared);        // not known: unsure
    EXPECT_EQ(LocksOfFolder(Path("missing")), FolderLocks::kShared);
    ScopedFolderLocks share([](const std::string&) { return FolderLocks::kShared; });
    EXPECT_EQ(LocksOfFolder(Dir()), FolderLocks::kShared);
}

TEST_F(LockFileTest, TheTrueSizeOfALocalFileIsItsSizeAndAFailedReadAtItsEndIsItsFailure) {
    WriteFile("T.WYN", std::string(190, 'x'));
    File f;
    ASSERT_EQ(f.Open(Path("T.WYN"), OpenMode::kReadWrite), 0);
    uint64_t size = 0;
    ASSERT_EQ(f.TrueSize(&size), 0);
    EXPECT_EQ(size, 190u);
    // A read at the end that fails is the true size's failure.
    ScopedFileFault fault([](FileOp op, const std::string&, uint64_t at, std::size_t*) {
        return op == FileOp::kRead && at == 190 ? EIO : 0;
    });
    EXPECT_EQ(f.TrueSize(&size), EIO);
}

}  // namespace
}  // namespace mtw
