// mtw results over a year of lessons: five archived lessons, each a
// results file with its journal under its own name, and the lab's current
// file, read as one by every form; runs of the test as it is now pool
// across the files, runs of its older version stay apart; one student
// followed through the five lessons; the test lesson by lesson.

#include <gtest/gtest.h>

#include <filesystem>

#include "records/dziennik.h"
#include "results/results_support.h"
#include "support/file_test.h"
#include "support/run_program.h"
#include "support/strona_html.h"

namespace mtw {
namespace {

using testing::PlikWynikow;
using testing::Rekord;

// Points of one run on the two questions of A.MTW (5 each).
struct Przebieg {
    const char* imie;
    const char* nazwisko;
    int q1, q2;
    bool stara = false;  // answered the older version of the test
};

class Rok : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        std::filesystem::create_directory(Path("testy"));
        std::filesystem::create_directory(Path("archiwum"));
        std::filesystem::create_directory(Path("stare"));
        testing::ZapiszTestZeSkala(Path("testy/A.MTW"), {95, 80, 70, 60, 50}, {5, 5});
        // The version before the last change: another scale, saved earlier;
        // kept aside, where no form looks, unless a test puts it beside the
        // archive.
        testing::ZapiszTestZeSkala(Path("stare/A.MTW"), {90, 75, 60, 50, 40}, {5, 5},
                                   {2019, 6, 3, 1, 8, 0, 0, 0});
        RegisterTestTypes();
        suma_ =
            OdczytajTest(Path("testy/A.MTW"), SprawdzanieHasla::kPomin)->TstNag->Nag.CrcCheck.Hi;
        stara_ =
            OdczytajTest(Path("stare/A.MTW"), SprawdzanieHasla::kPomin)->TstNag->Nag.CrcCheck.Hi;
        ASSERT_NE(suma_, stara_);
        // Jan Nowak takes the test in every lesson and gets better; the
        // first lesson's runs were of the version before the last change.
        const std::vector<std::vector<Przebieg>> lekcje = {
            {{"Jan", "Nowak", 0, 5, true}, {"Ala", "Kot", 5, 5, true}},
            {{"Jan", "Nowak", 0, 5}, {"Ala", "Kot", 5, 5}, {"Ewa", "Lis", 0, 0}},
            {{"Ola", "Wróbel", 5, 0}, {"Jan", "Nowak", 5, 0}},
            {{"Jan", "Nowak", 5, 5}, {"Ala", "Kot", 0, 5}},
            {{"Piotr", "Zając", 5, 5}, {"Jan", "Nowak", 5, 5}, {"Ewa", "Lis", 5, 0}},
        };
        for (std::size_t l = 0; l < lekcje.size(); ++l) {
            const std::string nazwa = l + 1 < lekcje.size()
                                          ? "archiwum/2026-09-0" + std::to_string(l + 1)
                                          : "PRS310_T";
            Lekcja(Path(nazwa + ".WYN"), Path(nazwa + ".ODP"), lekcje[l],
                   static_cast<uint16_t>(l + 1));
            pliki_.push_back(nazwa + ".WYN");
        }
    }

    void Lekcja(const std::string& wyniki, const std::string& dziennik,
                const std::vector<Przebieg>& runs, uint16_t dzien) {
        std::vector<RUczen> r;
        std::string j;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const Przebieg& u = runs[i];
            RUczen rec = Rekord(u.imie, u.nazwisko, "3a", "A.MTW",
                                static_cast<uint16_t>(u.q1 + u.q2), 10,
                                {2026, 9, dzien, 9, static_cast<uint16_t>(i), 0});
            r.push_back(rec);
            const int pkt[] = {u.q1, u.q2};
            for (uint16_t q = 1; q <= 2; ++q) {
                RDziennik d;
                d.PozWyniku = static_cast<int32_t>(i * kRUczenSize);
                d.DataStartu = rec.DataSystemowa;
                d.NazwaPliku = "A.MTW";
                d.SumaNaglowka = u.stara ? stara_ : suma_;
                d.NrPytania = q;
                d.Pkt = static_cast<uint8_t>(pkt[q - 1]);
                d.MaxPkt = 5;
                d.Rodzaj = kOdpWpis;
                d.Odpowiedz = pkt[q - 1] ? "odp" : "zle";
                j += ZapisDziennika(d, CurrentSettings().answers_key);
            }
        }
        WriteFile(wyniki, PlikWynikow(r));
        WriteFile(dziennik, j);
    }

    testing::ProgramResult Wynik(std::vector<std::string> args, bool wszystkie = true) {
        args.insert(args.begin(), {MTW_TOOL, "results"});
        if (wszystkie) args.insert(args.end(), pliki_.begin(), pliki_.end());
        return testing::RunProgram(args, {.dir = Dir()});
    }

    static bool Ma(const std::string& s, const std::string& what) {
        return s.find(what) != std::string::npos;
    }

    std::vector<std::string> pliki_;
    uint16_t suma_ = 0, stara_ = 0;
};

