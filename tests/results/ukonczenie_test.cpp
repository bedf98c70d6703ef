// Finished or not, in every view of the results: runs that ended, runs cut
// off at each question, runs of a test that is not there and of a test that
// changed since, against the table, the CSV, the summary, the HTML page and
// the live view.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "results/podglad.h"
#include "results/podsumowanie.h"
#include "results/wyniki_eksport.h"
#include "results_support.h"
#include "support/file_test.h"
#include "support/run_program.h"

namespace mtw {
namespace {

using testing::PlikWynikow;
using testing::Rekord;

constexpr DateTime kStart{2024, 3, 14, 9, 30, 0};
const WallTime kDzis{2024, 3, 14, 4, 10, 0, 0, 0};

// Sets a file's time of last change, as a test made long before the lab.
void Zmieniony(const std::string& path, int rok) {
    using namespace std::chrono;
    const sys_days d = year(rok) / January / 1;
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::from_sys(time_point_cast<seconds>(d)));
}

// One run of the lab, and what every view must make of it.
struct Przypadek {
    const char* imie;
    const char* test;
    uint16_t pkt, all_pkt;
    const char* ukonczony;  // tak / nie / ?
};

// T.MTW has three questions of 2, 3 and 6 points (11 in all) and has not
// changed since January; Z.MTW has the same questions but was changed after
// the lab; BRAK.MTW is not there.
const Przypadek kLab[] = {
    {"Koniec", "T.MTW", 8, 11, "tak"},       {"Pelny", "T.MTW", 11, 11, "tak"},
    {"Zero", "T.MTW", 0, 0, "nie"},   // switched off before the first answer
    {"Jedno", "T.MTW", 2, 2, "nie"},  // one right answer: 100 % of what it reached
    {"Dwa", "T.MTW", 0, 5, "nie"},    // two wrong answers
    {"Bez", "BRAK.MTW", 3, 4, "?"},          {"BezZera", "BRAK.MTW", 0, 0, "nie"},
    {"ZmianaKoniec", "Z.MTW", 9, 11, "tak"}, {"ZmianaPol", "Z.MTW", 2, 5, "?"},
};

class Finished : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        std::filesystem::create_directory(Path("testy"));
        testing::ZapiszTestZeSkala(Path("testy/T.MTW"), {95, 90, 75, 60, 50}, {2, 3, 6});
        testing::ZapiszTestZeSkala(Path("testy/Z.MTW"), {95, 90, 75, 60, 50}, {2, 3, 6});
        Zmieniony(Path("testy/T.MTW"), 2024);
        Zmieniony(Path("testy/Z.MTW"), 2025);
    }
    static std::vector<RUczen> Rekordy() {
        std::vector<RUczen> out;
        for (const Przypadek& p : kLab)
            out.push_back(Rekord(p.imie, "X", "3a", p.test, p.pkt, p.all_pkt, kStart));
        return out;
    }
    SzukajTestu Testy() { return TestyWKatalogu(Path("testy")); }
};

TEST_F(Finished, OneRuleTellsEachRun) {
    const SzukajTestu szukaj = Testy();
    const std::vector<RUczen> rekordy = Rekordy();
    for (std::size_t i = 0; i < rekordy.size(); ++i)
        EXPECT_EQ(UkonczenieTekst(StanPodejscia(rekordy[i], szukaj(rekordy[i].NazwaPliku))),
                  std::string(kLab[i].ukonczony))
            << kLab[i].imie;
}

TEST_F(Finished, CsvAndTableSayItInTheirLastColumn) {
    const std::vector<RUczen> rekordy = Rekordy();
    const std::string csv = WynikiCsv(rekordy, CsvForma::kBezpieczna, Testy());
    const std::string tabela = WynikiTabela(rekordy, Testy());
    for (const Przypadek& p : kLab) {
        SCOPED_TRACE(p.imie);
        const std::string row = std::string("\r\n") + p.imie + ",X,3a,1,2024-03-14 09:30:00," +
                                p.test + "," + std::to_string(p.pkt) + "," +
                                std::to_string(p.all_pkt) + "," + p.ukonczony + "\r\n";
        EXPECT_NE(csv.find(row), std::string::npos) << csv;
        const std::size_t at = tabela.find(std::string("\n") + p.imie + " ");
        ASSERT_NE(at, std::string::npos) << tabela;
        const std::string line = tabela.substr(at + 1, tabela.find('\n', at + 1) - at - 1);
        EXPECT_EQ(line.substr(line.rfind(' ') + 1), p.ukonczony) << line;
    }
}

