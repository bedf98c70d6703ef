// mtw archive as a lab lives it, with the lab's real accounts: the teacher
// archives the lesson while a student's run is still going, and the run
// goes on whole in the new files, which stay the teacher's and the class's.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "records/dziennik.h"
#include "records/plik_wynikow.h"
#include "results/ostatnie_pytanie.h"
#include "results/results_support.h"
#include "results/skala_testu.h"
#include "results/ukonczenie.h"
#include "results/wyniki.h"
#include "support/file_test.h"
#include "support/lab_accounts.h"
#include "support/run_program.h"

namespace mtw {
namespace {

namespace fs = std::filesystem;
using testing::LabAccounts;
using testing::RunAs;

// Points for the three questions; their sum, 10, is what the finished record must hold.
const std::vector<int> kPunkty{2, 3, 5};

// Sets up a lab folder shared by the teacher and the class, a separate archive folder and a
// three-question test, and runs mtw under the teacher's account.
class ArchiwumKont : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        lab_ = testing::EnsureLabAccounts();
        ASSERT_TRUE(testing::MakeSharedFolder(Lab(), lab_));
        ASSERT_EQ(mkdir(Arch().c_str(), 0755), 0);
        // Giving a folder to another account needs root; otherwise the folder stays with whoever
        // runs the tests.
        if (geteuid() == 0) {
            ASSERT_EQ(chown(Arch().c_str(), lab_.teacher.uid, lab_.group), 0);
        }
        testing::ZapiszTestZeSkala(Lab() + "/T.MTW", {95, 90, 75, 60, 50}, kPunkty);
        std::string found;
        // The checksum is taken from the test file just written, so the journal started in the
        // student's run refers to that same version of the test.
        suma_ = WersjaZTestu(CzytajTestWyniku(Lab(), "T.MTW", &found)->value()).suma;
    }
    // The two folders lie side by side because archiving into the lab folder itself is refused.
    std::string Lab() const { return Path("lab"); }
    std::string Arch() const { return Path("archiwum"); }
    // mtw as the teacher, in the lab's settings.
    testing::ProgramResult Mtw(const std::vector<std::string>& args) {
        testing::ProgramResult r;
        std::vector<std::string> argv{MTW_TOOL};
        argv.insert(argv.end(), args.begin(), args.end());
        int pipefd[2];
        EXPECT_EQ(pipe(pipefd), 0);
        // The child reports what it saw through a pipe: its exit code is
        // the program's.
        const int code = RunAs(lab_.teacher, 022, [&] {
            close(pipefd[0]);
            const testing::ProgramResult p = testing::RunProgram(
                argv, {.env = {"MTW_RESULTS_DIR=" + Lab(), "MTW_TESTS_DIR=" + Lab()}});
            // A zero byte parts the two streams so that one pipe can carry both.
            const std::string all = p.out + '\0' + p.err;
            // 254 marks a failed report, apart from the codes 0 and 1 that these tests expect of
            // the program.
            if (write(pipefd[1], all.data(), all.size()) < 0) return 254;
            return p.exit_code;
        });
        // The parent must close its own copy of the write end, or read would never see the end of
        // the data and the loop below would not finish.
        close(pipefd[1]);
        std::string got;
        char buf[4096];
        for (ssize_t n; (n = read(pipefd[0], buf, sizeof buf)) > 0;)
            got.append(buf, static_cast<std::size_t>(n));
        close(pipefd[0]);
        r.exit_code = code;
        // Without a zero byte, as when the child wrote nothing, all that came counts as output and
        // err stays empty.
        r.out = got.substr(0, got.find('\0'));
        if (got.find('\0') != std::string::npos) r.err = got.substr(got.find('\0') + 1);
        return r;
    }
    LabAccounts lab_;
    uint16_t suma_ = 0;
};

