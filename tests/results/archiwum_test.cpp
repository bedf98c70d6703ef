// The archive of a lesson: the results file and its journal go together
// into the archive, a run in progress goes on whole in the lab's new files
// (its record and every answer it gave), a run waiting for the lock goes to
// the new file, and a command killed at any step loses nothing.

#include "results/archiwum.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "records/dziennik.h"
#include "records/plik_wynikow.h"
#include "results/ostatnie_pytanie.h"
#include "results/results_support.h"
#include "results/skala_testu.h"
#include "results/ukonczenie.h"
#include "results/wyniki.h"
#include "support/file_test.h"

namespace mtw {
namespace {

namespace fs = std::filesystem;
using testing::PlikWynikow;
using testing::Rekord;

constexpr WallTime kTeraz{2027, 1, 2, 10, 0, 0, 0, 0};
constexpr DateTime kRano{2027, 1, 2, 8, 0, 0};
const std::vector<int> kPunkty{2, 3, 5};

// A run as the views see it in one pair of files: its points and answers.
struct Widziany {
    uint16_t pkt = 0, all = 0;
    Ukonczenie stan = Ukonczenie::kNieWiadomo;
    uint16_t odpowiedzi = 0;
    std::string plik;
};

class Archiwizacja : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        fs::create_directories(Lab());
        fs::create_directories(Arch());
        testing::ZapiszTestZeSkala(Lab() + "/T.MTW", {95, 90, 75, 60, 50}, kPunkty);
        std::string found;
        suma_ = WersjaZTestu(CzytajTestWyniku(Lab(), "T.MTW", &found)->value()).suma;
        Pos = -1;
        Bl = false;
        Ucz = RUczen{};
    }
    void TearDown() override {
        Pos = -1;
        Bl = false;
        FileTest::TearDown();
    }
    std::string Lab() const { return Path("lab"); }
    std::string Arch() const { return Path("archiwum"); }
    std::string Wyniki() const { return Lab() + "/PRS310_T.WYN"; }
    std::string Dziennik() const { return Lab() + "/PRS310_T.ODP"; }

    // A run that ended (or stopped) long before the archive, its record at
    // the end of the file and `odp` answers in the journal.
    void Gotowy(const std::string& imie, uint16_t odp, DateTime start = kRano) {
        uint16_t pkt = 0;
        for (uint16_t i = 0; i < odp; ++i) pkt = static_cast<uint16_t>(pkt + kPunkty[i]);
        const RUczen r = Rekord(imie, "Nowak", "3a", "T.MTW", pkt, pkt, start);
        const uint64_t pos = fs::exists(Wyniki()) ? fs::file_size(Wyniki()) : 0;
        std::ofstream(Wyniki(), std::ios::app | std::ios::binary) << PlikWynikow({r});
        for (uint16_t i = 1; i <= odp; ++i) {
            RDziennik d;
            d.PozWyniku = static_cast<int32_t>(pos);
            d.DataStartu = r.DataSystemowa;
            d.NazwaPliku = "T.MTW";
            d.SumaNaglowka = suma_;
            d.NrPytania = i;
            d.MaxPkt = d.Pkt = static_cast<uint8_t>(kPunkty[i - 1u]);
            d.Rodzaj = kOdpWpis;
            d.Odpowiedz = "odp";
            ASSERT_TRUE(DopiszDoDziennika(Dziennik(), d, CurrentSettings().answers_key));
        }
    }
    // The student's program: a run begun and its answers, with the record
    // routines of a real run.
    void Zacznij(const std::string& imie) {
        Ucz = Rekord(imie, "Kos", "3a", "T.MTW", 0, 0, {2027, 1, 2, 9, 50, 0});
        Uczen_Start("T.MTW");
        Dziennik_Start(suma_);
        pkt_ = 0;
    }
    void Odpowiedz(uint16_t nr) {
        const auto p = static_cast<uint8_t>(kPunkty[nr - 1u]);
        Dziennik_Zapisz(nr, p, p, kOdpWpis, 0, "odp", 7);
        pkt_ = static_cast<uint16_t>(pkt_ + p);
        Uczen_Zapis_Pkt(pkt_, pkt_);
    }
    void Zakoncz() {
        Uczen_Potwierdz();
        Dziennik_Potwierdz();
        EXPECT_TRUE(Uczen_Done());
        EXPECT_TRUE(Dziennik_Done());
    }

