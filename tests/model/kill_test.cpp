// Saves of a full-size test killed (SIGKILL) at random moments, and writers
// racing on one target: the test and its backup are whole every time, and
// the next save leaves nothing behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "model/plik_testu.h"
#include "model/pyt_wpis.h"
#include "platform/base/replace.h"
#include "support/file_test.h"

namespace mtw {
namespace {

using testing::Names;

// A test as large as a test can be: 16380 written-answer questions, each
// with a text that names it and one accepted answer. `marker` goes into the
// grading scale, so that the writer of a file can be told.
TTest FullTest(uint8_t marker) {
    TTest t = NowyTest();
    for (int i = 0; i < MaxCollectionSize; ++i) {
        Pytanie p;
        p.Pytanie = "Pytanie numer " + std::to_string(i) + " o tresci dosc dlugiej jak na test";
        p.Odpowiedzi[0] = {"odpowiedz " + std::to_string(i), 1};
        t.TestKol->Insert(TPyt_Wpis::OdczytajZPliku(p));
    }
    t.PytNag->SetOceny({95, 80, 65, 50, marker});
    return t;
}

// The marker of a whole test file, or -1 when the file is damaged (not all
// questions there, or any of them not as written).
int MarkerOfWholeTest(const std::string& path) {
    Result<TTest> r = OdczytajTest(path, SprawdzanieHasla::kPomin);
    if (RodzajBledu(r) != BladTestu::kBrak || r->TestKol->Count() != MaxCollectionSize) return -1;
    const int last = MaxCollectionSize - 1;
    Pytanie p;
    r->TestKol->AtAs<TPyt_Wpis>(last)->Odczytaj(p);
    if (p.Pytanie.rfind("Pytanie numer " + std::to_string(last) + " ", 0) != 0) return -1;
    TOceny o;
    r->PytNag->GetOceny(o);
    return o[4];
}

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

}  // namespace
}  // namespace mtw
