// Finished or not, in every view of the results, judged against the version
// of the test a run answered: runs that ended, runs cut off, runs of a test
// that changed since (with and without its backup, with and without the
// answers journal), a lesson folder copied without its times, tests kept in
// another folder than the results (with and without MTW_TESTS_DIR), and a
// test of no points; against the table, the CSV, the summary, the HTML page,
// the answer sheet, the question figures and the live view.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/base/scoped_seam.h"
#include "records/dziennik.h"
#include "results/ostatnie_pytanie.h"
#include "results/podglad.h"
#include "results/podsumowanie.h"
#include "results/ukonczenie.h"
#include "results/wyniki_eksport.h"
#include "results_support.h"
#include "support/file_test.h"
#include "support/run_program.h"

namespace mtw {
namespace {

using testing::PlikWynikow;
using testing::Rekord;

// The lab began at 9:30; the teacher saved the test again at noon.
constexpr DateTime kStart{2024, 3, 14, 9, 30, 0};
const WallTime kDzis{2024, 3, 14, 4, 13, 0, 0, 0};
const WallTime kPrzed{2024, 3, 1, 5, 8, 0, 0, 0};
const WallTime kPoLekcji{2024, 3, 14, 4, 12, 0, 0, 0};

const TOceny kSkala{95, 90, 75, 60, 50};
const TOceny kSurowa{100, 99, 98, 97, 96};  // another version's scale: 90 % is a 1 here

// The versions of T.MTW that a case puts on its disk.
struct Wersja {
    const char* id;
    std::vector<int> punkty;
    TOceny oceny;
    WallTime zapis;  // when the teacher saved it: its header's "Zmieniony"
};
const Wersja kWersje[] = {
    {"v10", {2, 3, 5}, kSkala, kPrzed},          // the lesson's version, 10 points
    {"v12", {2, 3, 5, 2}, kSurowa, kPoLekcji},   // saved again after the lesson, 12
    {"d12", {2, 3, 5, 2}, kSkala, kPrzed},       // the lesson's version, longer
    {"k10", {2, 3, 5}, kSurowa, kPoLekcji},      // saved after it, shorter
    {"zero", {0, 0}, kSkala, kPrzed},            // a survey: no points at all
};

const Wersja& WersjaId(const std::string& id) {
    for (const Wersja& w : kWersje)
        if (id == w.id) return w;
    throw std::invalid_argument(id);
}

struct Plik {
    const char* nazwa;  // in the tests' folder
    const char* wersja;
};

// One run of one lesson, the files around it and what every view must make
// of it.
struct Przypadek {
    const char* opis;
    std::vector<Plik> pliki;
    const char* testy = "lab";   // the tests' folder: "lab" (beside the results) or another
    const char* ustawienie = "";  // MTW_TESTS_DIR, "" for none
    const char* tutaj = "";       // the current folder, "" for the case's own
    bool bez_czasow = false;      // copied without its times: every file changed just now
    const char* dziennik = "";    // the version the journal's answers name, "" for no journal
    uint16_t odpowiedzi = 0;      // answers journalled
    uint16_t pkt = 0, all_pkt = 0;
    const char* ukonczony;   // tak / nie / ?
    char ocena = 0;          // of a finished run
    const char* pytania;     // what --items says of it ("" without a journal)
    bool brak_testu = false;  // no version of the test is found at all
};

const Przypadek kPrzypadki[] = {
    {"finished v1, v2 on disk", {{"T.MTW", "v12"}}, "lab", "", "", false, "v10", 3, 9, 10, "?", 0,
     "1 do innej wersji"},
    {"finished v1, v2 on disk, v1 in the backup",
     {{"T.MTW", "v12"}, {"T.BAK", "v10"}}, "lab", "", "", false, "v10", 3, 9, 10, "tak", '5',
     "T.MTW (wersja z T.BAK, zmieniona 2024-03-01): podejść policzonych 1\n"},
    {"finished v1, v2 on disk, no journal", {{"T.MTW", "v12"}}, "lab", "", "", false, "", 0, 9,
     10, "?", 0, ""},
    {"finished v1, v2 on disk, v1 in the backup, no journal",
     {{"T.MTW", "v12"}, {"T.BAK", "v10"}}, "lab", "", "", false, "", 0, 9, 10, "tak", '5', ""},
    {"killed v1 on its last question, shorter v2 on disk", {{"T.MTW", "k10"}}, "lab", "", "",
     false, "d12", 3, 10, 10, "?", 0, "1 do innej wersji"},
    {"killed v1 on its last question, shorter v2 on disk, v1 in the backup",
     {{"T.MTW", "k10"}, {"t.bak", "d12"}}, "lab", "", "", false, "d12", 3, 10, 10, "nie", 0,
     "podejść policzonych 0\n  pominięto: 1 nieukończonych"},
    {"killed v1, shorter v2, v1 in the backup, no journal",
     {{"T.MTW", "k10"}, {"T.BAK", "d12"}}, "lab", "", "", false, "", 0, 10, 10, "nie", 0, ""},
    {"the test's own version, finished", {{"T.MTW", "v10"}}, "lab", "", "", false, "v10", 3, 9,
     10, "tak", '5', "podejść policzonych 1"},
    {"the test's own version, killed", {{"T.MTW", "v10"}}, "lab", "", "", false, "v10", 2, 4, 5,
     "nie", 0, "1 nieukończonych"},
    {"copied without times, killed", {{"T.MTW", "v10"}}, "lab", "", "", true, "", 0, 4, 5, "nie",
     0, ""},
    {"copied without times, finished", {{"T.MTW", "v10"}}, "lab", "", "", true, "", 0, 9, 10,
     "tak", '5', ""},
    {"tests in another folder", {{"T.MTW", "v10"}}, "testy", "", "", false, "v10", 3, 9, 10, "?",
     0, "brak pliku testu", true},
    {"tests in another folder named by MTW_TESTS_DIR", {{"T.MTW", "v10"}}, "testy", "testy", "",
     false, "v10", 3, 9, 10, "tak", '5', "podejść policzonych 1"},
    {"tests in another folder, killed, MTW_TESTS_DIR", {{"T.MTW", "v10"}}, "testy", "testy", "",
     false, "v10", 2, 4, 5, "nie", 0, "1 nieukończonych"},
    {"tests in the current folder", {{"T.MTW", "v10"}}, "testy", "", "testy", false, "v10", 3, 9,
     10, "tak", '5', "podejść policzonych 1"},
    {"a test of no points, every question answered", {{"T.MTW", "zero"}}, "lab", "", "", false,
     "zero", 2, 0, 0, "tak", '1', "podejść policzonych 1"},
    {"a test of no points, one of two answered", {{"T.MTW", "zero"}}, "lab", "", "", false,
     "zero", 1, 0, 0, "nie", 0, "1 nieukończonych"},
};

class RunsAndVersions : public testing::FileTest {
  protected:
    // The case's folder: lab/ with the results and the journal, its tests
    // where it says.
    std::string Zbuduj(const Przypadek& c, const std::string& nazwa) {
        const std::string root = Path(nazwa);
        std::filesystem::create_directories(root + "/lab");
        std::filesystem::create_directories(root + "/" + c.testy);
        std::map<std::string, uint16_t> sumy;
        for (const Plik& p : c.pliki) {
            const Wersja& w = WersjaId(p.wersja);
            const std::string path = root + "/" + c.testy + "/" + p.nazwa;
            testing::ZapiszTestZeSkala(path, w.oceny, w.punkty, w.zapis);
            if (!c.bez_czasow) {
                // Written long ago, as a lesson's tests are.
                using namespace std::chrono;
                std::filesystem::last_write_time(
                    path, std::filesystem::file_time_type::clock::from_sys(
                              time_point_cast<seconds>(sys_days(year(2020) / 1 / 1))));
            }
            std::string found;
            auto r = CzytajTestWyniku(DirName(path), BaseName(path), &found);
            sumy[p.wersja] = WersjaZTestu(r->value()).suma;
        }
        const RUczen r = Rekord("Ala", "Nowak", "3a", "T.MTW", c.pkt, c.all_pkt, kStart);
        WriteFile(root + "/lab/PRS310_T.WYN", PlikWynikow({r}));
        if (*c.dziennik) {
            // The journal names the version answered; a version the case does
            // not keep on its disk is saved aside only to learn its checksum.
            uint16_t suma = 0;
            if (auto it = sumy.find(c.dziennik); it != sumy.end()) {
                suma = it->second;
            } else {
                const Wersja& w = WersjaId(c.dziennik);
                const std::string aside = root + "/aside.MTW";
                testing::ZapiszTestZeSkala(aside, w.oceny, w.punkty, w.zapis);
                std::string found;
                suma = WersjaZTestu(CzytajTestWyniku(root, "aside.MTW", &found)->value()).suma;
                std::filesystem::remove(aside);
            }
            const std::vector<int>& punkty = WersjaId(c.dziennik).punkty;
            for (uint16_t i = 1; i <= c.odpowiedzi; ++i) {
                RDziennik d;
                d.PozWyniku = 0;
                d.DataStartu = r.DataSystemowa;
                d.NazwaPliku = "T.MTW";
                d.SumaNaglowka = suma;
                d.NrPytania = i;
                d.MaxPkt = static_cast<uint8_t>(punkty[i - 1u]);
                d.Pkt = d.MaxPkt;
                d.Rodzaj = kOdpWpis;
                d.Odpowiedz = "odp";
                EXPECT_TRUE(DopiszDoDziennika(root + "/lab/PRS310_T.ODP", d,
                                              CurrentSettings().answers_key));
            }
        }
        return root;
    }