TEST_F(Finished, SummaryGradesOnlyFinishedRunsAndListsTheOthers) {
    const Podsumowanie p = Podsumuj(Rekordy(), Testy());
    auto grupa = [&](const char* nazwa) {
        for (const auto& g : p.testy)
            if (g.nazwa == nazwa) return g;
        ADD_FAILURE() << nazwa;
        return GrupaWynikow{};
    };
    const GrupaWynikow t = grupa("T.MTW");
    EXPECT_EQ(t.podejscia, 5);
    EXPECT_EQ(t.nieukonczone, 3);
    EXPECT_EQ(t.ocenione, 2);
    EXPECT_EQ(t.niepewne, 0);
    // 8 of 11 (72.7 %) and 11 of 11; the runs cut short count nowhere, so no
    // 6 for the one right answer and no 1 for the two wrong ones.
    EXPECT_EQ(t.oceny, (std::array<int, 6>{0, 0, 1, 0, 0, 1}));
    EXPECT_NEAR(t.srednia, (800.0 / 11 + 100) / 2, 1e-9);
    const GrupaWynikow brak = grupa("BRAK.MTW");
    EXPECT_EQ(brak.ocenione, 1);
    EXPECT_EQ(brak.niepewne, 1);
    EXPECT_EQ(brak.nieukonczone, 1);
    const GrupaWynikow z = grupa("Z.MTW");
    EXPECT_EQ(z.ocenione, 2);
    EXPECT_EQ(z.niepewne, 1);

    EXPECT_EQ(p.nieukonczonych, 4);
    std::vector<std::string> kto;
    for (const auto& n : p.nieukonczone) kto.push_back(n.r.Imie);
    EXPECT_EQ(kto, (std::vector<std::string>{"Zero", "Jedno", "Dwa", "BezZera"}));

    const std::string tekst = PodsumowanieTekst(p, false);
    EXPECT_NE(tekst.find("Nieukończone podejścia (bez oceny): 4"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Jedno X                          3a         T.MTW         2 pkt z 2 "
                         "(doszedł do 18 % testu za 11 pkt)"),
              std::string::npos)
        << tekst;
    EXPECT_NE(tekst.find("Zero X                           3a         T.MTW         brak "
                         "odpowiedzi"),
              std::string::npos)
        << tekst;
    EXPECT_NE(tekst.find("Uwaga: BRAK.MTW (brak pliku testu): nie wiadomo, czy podejścia są "
                         "ukończone; ocenione według osiągniętego maksimum: 1"),
              std::string::npos)
        << tekst;
    EXPECT_NE(tekst.find("Uwaga: Z.MTW (test zmieniony po podejściu)"), std::string::npos) << tekst;

    const std::string html = PodsumowanieHtml(p, "PRS310_T.WYN");
    EXPECT_NE(html.find("<h2>Nieukończone podejścia (bez oceny): 4</h2>"), std::string::npos);
    EXPECT_NE(html.find("<tr><th scope=\"row\">Dwa X</th><td>3a</td><td>T.MTW</td><td>0 pkt z 5 "
                        "(doszedł do 45 % testu za 11 pkt)</td></tr>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<p class=\"uwaga\">Uwaga: BRAK.MTW (brak pliku testu)"),
              std::string::npos);
}

TEST_F(Finished, ManyUnfinishedRunsAreCountedAndTheFirstNamed) {
    std::vector<RUczen> lab;
    for (int i = 0; i < 70; ++i)
        lab.push_back(Rekord("U" + std::to_string(i), "X", "3a", "T.MTW", 1, 2, kStart));
    const Podsumowanie p = Podsumuj(lab, Testy());
    EXPECT_EQ(p.nieukonczonych, 70);
    EXPECT_EQ(p.nieukonczone.size(), kPokazNieukonczone);
    EXPECT_NE(PodsumowanieTekst(p, false).find("  ... i jeszcze 20\n"), std::string::npos);
}

TEST_F(Finished, LiveViewShowsFinishedRunsApart) {
    PodgladPracowni v(CurrentSettings().results_key, Testy());
    v.Aktualizuj(PlikWynikow(Rekordy()), 0);
    std::vector<std::string> trwa, koniec;
    for (const auto& p : v.WToku(kDzis)) trwa.push_back(p.r.Imie);
    for (const auto& p : v.Ukonczone(kDzis)) koniec.push_back(p.r.Imie);
    std::vector<std::string> want_trwa, want_koniec;
    for (const Przypadek& p : kLab)
        (std::string(p.ukonczony) == "tak" ? want_koniec : want_trwa).push_back(p.imie);
    std::reverse(want_koniec.begin(), want_koniec.end());  // the latest first
    EXPECT_EQ(trwa, want_trwa);
    EXPECT_EQ(koniec, want_koniec);
}

// ---- the command, as the teacher runs it -----------------------------------

class FinishedTool : public Finished {
  protected:
    testing::ProgramResult Run(std::vector<std::string> args, std::vector<std::string> env = {}) {
        args.insert(args.begin(), MTW_TOOL);
        return testing::RunProgram(args, {.dir = Dir(), .env = env});
    }
};

TEST_F(FinishedTool, TestsAreLookedUpWhereTheTeacherSays) {
    WriteFile(Path("PRS310_T.WYN"), PlikWynikow(Rekordy()));
    // Beside the results there is no test: nothing can be told.
    testing::ProgramResult r = Run({"results", "--csv"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Dwa,X,3a,1,2024-03-14 09:30:00,T.MTW,0,5,?\r\n"), std::string::npos);
    r = Run({"results", "--csv", "--tests", "testy"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Dwa,X,3a,1,2024-03-14 09:30:00,T.MTW,0,5,nie\r\n"), std::string::npos);
    r = Run({"results", "--summary", "--tests", "testy"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("Nieukończone podejścia (bez oceny): 4"), std::string::npos) << r.out;
    r = Run({"results", "--tests", "nie-ma-takiego"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "mtw results: nie-ma-takiego: to nie jest katalog\n");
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
