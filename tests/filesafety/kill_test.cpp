// Saves of a full-size test killed (SIGKILL) at random moments, and writers
// racing on one target: the test and its backup are whole every time, and
// the next save leaves nothing behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "platform/base/replace.h"
#include "safety_support.h"

namespace mtw {
namespace {

using testing::FullTest;
using testing::MarkerOfWholeTest;
using testing::Names;

class Saves : public testing::FileTest {
  protected:
    void SetUp() override { RegisterTestTypes(); }

    // A child process that runs `save` and ends with 0 when it succeeded;
    // with a gate (a pipe), it starts when the parent closes the pipe.
    template <typename F>
    static pid_t Child(F save, const int* gate = nullptr) {
        const pid_t pid = fork();
        if (pid != 0) return pid;
        if (gate) {
            close(gate[1]);
            char c;
            while (read(gate[0], &c, 1) < 0) {
            }
        }
        _exit(save() ? 0 : 1);
    }
    static int ExitCode(pid_t pid) {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

constexpr int kKills = 100;
constexpr int kPairs = 50;

TEST_F(Saves, AKilledSaveNeverDamagesTheTestOrItsBackup) {
    TTest first = FullTest(1);
    ASSERT_TRUE(ZapiszTestDoPliku("T.MTW", first, "T.BAK").ok());
    ASSERT_TRUE(ZapiszTestDoPliku("T.MTW", first, "T.BAK").ok());
    // How long one save takes, so that the kills spread over all of it:
    // the copy to the backup, the writing, the flushes and the renames.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(ZapiszTestDoPliku("T.MTW", first, "T.BAK").ok());
    const auto one =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
            .count();
    std::mt19937 rng(20261220);
    std::uniform_int_distribution<long> moment(0, one * 5 / 4);
    TTest next = FullTest(2);
    int killed_in_the_middle = 0;
    for (int i = 0; i < kKills; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i));
        // The child says when it starts saving, so that the moment of the
        // kill is counted from there, however slow the start of a process.
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t pid = Child([&] {
            close(started[0]);
            if (write(started[1], "s", 1) != 1) return false;
            for (uint8_t m = 2;; m = static_cast<uint8_t>(m % 200 + 2)) {
                next.PytNag->SetOceny({95, 80, 65, 50, m});
                if (!ZapiszTestDoPliku("T.MTW", next, "T.BAK").ok()) return false;
            }
        });
        ASSERT_GT(pid, 0);
        close(started[1]);
        char c;
        ASSERT_EQ(read(started[0], &c, 1), 1);
        close(started[0]);
        usleep(static_cast<useconds_t>(moment(rng)));
        kill(pid, SIGKILL);
        ASSERT_EQ(ExitCode(pid), 128 + SIGKILL);
        EXPECT_GE(MarkerOfWholeTest("T.MTW"), 1);
        EXPECT_GE(MarkerOfWholeTest("T.BAK"), 1);
        if (Names(".").size() > 2) ++killed_in_the_middle;
        // The next save clears what the killed one left.
        const int before = MarkerOfWholeTest("T.MTW");
        ASSERT_TRUE(ZapiszTestDoPliku("T.MTW", first, "T.BAK").ok());
        EXPECT_EQ(MarkerOfWholeTest("T.BAK"), before);
        EXPECT_EQ(MarkerOfWholeTest("T.MTW"), 1);
        EXPECT_EQ(Names("."), (std::set<std::string>{"T.BAK", "T.MTW"}));
    }
    // The kills must have met saves in progress, or nothing was tried.
    EXPECT_GT(killed_in_the_middle, kKills / 4);
}

TEST_F(Saves, TwoWritersRacingLeaveTheWholeTestOfOneThatSucceeded) {
    TTest base = FullTest(1);
    ASSERT_TRUE(ZapiszTestDoPliku("T.MTW", base, "T.BAK").ok());
    TTest a = FullTest(10), b = FullTest(20);
    for (int i = 0; i < kPairs; ++i) {
        SCOPED_TRACE("pair " + std::to_string(i));
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        const pid_t pa = Child([&] { return ZapiszTestDoPliku("T.MTW", a, "T.BAK").ok(); }, gate);
        const pid_t pb = Child([&] { return ZapiszTestDoPliku("T.MTW", b, "T.BAK").ok(); }, gate);
        close(gate[0]);
        close(gate[1]);  // both start now
        const int ra = ExitCode(pa), rb = ExitCode(pb);
        const int m = MarkerOfWholeTest("T.MTW");
        ASSERT_TRUE(m == 10 || m == 20) << m;
        EXPECT_EQ(m == 10 ? ra : rb, 0) << "the file's writer reported a failure";
        // The saves took turns: the backup is the whole file before the
        // last save, the other writer's or the one before both.
        const int bak = MarkerOfWholeTest("T.BAK");
        EXPECT_TRUE(bak == 1 || bak == 10 || bak == 20) << bak;
        EXPECT_EQ(Names("."), (std::set<std::string>{"T.BAK", "T.MTW"}));
        ASSERT_TRUE(ZapiszTestDoPliku("T.MTW", base, "T.BAK").ok());
    }
}

// The companion tool's import, run twice at once onto one target, as two
// teachers at two machines of a lab would.
TEST_F(Saves, TwoImportsAtOnceNeverLeaveADamagedTest) {
    std::string small, large;
    for (int i = 0; i < 3; ++i) small += "Q" + std::to_string(i) + "\r\nA\r\nB\r\nC\r\n";
    for (int i = 0; i < 5000; ++i) large += "Pytanie " + std::to_string(i) + "\r\nA\r\nB\r\nC\r\n";
    WriteFile("SMALL.DIC", small);
    WriteFile("LARGE.DIC", large);
    const std::string tool = "'" MTW_TOOL "' import --force ";
    const std::string both = "(" + tool + "SMALL.DIC T.MTW >/dev/null 2>&1; echo $? >a.rc) & (" +
                             tool + "LARGE.DIC T.MTW >/dev/null 2>&1; echo $? >b.rc) & wait";
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("pair " + std::to_string(i));
        ASSERT_EQ(std::system(both.c_str()), 0);
        EXPECT_EQ(ReadFile("a.rc"), "0\n");
        EXPECT_EQ(ReadFile("b.rc"), "0\n");
        for (const char* name : {"T.MTW", "T.BAK"}) {
            if (i == 0 && std::string(name) == "T.BAK" && !FileExists(name)) continue;
            Result<TTest> r = OdczytajTest(name, SprawdzanieHasla::kPomin);
            ASSERT_EQ(RodzajBledu(r), BladTestu::kBrak) << name;
            const int n = r->TestKol->Count();
            EXPECT_TRUE(n == 3 || n == 5000) << name << ": " << n;
        }
        EXPECT_EQ(Names("."), (std::set<std::string>{"LARGE.DIC", "SMALL.DIC", "T.BAK", "T.MTW",
                                                     "a.rc", "b.rc"}));
    }
}

}  // namespace
}  // namespace mtw