TEST_F(Rok, EveryFormReadsTheFilesAsOneAndSaysWhichItRead) {
    const std::string lista =
        "archiwum/2026-09-01.WYN, archiwum/2026-09-02.WYN, archiwum/2026-09-03.WYN, "
        "archiwum/2026-09-04.WYN, PRS310_T.WYN";
    // 12 runs in the five files.
    const testing::ProgramResult tab = Wynik({"--tests", "testy"});
    ASSERT_EQ(tab.exit_code, 0) << tab.err;
    EXPECT_TRUE(Ma(tab.err, "pliki wyników (5): " + lista)) << tab.err;
    EXPECT_EQ(std::count(tab.out.begin(), tab.out.end(), '\n'), 1 + 12) << tab.out;
    EXPECT_TRUE(Ma(tab.out, "Zając")) << tab.out;

    const testing::ProgramResult csv = Wynik({"--csv", "--tests", "testy"});
    ASSERT_EQ(csv.exit_code, 0) << csv.err;
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1 + 12) << csv.out;
    EXPECT_EQ(csv.out.find("imie,"), 0u);
    EXPECT_EQ(csv.out.find("imie,", 1), std::string::npos) << "one header";

    const testing::ProgramResult sum = Wynik({"--summary", "--tests", "testy"});
    ASSERT_EQ(sum.exit_code, 0) << sum.err;
    EXPECT_EQ(sum.out.find("Pliki wyników: " + lista + "\n"), 0u) << sum.out;
    EXPECT_TRUE(Ma(sum.out, "Wpisów w pliku wyników: 12")) << sum.out;

    const testing::ProgramResult html = Wynik({"--html", "rok.html", "--tests", "testy"});
    ASSERT_EQ(html.exit_code, 0) << html.err;
    const std::string page = ReadFile(Path("rok.html"));
    // The title names the tests and the days of the runs; the files follow.
    EXPECT_TRUE(Ma(page, "<title>Wyniki: A.MTW, 2026-09-01 – 2026-09-05</title>"))
        << page.substr(0, 300);
    EXPECT_TRUE(Ma(page, "<h1>Wyniki: A.MTW, 2026-09-01 – 2026-09-05</h1>\n<p>Pliki wyników: " +
                             lista + ".</p>"))
        << page.substr(0, 300);
    // One lesson: its one day.
    ASSERT_EQ(Wynik({"--html", "lekcja.html", "--tests", "testy", "PRS310_T.WYN"}, false).exit_code,
              0);
    EXPECT_TRUE(Ma(ReadFile(Path("lekcja.html")), "<title>Wyniki: A.MTW, 2026-09-05</title>"));

    // A file named twice is read once.
    std::vector<std::string> dwa = {"--summary", "PRS310_T.WYN", "./PRS310_T.WYN"};
    const testing::ProgramResult raz = Wynik(dwa, false);
    ASSERT_EQ(raz.exit_code, 0) << raz.err;
    EXPECT_TRUE(Ma(raz.err, "podany drugi raz")) << raz.err;
    EXPECT_TRUE(Ma(raz.out, "Wpisów w pliku wyników: 3")) << raz.out;
    // The live view follows one file.
    const testing::ProgramResult watch = Wynik({"--watch"});
    EXPECT_NE(watch.exit_code, 0);
    EXPECT_TRUE(Ma(watch.err, "--watch śledzi jeden plik wyników")) << watch.err;
}