    // Every run of the results file `wyniki` with its journal beside it, by
    // first name, as the views judge it.
    static std::map<std::string, Widziany> Widok(const std::string& wyniki) {
        std::map<std::string, Widziany> out;
        if (!fs::exists(wyniki)) return out;
        const Sedzia sedzia = Sedzia::DlaPliku(wyniki);
        OstatniePytania d;
        if (auto j = DziennikObok(wyniki)) d.Doczytaj(*j, CurrentSettings().answers_key);
        CzytnikWynikow c;
        EXPECT_TRUE(c.Otworz(wyniki));
        RUczen r;
        for (std::size_t i = 0; c.Nastepny(&r, CurrentSettings().results_key) == Wpis::kDobry; ++i) {
            const std::string imie = MazoviaToUtf8(r.Imie);
            EXPECT_EQ(out.count(imie), 0u) << imie << " twice in " << wyniki;
            Widziany& w = out[imie];
            w.pkt = r.Pkt;
            w.all = r.AllPkt;
            w.stan = sedzia(r, i).stan;
            w.plik = wyniki;
            if (const PodejscieWDzienniku* p =
                    d.Podejscie(static_cast<uint32_t>(i * kRUczenSize), r.DataSystemowa))
                w.odpowiedzi = p->odpowiedzi;
        }
        return out;
    }
    static uint32_t Tryb(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }

    ScopedSetting katalog_{"MTW_RESULTS_DIR", Path("lab")};
    ScopedSetting dziennik_{"MTW_JOURNAL", std::nullopt};
    // The tests stay in the lab; the archive holds none (the lab of the README).
    ScopedSetting testy_{"MTW_TESTS_DIR", Path("lab")};
    uint16_t suma_ = 0;
    uint16_t pkt_ = 0;
};

TEST_F(Archiwizacja, ARunInProgressGoesOnWholeInTheNewFileAndTheArchiveKeepsTheRest) {
    Gotowy("Anna", 3);
    Zacznij("Jan");
    Odpowiedz(1);
    Gotowy("Ewa", 3);
    Gotowy("Olek", 1, {2026, 12, 20, 8, 0, 0});  // stopped long ago: over
    chmod(Wyniki().c_str(), 0660);
    chmod(Dziennik().c_str(), 0640);

    const Result<Archiwum> a = Archiwizuj(Wyniki(), Arch(), "", kTeraz);
    ASSERT_TRUE(a) << a.error().detail;
    EXPECT_EQ(a->wyniki, Arch() + "/2027-01-02.WYN");
    EXPECT_EQ(a->dziennik, Arch() + "/2027-01-02.ODP");
    EXPECT_EQ(a->przebiegi, 3u);
    EXPECT_EQ(a->w_toku, 1u);
    EXPECT_EQ(a->odpowiedzi, 7u);
    // The lab's files keep their modes (and so their owner's rights).
    EXPECT_EQ(Tryb(Wyniki()), 0660u);
    EXPECT_EQ(Tryb(Dziennik()), 0640u);

    // Jan goes on with the rest of the test after the archive.
    Odpowiedz(2);
    Odpowiedz(3);
    Zakoncz();

    const auto lab = Widok(Wyniki());
    ASSERT_EQ(lab.size(), 1u);
    const Widziany& jan = lab.at("Jan");
    EXPECT_EQ(jan.pkt, 10);
    EXPECT_EQ(jan.stan, Ukonczenie::kTak);
    EXPECT_EQ(jan.odpowiedzi, 3) << "every answer of the run, the earlier one too";
    // No answer twice, none that points nowhere.
    CzytnikDziennika c;
    ASSERT_TRUE(c.Otworz(Dziennik()));
    RDziennik r;
    std::size_t n = 0;
    while (c.Nastepny(&r, CurrentSettings().answers_key)) ++n;
    EXPECT_EQ(n, 3u);

    const auto arch = Widok(a->wyniki);
    ASSERT_EQ(arch.size(), 3u) << "no half of Jan's run stays behind";
    for (const char* imie : {"Anna", "Ewa"}) {
        EXPECT_EQ(arch.at(imie).stan, Ukonczenie::kTak) << imie;
        EXPECT_EQ(arch.at(imie).odpowiedzi, 3) << imie;
    }
    EXPECT_EQ(arch.at("Olek").stan, Ukonczenie::kNie);
    EXPECT_EQ(arch.at("Olek").odpowiedzi, 1);

    // A second lesson of the day gets a name of its own.
    Gotowy("Piotr", 3);
    const Result<Archiwum> b = Archiwizuj(Wyniki(), Arch(), "", kTeraz);
    ASSERT_TRUE(b) << b.error().detail;
    EXPECT_EQ(b->wyniki, Arch() + "/2027-01-02-2.WYN");
    EXPECT_EQ(Widok(b->wyniki).size(), 2u);
    EXPECT_TRUE(Widok(Wyniki()).empty());
    EXPECT_EQ(fs::file_size(Wyniki()), 0u);
}