TEST_F(ArchiwumKont, AStudentsRunInProgressGoesOnWholeInTheTeachersNewFiles) {
    // The lab must be prepared first: without this step archive stops with a missing results file,
    // as RefusalsSayWhy shows.
    ASSERT_EQ(Mtw({"lab", Lab()}).exit_code, 0);
    // Two pipes fix the order: zadal tells the teacher that the first answer is saved, dalej tells
    // the student that archiving is over.
    int zadal[2], dalej[2];
    ASSERT_EQ(pipe(zadal), 0);
    ASSERT_EQ(pipe(dalej), 0);
    const uint16_t suma = suma_;
    const std::string lab = Lab();
    // The student answers the first question, waits while the teacher
    // archives, then answers the rest and is told the result was kept.
    int student = -1;
    // RunAs returns only with the student's exit code, so it needs its own thread while this one
    // archives.
    std::thread bieg([&] {
        student = RunAs(lab_.students[0], 077, [&] {
            SetEnvironmentSetting("MTW_RESULTS_DIR", lab.c_str());
            Ucz = testing::Rekord("Jan", "Kos", "3a", "T.MTW", 0, 0, ToDateTime(Now()));
            Uczen_Start("T.MTW");
            Dziennik_Start(suma);
            uint16_t pkt = 0;
            for (uint16_t nr = 1; nr <= 3; ++nr) {
                const auto p = static_cast<uint8_t>(kPunkty[nr - 1u]);
                Dziennik_Zapisz(nr, p, p, kOdpWpis, 0, "odp", 5);
                pkt = static_cast<uint16_t>(pkt + p);
                Uczen_Zapis_Pkt(pkt, pkt);
                char c = 0;
                // Only the first question stops here, with 2 points saved. Answers two and three,
                // which bring the total to 5 and then 10, are written after the archiving. Code 3
                // means the signalling failed, 4 that the result was not confirmed.
                if (nr == 1 && (write(zadal[1], "1", 1) != 1 || read(dalej[0], &c, 1) != 1))
                    return 3;
            }
            Uczen_Potwierdz();
            Dziennik_Potwierdz();
            return Uczen_Done() && Dziennik_Done() ? 0 : 4;
        });
    });
    char c = 0;
    ASSERT_EQ(read(zadal[0], &c, 1), 1);
    const testing::ProgramResult a = Mtw({"archive", Arch()});
    ASSERT_EQ(write(dalej[1], "x", 1), 1);
    // The join comes before student is read, as the other thread sets it, and before the pipes are
    // closed, as the run still uses them.
    bieg.join();
    for (int fd : {zadal[0], zadal[1], dalej[0], dalej[1]}) close(fd);
    EXPECT_EQ(a.exit_code, 0) << a.err;
    EXPECT_NE(a.out.find("W toku"), std::string::npos) << a.out;
    EXPECT_EQ(student, 0);

    // The lab's files: the teacher's, the class's to write, holding Jan's
    // whole run, finished, with its three answers at its record.
    for (const char* nazwa : {kNazwaWynikow, kNazwaDziennika}) {
        struct stat st {};
        ASSERT_EQ(stat((Lab() + "/" + nazwa).c_str(), &st), 0) << nazwa;
        // The mask takes in the special bits too, so the mode must be exactly read and write for
        // owner and group, with nothing for others.
        EXPECT_EQ(st.st_mode & 07777, 0660u) << nazwa;
        EXPECT_EQ(st.st_uid, lab_.teacher.uid) << nazwa;
        EXPECT_EQ(st.st_gid, lab_.group) << nazwa;
    }
    const std::string wyniki = Lab() + "/" + kNazwaWynikow;
    // Exactly one record: the run was neither lost nor written twice when the files changed under
    // it.
    EXPECT_EQ(fs::file_size(wyniki), kRUczenSize);
    // Set in the test's own process so that the judge finds T.MTW in the lab folder; the last line
    // of the test takes it back, so later tests do not see it.
    SetEnvironmentSetting("MTW_TESTS_DIR", Lab().c_str());
    const Sedzia sedzia = Sedzia::DlaPliku(wyniki);
    CzytnikWynikow cz;
    ASSERT_TRUE(cz.Otworz(wyniki));
    RUczen r;
    ASSERT_EQ(cz.Nastepny(&r, CurrentSettings().results_key), Wpis::kDobry);
    // 2 + 3 + 5: points from before and after the archiving are in the same record.
    EXPECT_EQ(r.Pkt, 10);
    EXPECT_EQ(sedzia(r, 0).stan, Ukonczenie::kTak);
    const PodejscieWDzienniku* d = sedzia.Dziennik(r, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->odpowiedzi, 3);
    // The archive: the teacher's, no half of the run in it.
    const std::string dzien = Arch() + "/" + [] {
        char s[16];
        const WallTime t = Now();
        std::snprintf(s, sizeof s, "%04d-%02d-%02d", t.year, t.month, t.day);
        return std::string(s);
    }();
    ASSERT_TRUE(fs::exists(dzien + ".WYN")) << a.out;
    // Jan's unfinished run was the only record, so nothing was left to archive and the file is
    // empty.
    EXPECT_EQ(fs::file_size(dzien + ".WYN"), 0u);
    struct stat st {};
    ASSERT_EQ(stat((dzien + ".WYN").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, lab_.teacher.uid);
    SetEnvironmentSetting("MTW_TESTS_DIR", std::nullopt);
}

// The order matters: the first call runs before the lab is prepared and so meets no results file.
// After that the file is there, and the other two refusals come from the target folder alone:
// first the lab itself, then a folder that does not exist.
TEST_F(ArchiwumKont, RefusalsSayWhy) {
    const testing::ProgramResult brak = Mtw({"archive", Arch()});
    EXPECT_EQ(brak.exit_code, 1);
    EXPECT_NE(brak.err.find("mtw archive: brak pliku PRS310_T.WYN"), std::string::npos) << brak.err;
    ASSERT_EQ(Mtw({"lab", Lab()}).exit_code, 0);
    const testing::ProgramResult tu = Mtw({"archive", Lab()});
    EXPECT_EQ(tu.exit_code, 1);
    EXPECT_NE(tu.err.find("archiwum musi być w innym katalogu"), std::string::npos) << tu.err;
    const testing::ProgramResult nie = Mtw({"archive", Path("nie_ma")});
    EXPECT_EQ(nie.exit_code, 1);
    EXPECT_NE(nie.err.find("to nie jest katalog"), std::string::npos) << nie.err;
}

}  // namespace
}  // namespace mtw