TEST_F(Rok, TheRunsOfTheTestAsItIsNowPoolAcrossTheFilesAndTheOlderVersionStaysApart) {
    const testing::ProgramResult r = Wynik({"--items", "--tests", "testy"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // 10 runs of this version in four files, the 2 of the first lesson apart.
    EXPECT_TRUE(Ma(r.out, "A.MTW: podejść policzonych 10")) << r.out;
    EXPECT_TRUE(Ma(r.out, "pominięto: 2 do innej wersji testu")) << r.out;
    // Totals 5 10 0 5 5 10 5 10 10 5: mean 6.5, median 5, q1 right in 7.
    EXPECT_TRUE(Ma(r.out, "podejść 10):")) << r.out;
    EXPECT_TRUE(Ma(r.out, "6,50 pkt (65,0 %)")) << r.out;
    EXPECT_TRUE(Ma(r.out, "5,00 pkt (50,0 %)")) << r.out;
    EXPECT_TRUE(Ma(r.out, "   1  pytanie" + std::string(25, ' ') + "    10      70%")) << r.out;
    EXPECT_TRUE(Ma(r.out, "   2  pytanie" + std::string(25, ' ') + "    10      60%")) << r.out;
    // Lesson by lesson.
    const testing::ProgramResult t = Wynik({"--trend", "--tests", "testy"});
    ASSERT_EQ(t.exit_code, 0) << t.err;
    for (const char* want : {"  2026-09-02         3   50,0 %  33%  67%",
                             "  2026-09-03         2   50,0 % 100%   0%",
                             "  2026-09-04         2   75,0 %  50% 100%",
                             "  2026-09-05         3   83,3 % 100%  67%"})
        EXPECT_TRUE(Ma(t.out, want)) << want << "\n" << t.out;
    EXPECT_FALSE(Ma(t.out, "\n  2026-09-01")) << "the older version's lesson counts apart";
}

TEST_F(Rok, TheOlderVersionBesideTheArchiveGetsFiguresOfItsOwn) {
    std::filesystem::copy_file(Path("stare/A.MTW"), Path("archiwum/A.MTW"));
    const testing::ProgramResult r = Wynik({"--items", "--tests", "testy"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The test as it is now: the same 10 runs, none left out now.
    const std::size_t teraz =
        r.out.find("A.MTW (wersja bieżąca z A.MTW, zmieniona 2020-01-01): podejść policzonych 10\n");
    ASSERT_NE(teraz, std::string::npos) << r.out;
    const std::size_t stara =
        r.out.find("A.MTW (wersja z A.MTW, zmieniona 2019-06-03): podejść policzonych 2\n");
    ASSERT_NE(stara, std::string::npos) << r.out;
    EXPECT_FALSE(Ma(r.out, "do innej wersji")) << r.out;
    // Each version's figures under its own heading: the first lesson's
    // totals 5 and 10 (mean 7.5, deviation sqrt(12.5)); q1 right in 1 of 2.
    const std::string s = r.out.substr(stara), t = r.out.substr(teraz, stara - teraz);
    EXPECT_TRUE(Ma(s, "podejść 2):")) << s;
    EXPECT_TRUE(Ma(s, "7,50 pkt (75,0 %)")) << s;
    EXPECT_TRUE(Ma(s, "3,54 pkt (35,4 %)")) << s;
    EXPECT_TRUE(Ma(s, "   1  pytanie" + std::string(25, ' ') + "     2      50%")) << s;
    EXPECT_TRUE(Ma(s, "   2  pytanie" + std::string(25, ' ') + "     2     100%")) << s;
    EXPECT_TRUE(Ma(t, "6,50 pkt (65,0 %)")) << t;
    // Lesson by lesson, each version apart: the first lesson is the older
    // version's only day.
    const testing::ProgramResult tr = Wynik({"--trend", "--tests", "testy"});
    ASSERT_EQ(tr.exit_code, 0) << tr.err;
    const std::size_t tr_stara = tr.out.find("A.MTW (wersja z A.MTW, zmieniona 2019-06-03)");
    ASSERT_NE(tr_stara, std::string::npos) << tr.out;
    EXPECT_TRUE(Ma(tr.out.substr(tr_stara), "  2026-09-01         2   75,0 %  50% 100%")) << tr.out;
    EXPECT_FALSE(Ma(tr.out.substr(0, tr_stara), "\n  2026-09-01")) << tr.out;
    // The page heads each version's table with its name.
    ASSERT_EQ(Wynik({"--html", "rok.html", "--tests", "testy"}).exit_code, 0);
    const std::string page = ReadFile(Path("rok.html"));
    EXPECT_TRUE(Ma(page, "<h3>A.MTW (wersja z A.MTW, zmieniona 2019-06-03)</h3>")) << page;
    EXPECT_TRUE(Ma(page, "<h3>A.MTW (wersja bieżąca z A.MTW, zmieniona 2020-01-01)</h3>")) << page;
    // The first lesson's sheets give that version's questions.
    const testing::ProgramResult jan = Wynik({"--student", "Nowak", "--tests", "testy"});
    ASSERT_EQ(jan.exit_code, 0) << jan.err;
    EXPECT_FALSE(Ma(jan.out, "test zmieniono od tego podejścia")) << jan.out;
    const std::size_t karta = jan.out.find("Podejście 1: Jan Nowak");
    ASSERT_NE(karta, std::string::npos) << jan.out;
    EXPECT_EQ(jan.out.find("  pytania według wersji z A.MTW, zmienionej 2019-06-03\n"),
              jan.out.find('\n', jan.out.find("ukończony: ", karta)) + 1)
        << jan.out;
    EXPECT_TRUE(Ma(jan.out.substr(karta), "  1. Pytanie 1: pytanie\n")) << jan.out;
    ASSERT_EQ(Wynik({"--html", "jan.html", "--student", "Nowak", "--tests", "testy"}).exit_code, 0);
    const std::string strona = ReadFile(Path("jan.html"));
    EXPECT_TRUE(Ma(strona, "<p>Pytania według wersji z A.MTW, zmienionej 2019-06-03.</p>"))
        << strona;
    EXPECT_FALSE(Ma(strona, "Test zmieniono od tego podejścia")) << strona;
    // The summary: each version's runs graded and pooled apart, the older
    // by its own scale (90 75 60 50 40: 5 of 10 a 3, 10 of 10 a 6; now 95
    // 80 70 60 50: 0 a 1, 5 a 2, 10 a 6).
    const testing::ProgramResult sum = Wynik({"--summary", "--tests", "testy"});
    ASSERT_EQ(sum.exit_code, 0) << sum.err;
    for (const char* want : {
             "\nA.MTW (wersja zmieniona 2019-06-03)        2            0   75,0 %   75,0 %    0"
             "    0    1    0    0    1  z pliku testu (90 75 60 50 40)\n",
             "\nA.MTW (wersja zmieniona 2020-01-01)       10            0   65,0 %   50,0 %    1"
             "    5    0    0    0    4  z pliku testu (95 80 70 60 50)\n",
             // The classes pool every version.
             "\n3a          12            0   66,7 %   50,0 %    1    5    1    0    0    5\n",
         })
        EXPECT_TRUE(Ma(sum.out, want)) << want << "\n" << sum.out;
    // The same version in the tests' folder as a backup is found there.
    std::filesystem::remove(Path("archiwum/A.MTW"));
    std::filesystem::copy_file(Path("stare/A.MTW"), Path("testy/A.BAK"));
    const testing::ProgramResult bak = Wynik({"--items", "--tests", "testy"});
    EXPECT_TRUE(Ma(bak.out, "A.MTW (wersja z A.BAK, zmieniona 2019-06-03): podejść policzonych 2\n"))
        << bak.out;
}

TEST_F(Rok, OneStudentThroughFiveLessons) {
    const testing::ProgramResult r = Wynik({"--student", "nowak", "--tests", "testy"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(Ma(r.out, "Uczeń: Jan Nowak, podejść: 5")) << r.out;
    // 95/80/70/60/50 %: 5 of 10 is a 2, 10 of 10 a 6.
    for (const char* want : {
             "    2026-09-01 09:00:00  5 z 10 pkt, 50,0 %",
             "(archiwum/2026-09-01.WYN, podejście 1)",
             "    2026-09-02 09:00:00  5 z 10 pkt, 50,0 %, ocena 2",
             "    2026-09-03 09:01:00  5 z 10 pkt, 50,0 %, ocena 2",
             "    2026-09-04 09:00:00  10 z 10 pkt, 100,0 %, ocena 6",
             "    2026-09-05 09:01:00  10 z 10 pkt, 100,0 %, ocena 6, klasa 3a (PRS310_T.WYN, "
             "podejście 2)",
         })
        EXPECT_TRUE(Ma(r.out, want)) << want << "\n" << r.out;
    EXPECT_TRUE(Ma(r.out, "Karty odpowiedzi")) << r.out;
    // A sheet for every lesson, the first one's of the older version.
    std::size_t karty = 0;
    for (std::size_t at = 0; (at = r.out.find(": Jan Nowak, klasa 3a", at)) != std::string::npos;
         ++at)
        ++karty;
    EXPECT_EQ(karty, 5u) << r.out;
    EXPECT_TRUE(Ma(r.out, "test zmieniono od tego podejścia")) << r.out;
    // Folded names: any case.
    EXPECT_EQ(Wynik({"--student", "JAN NOWAK", "--tests", "testy"}).out, r.out);
    const testing::ProgramResult nikt = Wynik({"--student", "Kowalski"});
    EXPECT_NE(nikt.exit_code, 0);
    EXPECT_TRUE(Ma(nikt.err, "żadne podejście nie pasuje do: Kowalski")) << nikt.err;
    const testing::ProgramResult numer = Wynik({"--student", "3"});
    EXPECT_NE(numer.exit_code, 0);
    EXPECT_TRUE(Ma(numer.err, "nie numer")) << numer.err;

    // The page: the student's line through the year and the table.
    ASSERT_EQ(Wynik({"--html", "jan.html", "--student", "Nowak", "--tests", "testy"}).exit_code, 0);
    const std::string page = ReadFile(Path("jan.html"));
    EXPECT_TRUE(Ma(page, "<h2>Uczeń: Jan Nowak</h2>")) << page;
    EXPECT_TRUE(Ma(page, "<polyline class=\"linia\"")) << page;
    std::size_t kropki = 0;
    for (std::size_t at = 0; (at = page.find("<circle class=\"punkt\"", at)) != std::string::npos;
         ++at)
        ++kropki;
    EXPECT_EQ(kropki, 5u);
    for (const char* bad : {"<script", "src=", "href=", "@import", "url("})
        EXPECT_FALSE(Ma(page, bad)) << bad;
    // Printed: the scale kept on one line, headings kept with what follows,
    // each sheet on a page of its own with its grade, the first one under
    // the sheets' heading.
    for (const char* want :
         {"<td class=\"skala\">z pliku testu (95 80 70 60 50)</td>", "td.skala{white-space:nowrap}",
          "h1,h2,h3,figcaption,caption{break-after:avoid", "figure,p,tr{break-inside:avoid",
          "<h2 class=\"arkusze\">Karty odpowiedzi</h2>\n<section class=\"arkusz\">",
          "h2.arkusze+.arkusz{break-before:auto",
          "10 z 10 pkt</h3>\n<p class=\"stan\">ukończony: tak, ocena: 6</p>"})
        EXPECT_TRUE(Ma(page, want)) << want;
}

TEST_F(Rok, AnAnswerSheetByItsNumberInTheTableOfAllTheFiles) {
    // Run 3 of the table is the first of the second lesson.
    const testing::ProgramResult r = Wynik({"--answers", "3", "--tests", "testy"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(Ma(r.out, "[archiwum/2026-09-02.WYN]\nPodejście 3: Jan Nowak")) << r.out;
    EXPECT_TRUE(Ma(r.out, "2026-09-02")) << r.out;
    EXPECT_EQ(r.out.find("Podejście", r.out.find("Podejście") + 1), std::string::npos) << r.out;
}

TEST_F(Rok, APageOfTheYearDrawsTheQuestionsAndTheTestsLine) {
    const testing::ProgramResult r = Wynik({"--html", "rok.html", "--tests", "testy"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string page = ReadFile(Path("rok.html"));
    EXPECT_TRUE(Ma(page, "Łatwość i moc różnicująca pytań: A.MTW")) << page;
    EXPECT_TRUE(Ma(page, "<title>Pytanie 1: łatwość 70 %, moc")) << page;
    EXPECT_TRUE(Ma(page, "Średnia testu A.MTW dzień po dniu")) << page;
    EXPECT_TRUE(Ma(page, "<th>alfa Cronbacha (KR-20)</th>")) << page;
    for (const char* bad : {"<script", "src=", "href=", "@import", "url("})
        EXPECT_FALSE(Ma(page, bad)) << bad;
}

TEST_F(Rok, ThePagesOfTheYearAreValidAndShowInARealBrowser) {
    ASSERT_EQ(Wynik({"--html", "rok.html", "--tests", "testy"}).exit_code, 0);
    ASSERT_EQ(Wynik({"--html", "jan.html", "--student", "Nowak", "--tests", "testy"}).exit_code, 0);
    // The year: the grades' chart (6 bars), the questions' chart and the
    // test's line (a frame each), a facility bar per question (2 each); the
    // tables of tests, classes, the test as a whole, the questions and the 3
    // sheets of the last lesson. The student: the grades and the line, the
    // tables of tests, classes, the runs and the 5 sheets.
    const testing::ProgramResult rok = testing::SprawdzStrone(Path("rok.html"));
    ASSERT_EQ(rok.exit_code, 0) << rok.err;
    EXPECT_EQ(rok.out, "svg 5\nrect 12\nscript 0\nlink 0\noutside 0\ntables 7\n") << rok.out;
    const testing::ProgramResult jan = testing::SprawdzStrone(Path("jan.html"));
    ASSERT_EQ(jan.exit_code, 0) << jan.err;
    EXPECT_EQ(jan.out, "svg 2\nrect 7\nscript 0\nlink 0\noutside 0\ntables 8\n") << jan.out;
    // With the older version beside the archive: its grades' chart (6 bars),
    // its questions' chart and its line (a frame each), its 2 facility bars
    // and its 2 tables besides.
    std::filesystem::copy_file(Path("stare/A.MTW"), Path("archiwum/A.MTW"));
    ASSERT_EQ(Wynik({"--html", "wersje.html", "--tests", "testy"}).exit_code, 0);
    std::filesystem::remove(Path("archiwum/A.MTW"));
    const testing::ProgramResult wersje = testing::SprawdzStrone(Path("wersje.html"));
    ASSERT_EQ(wersje.exit_code, 0) << wersje.err;
    EXPECT_EQ(wersje.out, "svg 10\nrect 24\nscript 0\nlink 0\noutside 0\ntables 9\n") << wersje.out;
    if (!testing::JestPrzegladarka())
        GTEST_SKIP() << "no headless browser here (scripts/deps --tests)";
    const std::vector<std::string> args = testing::Przegladarka(Path("profile"));
    for (const char* strona : {"rok", "jan", "wersje"}) {
        SCOPED_TRACE(strona);
        std::vector<std::string> dom = args;
        dom.push_back("--dump-dom");
        dom.push_back("file://" + Path(std::string(strona) + ".html"));
        const testing::ProgramResult r = testing::RunProgram(dom);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.out.find("<script"), std::string::npos);
        // What the browser built of the charts: a point per question of the
        // test and per day, or per run of the student, and the line.
        const std::string a(strona);
        std::size_t punkty = 0;
        for (std::size_t at = 0; (at = r.out.find("<circle", at)) != std::string::npos; ++at)
            ++punkty;
        EXPECT_EQ(punkty, a == "rok" ? 2u + 4u : a == "wersje" ? 2u + 4u + 2u + 1u : 5u) << r.out;
        EXPECT_NE(r.out.find("<polyline"), std::string::npos);
        std::vector<std::string> shot = args;
        shot.push_back("--screenshot=" + Path(a + ".png"));
        shot.push_back("file://" + Path(a + ".html"));
        ASSERT_EQ(testing::RunProgram(shot).exit_code, 0);
        const std::string png = ReadFile(Path(a + ".png"));
        ASSERT_GT(png.size(), 1000u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // Printed: no page ends with a heading whose matter went on to the
        // next, and none holds only headings.
        if (!testing::JestPdfNaTekst()) continue;
        std::vector<std::string> druk = args;
        druk.push_back("--no-pdf-header-footer");
        druk.push_back("--print-to-pdf=" + Path(a + ".pdf"));
        druk.push_back("file://" + Path(a + ".html"));
        ASSERT_EQ(testing::RunProgram(druk).exit_code, 0);
        const testing::ProgramResult w = testing::SprawdzWydruk(Path(a + ".html"), Path(a + ".pdf"));
        ASSERT_EQ(w.exit_code, 0) << w.err;
        EXPECT_EQ(w.out.find("ends with a heading"), std::string::npos) << w.out;
        // The sheets of the last lesson and of the student each start a page.
        const int strony = std::stoi(w.out.substr(w.out.find(' ') + 1));
        EXPECT_GE(strony, a == "jan" ? 1 + 5 : 1 + 3) << w.out;
    }
}

}  // namespace
}  // namespace mtw