    testing::ProgramResult Mtw(const Przypadek& c, const std::string& root,
                               std::vector<std::string> args) {
        args.insert(args.begin(), MTW_TOOL);
        args.push_back(root + "/lab/PRS310_T.WYN");
        std::vector<std::string> env;
        if (*c.ustawienie) env.push_back(std::string("MTW_TESTS_DIR=") + root + "/" + c.ustawienie);
        return testing::RunProgram(args,
                                   {.dir = *c.tutaj ? root + "/" + c.tutaj : root, .env = env});
    }
};

TEST_F(RunsAndVersions, EveryViewJudgesARunByTheVersionItAnswered) {
    for (std::size_t i = 0; i < std::size(kPrzypadki); ++i) {
        const Przypadek& c = kPrzypadki[i];
        SCOPED_TRACE(c.opis);
        const std::string root = Zbuduj(c, "c" + std::to_string(i));
        const std::string u = c.ukonczony;

        testing::ProgramResult r = Mtw(c, root, {"results", "--csv"});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_NE(r.out.find(",T.MTW," + std::to_string(c.pkt) + "," + std::to_string(c.all_pkt) +
                             "," + u + "\r\n"),
                  std::string::npos)
            << r.out;

        r = Mtw(c, root, {"results"});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::string last = r.out.substr(r.out.rfind(' ', r.out.size() - 2) + 1);
        EXPECT_EQ(last, u + "\n") << r.out;

        // Only a finished run is graded; the others are counted apart.
        r = Mtw(c, root, {"results", "--summary"});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::string html_path = root + "/strona.html";
        testing::ProgramResult h = Mtw(c, root, {"results", "--html", html_path});
        ASSERT_EQ(h.exit_code, 0) << h.err;
        const std::string html = ReadFile(html_path);
        if (u == "tak") {
            const std::string procent = c.all_pkt ? "90,0 %" : "0,0 %";
            EXPECT_NE(r.out.find(procent), std::string::npos) << r.out;
            EXPECT_NE(html.find("<td>" + procent + "</td>"), std::string::npos);
            EXPECT_EQ(r.out.find("Nieukończone podejścia"), std::string::npos) << r.out;
            // The grade histogram has the one run under its grade.
            EXPECT_NE(r.out.find(std::string("  ") + c.ocena + " |\xE2\x96\x88"),
                      std::string::npos)
                << r.out;
        } else if (u == "nie") {
            EXPECT_NE(r.out.find("Nieukończone podejścia (bez oceny): 1"), std::string::npos)
                << r.out;
            EXPECT_NE(html.find("<h2>Nieukończone podejścia (bez oceny): 1</h2>"),
                      std::string::npos);
        } else if (c.brak_testu) {
            // Without any test file the default scale grades by the maximum
            // reached, and says so.
            EXPECT_NE(r.out.find("Uwaga: T.MTW (brak pliku testu): nie wiadomo, czy podejścia są "
                                 "ukończone; ocenione według osiągniętego maksimum: 1"),
                      std::string::npos)
                << r.out;
            EXPECT_NE(html.find("<p class=\"uwaga\">Uwaga: T.MTW (brak pliku testu)"),
                      std::string::npos);
        } else {
            EXPECT_NE(r.out.find("nie wiadomo, czy są ukończone; bez oceny: 1"), std::string::npos)
                << r.out;
            EXPECT_NE(html.find("<p class=\"uwaga\">Uwaga: T.MTW (podejścia innej wersji"),
                      std::string::npos);
            EXPECT_EQ(r.out.find("Nieukończone podejścia"), std::string::npos) << r.out;
        }
        // A run of a version that is not found is never graded.
        EXPECT_EQ(html.find("<td>" + std::string(c.all_pkt ? "90,0 %" : "0,0 %") + "</td>") !=
                      std::string::npos,
                  u == "tak" || c.brak_testu);

        if (*c.dziennik) {
            r = Mtw(c, root, {"results", "--answers", "1"});
            ASSERT_EQ(r.exit_code, 0) << r.err;
            const std::string want = u == "tak" ? std::string("ukończony: tak, ocena: ") + c.ocena
                                     : u == "nie" ? std::string("ukończony: nie")
                                                  : std::string("ukończony: ?");
            EXPECT_NE(r.out.find(want), std::string::npos) << r.out;
            r = Mtw(c, root, {"results", "--items"});
            ASSERT_EQ(r.exit_code, 0) << r.err;
            EXPECT_NE(r.out.find(c.pytania), std::string::npos) << r.out;
        }

        // The live view, given what `mtw results --watch` gives it: the tests
        // where the command looks for them, and the journal.
        const std::string wyniki = root + "/lab/PRS310_T.WYN";
        const std::string tutaj = *c.tutaj ? root + "/" + c.tutaj : root;
        const std::vector<std::string> dirs =
            *c.ustawienie ? std::vector<std::string>{root + "/" + c.ustawienie}
                          : std::vector<std::string>{root + "/lab", tutaj};
        PodgladPracowni v(CurrentSettings().results_key, TestyWKatalogach(dirs, {root + "/lab"}));
        OstatniePytania dziennik;
        dziennik.Doczytaj(root + "/lab/PRS310_T.ODP", CurrentSettings().answers_key);
        v.UstawDziennik(&dziennik);
        v.Aktualizuj(ReadFile(wyniki), 0);
        ASSERT_EQ(v.WToku(kDzis).size() + v.Ukonczone(kDzis).size(), 1u);
        EXPECT_EQ(v.Ukonczone(kDzis).size(), u == "tak" ? 1u : 0u);
        const std::vector<std::string> ekran = v.Ekran("PRS310_T.WYN", 25, kDzis, 0, false, 80);
        std::string caly;
        for (const std::string& l : ekran) caly += l + "\n";
        if (u == "tak") {
            // The finished run's line ends with its grade and its start.
            EXPECT_NE(caly.find(std::string(1, c.ocena) + "      09:30"), std::string::npos)
                << caly;
        }
        EXPECT_EQ(caly.find("[?]") != std::string::npos, u == "?") << caly;
    }
}

// The rule itself, on the fields a view gives it.
TEST(RunRule, TheJournalsChecksumComesBeforeTheDates) {
    SkalaTestu s;
    s.zrodlo = ZrodloSkali::kPlikTestu;
    s.max_pkt = 12;
    s.pytania = 4;
    s.suma = 0x1111;
    s.zmieniony = PackTime({2024, 3, 14, 12, 0, 0});
    WersjaTestu bak;
    bak.max_pkt = 10;
    bak.pytania = 3;
    bak.suma = 0x2222;
    bak.zmieniony = PackTime({2024, 3, 1, 8, 0, 0});
    s.inne.push_back(bak);
    const RUczen r = Rekord("a", "b", "c", "T.MTW", 9, 10, kStart);
    PodejscieWDzienniku d{0x2222, 3, 3};
    EXPECT_EQ(OsadzPodejscie(r, s, &d).stan, Ukonczenie::kTak);
    EXPECT_EQ(OsadzPodejscie(r, s, &d).wersja, &s.inne[0]);
    // No journal: the version changed last before the run began.
    EXPECT_EQ(OsadzPodejscie(r, s, nullptr).wersja, &s.inne[0]);
    // A seat that kept the old version loaded after the save: the journal
    // says so though the run began after it.
    const RUczen pozno = Rekord("a", "b", "c", "T.MTW", 10, 10, {2024, 3, 14, 13, 0, 0});
    EXPECT_EQ(OsadzPodejscie(pozno, s, &d).stan, Ukonczenie::kTak);
    EXPECT_EQ(OsadzPodejscie(pozno, s, nullptr).stan, Ukonczenie::kNie);  // 10 of 12
    d.suma = 0x3333;  // a version that is nowhere
    EXPECT_EQ(OsadzPodejscie(r, s, &d).stan, Ukonczenie::kNieWiadomo);
    EXPECT_EQ(OsadzPodejscie(r, s, &d).wersja, nullptr);
    // A run that reached more than its version holds is no run of it.
    const RUczen wiecej = Rekord("a", "b", "c", "T.MTW", 11, 11, kStart);
    EXPECT_EQ(OsadzPodejscie(wiecej, s, nullptr).stan, Ukonczenie::kNieWiadomo);
    // Nothing answered is unfinished whatever is known.
    const RUczen nic = Rekord("a", "b", "c", "T.MTW", 0, 0, kStart);
    EXPECT_EQ(OsadzPodejscie(nic, SkalaTestu{}, nullptr).stan, Ukonczenie::kNie);
    EXPECT_EQ(OsadzPodejscie(nic, s, nullptr).stan, Ukonczenie::kNie);
}

TEST(RunRule, TheTestsFolderComesFromTheOptionThenTheSettingThenBesideTheResults) {
    testing::TempDir t;
    std::filesystem::create_directories(t.File("wyniki"));
    std::filesystem::create_directories(t.File("testy"));
    const std::string wyniki = t.File("wyniki/PRS310_T.WYN");
    {
        ScopedSetting bez("MTW_TESTS_DIR", std::nullopt);
        EXPECT_EQ(KatalogiTestow(wyniki), (std::vector<std::string>{t.File("wyniki"), "."}));
        EXPECT_EQ(KatalogiTestow(wyniki, "inne"), std::vector<std::string>{"inne"});
        // One folder is searched once, however it is spelled.
        EXPECT_EQ(KatalogiTestow("PRS310_T.WYN"), std::vector<std::string>{"."});
    }
    ScopedSetting z("MTW_TESTS_DIR", t.File("testy"));
    EXPECT_EQ(KatalogiTestow(wyniki), std::vector<std::string>{t.File("testy")});
    EXPECT_EQ(KatalogiTestow(wyniki, "inne"), std::vector<std::string>{"inne"});
}

// ---- the command, as the teacher runs it -----------------------------------

class FinishedTool : public testing::FileTest {
  protected:
    testing::ProgramResult Run(std::vector<std::string> args, std::vector<std::string> env = {}) {
        args.insert(args.begin(), MTW_TOOL);
        return testing::RunProgram(args, {.dir = Dir(), .env = env});
    }
    static std::vector<RUczen> Rekordy() {
        return {Rekord("Koniec", "X", "3a", "T.MTW", 8, 11, kStart),
                Rekord("Dwa", "X", "3a", "T.MTW", 0, 5, kStart)};
    }
};

TEST_F(FinishedTool, TestsAreLookedUpWhereTheTeacherSays) {
    std::filesystem::create_directory(Path("testy"));
    testing::ZapiszTestZeSkala(Path("testy/T.MTW"), kSkala, {2, 3, 6}, kPrzed);
    std::filesystem::create_directory(Path("lab"));
    WriteFile(Path("lab/PRS310_T.WYN"), PlikWynikow(Rekordy()));
    // Beside the results and here there is no test: nothing can be told.
    testing::ProgramResult r = Run({"results", "--csv", "lab/PRS310_T.WYN"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Dwa,X,3a,1,2024-03-14 09:30:00,T.MTW,0,5,?\r\n"), std::string::npos);
    r = Run({"results", "--csv", "--tests", "testy", "lab/PRS310_T.WYN"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Dwa,X,3a,1,2024-03-14 09:30:00,T.MTW,0,5,nie\r\n"), std::string::npos);
    r = Run({"results", "--summary", "lab/PRS310_T.WYN"}, {"MTW_TESTS_DIR=" + Path("testy")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Nieukończone podejścia (bez oceny): 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("z pliku testu (95 90 75 60 50)"), std::string::npos) << r.out;
    // The setting file names the folder as well as the environment does.
    WriteFile(Path("mtw.conf"), "MTW_TESTS_DIR=" + Path("testy") + "\n");
    r = Run({"results", "--csv", "lab/PRS310_T.WYN"}, {"MTW_CONFIG=" + Path("mtw.conf")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Dwa,X,3a,1,2024-03-14 09:30:00,T.MTW,0,5,nie\r\n"), std::string::npos);
    r = Run({"results", "--tests", "nie-ma-takiego", "lab/PRS310_T.WYN"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "mtw results: nie-ma-takiego: to nie jest katalog\n");
    r = Run({"results", "lab/PRS310_T.WYN"}, {"MTW_TESTS_DIR=" + Path("brak")});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "mtw results: MTW_TESTS_DIR=" + Path("brak") + ": to nie jest katalog\n");
}

TEST_F(FinishedTool, WithoutAFileItReadsWhereTheProgramsWrite) {
    std::filesystem::create_directories(Path("lab"));
    WriteFile(Path("lab/prs310_t.wyn"), PlikWynikow(Rekordy()));
    testing::ProgramResult r = Run({"results", "--csv"}, {"MTW_RESULTS_DIR=" + Path("lab")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Koniec,X"), std::string::npos);
    EXPECT_EQ(r.err, "mtw results: plik wyników " + Path("lab") + "/prs310_t.wyn\n");
    // Here, in the current folder, nothing needs saying.
    WriteFile(Path("PRS310_T.WYN"), PlikWynikow({Rekord("Tu", "X", "3a", "T.MTW", 1, 1)}));
    r = Run({"results", "--csv"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Tu,X"), std::string::npos);
    EXPECT_EQ(r.err, "");
    r = Run({"results"}, {"MTW_RESULTS_DIR=" + Path("pusty")});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "mtw results: brak pliku PRS310_T.WYN w katalogu " + Path("pusty") + "\n");
    // A lab that sets the folder in its setting file is read there too, not
    // in the current folder where another file lies.
    WriteFile(Path("mtw.conf"), "MTW_RESULTS_DIR=" + Path("lab") + "\n");
    r = Run({"results", "--csv"}, {"MTW_CONFIG=" + Path("mtw.conf")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Koniec,X"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Tu,X"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace mtw
