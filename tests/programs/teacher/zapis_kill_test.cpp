// A save killed at any moment (kill -9) leaves the test whole under its own
// name, the old version or the new one, and a whole backup beside it.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/base/dirlist.h"
#include "platform/stream/memstream.h"
#include "teacher/zapis_testu.h"
#include "teacher_fixture.h"

namespace mtw::testing {
namespace {

using namespace ::mtw::nauczyciel;

// Writes `bajty` as the new contents.
PiszTest Bajty(const std::string& bajty) {
    return [&bajty](TStream& s) { s.Write(bajty.data(), bajty.size()); };
}

std::string Obraz(char znak) {
    TTest t = NowyTest();
    for (int i = 0; i < MaxCollectionSize; ++i) {
        Pytanie p;
        p.Pytanie = std::string(255, znak);
        for (int a = 0; a < 4; ++a) p.Odpowiedzi[a] = {std::string(255, 'a' + a), 1};
        t.TestKol->Insert(TPyt_Wpis::OdczytajZPliku(p));
    }
    TMemoryStream m;
    ::mtw::ZapiszTest(m, t);
    return std::string(m.Data().begin(), m.Data().end());
}

class ZapisZabity : public TeacherTest {};

TEST_F(ZapisZabity, KillDuringTheSaveOfTheLargestTestLosesNothing) {
    RegisterTestTypes();
    const std::string a = Obraz('A'), b = Obraz('B');
    ASSERT_GT(a.size(), 20u * 1000 * 1000);
    const std::string cel = Path("DUZY.MTW"), kopia = Path("DUZY.BAK");
    ASSERT_TRUE(ZapiszPlikTestu(cel, "", Bajty(a)).ok());

    std::mt19937 los(12345);
    int zabite_w_trakcie = 0;
    for (int runda = 0; runda < 30; ++runda) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0;; ++i) ZapiszPlikTestu(cel, kopia, Bajty(i % 2 ? a : b));
        }
        usleep(std::uniform_int_distribution<int>(0, 250000)(los));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string teraz = ReadFile(cel);
        ASSERT_TRUE(teraz == a || teraz == b)
            << "round " << runda << ": " << teraz.size() << " bytes";
        ASSERT_EQ(RodzajBledu(OdczytajTest(cel, SprawdzanieHasla::kPomin)), BladTestu::kBrak);
        if (FileExists(kopia)) {
            const std::string k = ReadFile(kopia);
            ASSERT_TRUE(k == a || k == b) << "round " << runda << ": backup of " << k.size();
        }
        if (!Pozostale({"DUZY.MTW", "DUZY.BAK"}).empty()) ++zabite_w_trakcie;
    }
    // Some kills came in the middle of a write, or the test proved little.
    EXPECT_GT(zabite_w_trakcie, 0);
    // The next save leaves nothing of the killed ones behind.
    ASSERT_TRUE(ZapiszPlikTestu(cel, kopia, Bajty(a)).ok());
    ASSERT_TRUE(ZapiszPlikTestu(cel, kopia, Bajty(b)).ok());
    EXPECT_EQ(Pozostale({"DUZY.MTW", "DUZY.BAK"}), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(kopia), a);
}

}  // namespace
}  // namespace mtw::testing