TEST_F(Archiwizacja, ARunThatWroteItsRecordMeanwhileHasItCarried) {
    Gotowy("Anna", 3);
    Zacznij("Jan");
    Odpowiedz(1);
    // Jan's program writes his record while the archive works (records are
    // rewritten without the lock): after the lab's files are replaced, into
    // the old file it opened before.
    File stary;
    ASSERT_EQ(stary.OpenRegular(Wyniki(), OpenMode::kReadWrite), 0);
    ScopedKrokArchiwum krok([&](int k) {
        if (k != 3) return;
        Ucz.Pkt = Ucz.AllPkt = 5;
        const std::string rec = SzyfrujRekord(Ucz, CurrentSettings().results_key);
        ASSERT_EQ(stary.Seek(static_cast<uint64_t>(Pos)), 0);
        ASSERT_EQ(stary.Write(rec.data(), rec.size()), 0);
    });
    ASSERT_TRUE(Archiwizuj(Wyniki(), Arch(), "", kTeraz));
    const auto lab = Widok(Wyniki());
    ASSERT_EQ(lab.size(), 1u);
    EXPECT_EQ(lab.at("Jan").pkt, 5);
}

// The lesson as both pairs of files hold it after a kill at step `krok`:
// every run is somewhere with all its answers.
class ZabityWKroku : public Archiwizacja, public ::testing::WithParamInterface<int> {};

TEST_P(ZabityWKroku, LosesNoRunAndNoAnswer) {
    Gotowy("Anna", 3);
    Gotowy("Jan", 1, {2027, 1, 2, 9, 50, 0});
    Gotowy("Ewa", 3);
    const int krok = GetParam();
    const pid_t pid = fork();
    if (pid == 0) {
        ScopedKrokArchiwum zabij([krok](int k) {
            if (k == krok) raise(SIGKILL);
        });
        (void)Archiwizuj(Wyniki(), Arch(), "", kTeraz);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(krok > 6 ? WIFEXITED(status) : WIFSIGNALED(status));
    // The lab's files, the archive and the hidden whole copy.
    std::map<std::string, Widziany> razem;
    for (const std::string& para :
         {Wyniki(), Arch() + "/2027-01-02.WYN", Arch() + "/.2027-01-02.WYN"})
        for (const auto& [imie, w] : Widok(para))
            if (!razem.count(imie) || razem[imie].odpowiedzi < w.odpowiedzi) razem[imie] = w;
    ASSERT_EQ(razem.size(), 3u);
    EXPECT_EQ(razem.at("Anna").odpowiedzi, 3);
    EXPECT_EQ(razem.at("Ewa").odpowiedzi, 3);
    EXPECT_EQ(razem.at("Jan").odpowiedzi, 1);
    if (krok >= 6) {
        EXPECT_EQ(razem.at("Jan").plik, Wyniki());
        EXPECT_EQ(razem.at("Anna").plik, Arch() + "/2027-01-02.WYN");
        EXPECT_FALSE(fs::exists(Arch() + "/.2027-01-02.WYN"));
        EXPECT_FALSE(fs::exists(Arch() + "/.2027-01-02.ODP"));
    }
}

INSTANTIATE_TEST_SUITE_P(Kroki, ZabityWKroku, ::testing::Values(1, 2, 3, 4, 5, 6, 7));

TEST_F(Archiwizacja, ARunWaitingForTheLockTakesItsPlaceInTheNewFile) {
    Gotowy("Anna", 3);
    // Another program holds the lock of the results file while the file
    // under the name is replaced (as the archive does), then lets go.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        File f;
        if (f.OpenRegular(Wyniki(), OpenMode::kReadWrite) != 0 || f.TryLock() != 0) _exit(1);
        if (write(ready[1], "x", 1) != 1) _exit(1);
        usleep(300'000);
        std::ofstream(Lab() + "/nowy.tmp", std::ios::binary);
        fs::rename(Lab() + "/nowy.tmp", Wyniki());
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    fs::create_hard_link(Wyniki(), Path("stary.WYN"));
    Zacznij("Jan");
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(Pos, 0) << "the new file's first place";
    EXPECT_EQ(fs::file_size(Path("stary.WYN")), kRUczenSize) << "nothing added to the old one";
    EXPECT_EQ(Widok(Wyniki()).count("Jan"), 1u);
}

TEST_F(Archiwizacja, RefusesWhatCannotBeAnArchive) {
    struct Przypadek {
        std::string wyniki, dir;
        int err;
    };
    Gotowy("Anna", 3);
    const std::vector<Przypadek> przypadki{
        {Wyniki(), Path("nie_ma"), ENOTDIR},
        {Wyniki(), Lab(), EINVAL},
        {Arch() + "/PRS310_T.WYN", Path("."), ENOENT},
    };
    for (const Przypadek& p : przypadki) {
        const Result<Archiwum> a = Archiwizuj(p.wyniki, p.dir, "", kTeraz);
        ASSERT_FALSE(a) << p.dir;
        EXPECT_EQ(a.error().err, p.err) << p.dir;
    }
    EXPECT_EQ(Widok(Wyniki()).size(), 1u);
    EXPECT_TRUE(fs::is_empty(Arch()));
}

}  // namespace
}  // namespace mtw
