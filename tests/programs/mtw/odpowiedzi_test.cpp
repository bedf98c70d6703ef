// mtw results --items, --answers and the journal's part of --html, run as a
// program on a results file with its answers journal beside it: what the
// teacher reads, damage in the journal passed over, and the refusals of a
// journal that is missing or holds no record.

#include <gtest/gtest.h>

#include <filesystem>

#include "records/dziennik.h"
#include "results/results_support.h"
#include "support/file_test.h"
#include "support/run_program.h"

namespace mtw {
namespace {

using testing::PlikWynikow;
using testing::Rekord;

// Builds a small lab folder afresh for each test: a two-question test file, a results file of four
// runs, and a journal whose records point back into that file. The tests then start the real tool
// in that folder and compare its exit code, its two output streams and the page it writes. Journal
// and results are tied by byte offset, start time and the test's checksum, so a test that rewrites
// one of them decides what the tool can still match. Several tests damage, cut or remove these
// files step by step, and there the order of the steps matters.
class Answers : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        std::filesystem::create_directory(Path("testy"));
        testing::ZapiszTestZeSkala(Path("testy/A.MTW"), {95, 80, 70, 60, 50}, {5, 5});
        RegisterTestTypes();
        // The checksum is read back from the file just saved, because the journal records must
        // carry the value the tool will find in that same test file.
        suma_ =
            OdczytajTest(Path("testy/A.MTW"), SprawdzanieHasla::kPomin)->TstNag->Nag.CrcCheck.Hi;
        // Ola's maximum is 5 where the whole test gives 10, which makes hers the unfinished run.
        // Ewa's date is a day before the others, so the reports of the last day leave her out.
        std::vector<RUczen> r = {
            Rekord("Ala", "Kot", "3a", "A.MTW", 5, 10),
            Rekord("Jan", "Nowak", "3a", "A.MTW", 10, 10),
            Rekord("Ola", "Lis", "3b", "A.MTW", 0, 5),
            Rekord("Ewa", "Stara", "3b", "A.MTW", 5, 10, {2024, 3, 13, 9, 0, 0})};
        // The starts are shifted before the journal is built, since Odp copies them into its
        // records. Shifting them later would leave results and journal with different start times.
        r[1].DataSystemowa += 1;
        r[2].DataSystemowa += 2;
        WriteFile(Path("PRS310_T.WYN"), PlikWynikow(r));
        std::string j;
        // The answers of Ala and Jan are interleaved, as when both work at once. Ala's add up to 5
        // + 0 of 10, Jan's to 5 + 5 of 10 and Ola's to 0 of 5, as their results say. Ewa has one
        // answer, 5 of 5, against a result of 5 of 10; the --check test depends on that
        // difference.
        j += Odp(r, 0, 1, 5, "odp") + Odp(r, 1, 1, 5, "odp") + Odp(r, 0, 2, 0, "Krakow");
        j += Odp(r, 1, 2, 5, "odp") + Odp(r, 2, 1, 0, "Krakow") + Odp(r, 3, 1, 5, "odp");
        WriteFile(Path(kNazwaDziennika), j);
    }
    // Makes the journal bytes of one answer to A.MTW. The run is given by its index in r, and a
    // suma of zero stands for the checksum of the current test file.
    std::string Odp(const std::vector<RUczen>& r, std::size_t run, uint16_t nr, uint8_t pkt,
                    const std::string& tekst, uint16_t suma = 0) const {
        RDziennik d;
        // The position is a byte offset into the results file: run 2 starts at 2 * kRUczenSize.
        // Reordering the runs in r therefore means reordering the Odp calls too.
        d.PozWyniku = static_cast<int32_t>(run * kRUczenSize);
        d.DataStartu = r[run].DataSystemowa;
        d.NazwaPliku = "A.MTW";
        d.SumaNaglowka = suma ? suma : suma_;
        d.NrPytania = nr;
        d.Pkt = pkt;
        d.MaxPkt = 5;
        d.Rodzaj = kOdpWpis;
        // Question 1 gets 10 seconds and question 2 gets 20, the times expected on the answer
        // sheet.
        d.Sekundy = static_cast<uint16_t>(10 * nr);
        d.Odpowiedz = tekst;
        // The record is written with this process's answers key, so the tool has to run with the
        // same key to read it.
        return ZapisDziennika(d, CurrentSettings().answers_key);
    }
    // The tool runs inside the test's folder, so relative names such as testy and w.html resolve
    // there, and the results file need not be named.
    testing::ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), MTW_TOOL);
        return testing::RunProgram(args, {.dir = Dir()});
    }
    uint16_t suma_ = 0;
};

TEST_F(Answers, ItemsShowEachQuestionOfTheFinishedRuns) {
    const testing::ProgramResult r = Run({"results", "--items", "--tests", "testy"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("A.MTW: podejść policzonych 2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("pominięto: 1 nieukończonych"), std::string::npos) << r.out;
    // Ala and Jan both have 5 of 5 on question 1, hence 2 runs and 100%.
    EXPECT_NE(r.out.find("   1  pytanie                              2     100%"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("za łatwe"), std::string::npos) << r.out;
    // Two answers in the journal say Krakow, but Ola's run is unfinished and not counted, so only
    // Ala's remains.
    EXPECT_NE(r.out.find("najczęstsze błędne: \"Krakow\" 1"), std::string::npos) << r.out;
    // Without the tests' folder the test is not found, and nothing is counted.
    const testing::ProgramResult bez = Run({"results", "--items"});
    ASSERT_EQ(bez.exit_code, 0) << bez.err;
    EXPECT_NE(bez.out.find("brak pliku testu"), std::string::npos) << bez.out;
}

TEST_F(Answers, AnAnswerSheetByNumberOrByName) {
    // One run is picked by its number, by surname alone, and by full name in either order and any
    // case; the sheet must be the same to the letter.
    for (const char* kto : {"1", "kot", "Ala Kot", "KOT ALA"}) {
        SCOPED_TRACE(kto);
        const testing::ProgramResult r = Run({"results", "--answers", kto, "--tests", "testy"});
        ASSERT_EQ(r.exit_code, 0) << r.err;
        // 5 of 10 is 50%, which just reaches the lowest threshold of the scale 95 80 70 60 50 and
        // so earns a 2.
        EXPECT_EQ(r.out,
                  "Podejście 1: Ala Kot, klasa 3a, nr 1, 2024-03-14 09:30:00, A.MTW, 5 z 10 pkt\n"
                  "  ukończony: tak, ocena: 2\n"
                  "  1. Pytanie 1: pytanie\n"
                  "     odpowiedź: \"odp\"\n"
                  "     punkty: 5 z 5, czas: 10 s\n"
                  "     poprawne: \"odp\" (5)\n"
                  "  2. Pytanie 2: pytanie\n"
                  "     odpowiedź: \"Krakow\"\n"
                  "     punkty: 0 z 5, czas: 20 s\n"
                  "     poprawne: \"odp\" (5)\n");
    }
    const testing::ProgramResult nikt = Run({"results", "--answers", "Zosia"});
    EXPECT_EQ(nikt.exit_code, 1);
    EXPECT_NE(nikt.err.find("nie pasuje do: Zosia"), std::string::npos) << nikt.err;
    const testing::ProgramResult trzeci = Run({"results", "--answers", "3", "--tests", "testy"});
    ASSERT_EQ(trzeci.exit_code, 0) << trzeci.err;
    EXPECT_NE(trzeci.out.find("ukończony: nie"), std::string::npos) << trzeci.out;
}

TEST_F(Answers, ASheetOfAnOlderVersionOfTheTestSaysSoAndShowsNoKey) {
    std::vector<RUczen> r = {Rekord("Ala", "Kot", "3a", "A.MTW", 5, 10)};
    WriteFile(Path("PRS310_T.WYN"), PlikWynikow(r));
    // Flipping the lowest bit gives a checksum that differs from the test file's, which is how a
    // run of another version looks to the tool.
    WriteFile(Path(kNazwaDziennika), Odp(r, 0, 1, 5, "odp", suma_ ^ 1));
    const testing::ProgramResult s = Run({"results", "--answers", "1", "--tests", "testy"});
    ASSERT_EQ(s.exit_code, 0) << s.err;
    EXPECT_NE(s.out.find("test zmieniono od tego podejścia"), std::string::npos) << s.out;
    EXPECT_EQ(s.out.find("poprawne:"), std::string::npos) << s.out;
    const testing::ProgramResult i = Run({"results", "--items", "--tests", "testy"});
    ASSERT_EQ(i.exit_code, 0) << i.err;
    EXPECT_NE(i.out.find("1 do innej wersji testu"), std::string::npos) << i.out;
}

// Damage in the journal (bytes appended by hand, a record hurt on the disk)
// is passed over: every report is written, says what was skipped, and the
// runs after the damage keep their answers.
TEST_F(Answers, DamageInTheJournalIsPassedOverToldAndTheLaterRunsKeepTheirAnswers) {
    const std::string whole = ReadFile(Path(kNazwaDziennika));
    // The answers "odp", "odp", "Krakow", then three more runs' answers.
    const std::size_t odp = 2 + kDziennikMinCialo + 3, trzy = 2 * odp + odp + 3;
    // The length is given because the text holds a zero byte; without it the string would end
    // after its first byte.
    const std::string hello("\x05\x00hello", 7);
    struct Case {
        const char* why;
        std::string journal;
        std::string told;  // on the error output
    };
    std::string bit = whole;
    // The flipped bit lies inside the second record. The whole record is then expected to be lost:
    // the report names odp bytes starting at byte odp, and reading goes on at 2 * odp.
    bit[odp + 10] = static_cast<char>(bit[odp + 10] ^ 0x10);
    const Case cases[] = {
        {"seven bytes appended", whole + hello,
         "uszkodzonych miejsc dziennika odpowiedzi: 1 (7 bajtów, pierwsze od bajtu " +
             std::to_string(whole.size()) + ")"},
        {"seven bytes between two runs' answers",
         whole.substr(0, trzy) + hello + whole.substr(trzy),
         "uszkodzonych miejsc dziennika odpowiedzi: 1 (7 bajtów, pierwsze od bajtu " +
             std::to_string(trzy) + ")"},
        {"one bit of Jan's first answer", bit,
         "uszkodzonych miejsc dziennika odpowiedzi: 1 (" + std::to_string(odp) +
             " bajtów, pierwsze od bajtu " + std::to_string(odp) + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        WriteFile(Path(kNazwaDziennika), c.journal);
        // The old page is removed so that the one read below can only come from this case.
        std::filesystem::remove(Path("w.html"));
        // The first list names its type so that the compiler can deduce the element type; the
        // braced lists after it convert to that type.
        for (std::vector<std::string> args :
             {std::vector<std::string>{"results", "--items", "--tests", "testy"},
              {"results", "--answers", "Lis", "--tests", "testy"},
              {"results", "--html", "w.html", "--tests", "testy"}}) {
            SCOPED_TRACE(args[1]);
            const testing::ProgramResult r = Run(args);
            EXPECT_EQ(r.exit_code, 0) << r.err;
            EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("pominięte"), std::string::npos) << r.err;
        }
        // Ola's run comes after the damage: her answer is on her sheet and
        // on the page, and the question table counts the runs.
        EXPECT_NE(Run({"results", "--answers", "Lis", "--tests", "testy"}).out.find("\"Krakow\""),
                  std::string::npos);
        const std::string page = ReadFile(Path("w.html"));
        // Her number stays 3 because runs are numbered by their place in the results, which the
        // damage did not touch.
        EXPECT_NE(page.find("Podejście 3: Ola Lis"), std::string::npos);
        EXPECT_NE(page.find("&quot;Krakow&quot;"), std::string::npos);
        EXPECT_NE(page.find("uszkodzonych miejsc dziennika odpowiedzi: 1"), std::string::npos);
        EXPECT_NE(page.find("<h2>Pytania</h2>"), std::string::npos);
    }
}

TEST_F(Answers, AJournalThatHoldsNoRecordOrNoneIsRefused) {
    // Damage only (or a journal of another MTW_ANSWERS_KEY): nothing to
    // report from, so nothing is written.
    WriteFile(Path(kNazwaDziennika), std::string(400, '\x7f'));
    // A journal with no readable record stops all three forms, even the page, which can be written
    // when the journal is missing altogether.
    for (std::vector<std::string> args : {std::vector<std::string>{"results", "--items"},
                                          {"results", "--answers", "1"},
                                          {"results", "--html", "w.html"}}) {
        const testing::ProgramResult r = Run(args);
        EXPECT_EQ(r.exit_code, 1) << args.back();
        EXPECT_NE(r.err.find("dziennik odpowiedzi uszkodzony"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_FALSE(std::filesystem::exists(Path("w.html")));
    // From here the journal is absent instead of damaged: --items still fails, but --html succeeds
    // and leaves out the answer sheets.
    std::filesystem::remove(Path(kNazwaDziennika));
    const testing::ProgramResult r = Run({"results", "--items"});
    EXPECT_EQ(r.exit_code, 1);
    // It says where the journal was expected: a results file archived
    // without it is the usual cause.
    EXPECT_NE(r.err.find("brak dziennika odpowiedzi: powinien leżeć w ./PRS310_T.ODP, obok pliku "
                         "wyników (plik wyników przeniesiony bez niego?"),
              std::string::npos)
        << r.err;
    // The page does without it.
    EXPECT_EQ(Run({"results", "--html", "w.html"}).exit_code, 0);
    EXPECT_EQ(ReadFile(Path("w.html")).find("Karty odpowiedzi"), std::string::npos);
}

TEST_F(Answers, ThePageHoldsTheQuestionTableAndPrintableSheets) {
    const testing::ProgramResult r = Run({"results", "--html", "w.html", "--tests", "testy"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string page = ReadFile(Path("w.html"));
    EXPECT_NE(page.find("<h2>Pytania</h2>"), std::string::npos);
    EXPECT_NE(page.find("<title>100%</title>"), std::string::npos) << "a bar per facility";
    EXPECT_NE(page.find("<h2 class=\"arkusze\">Karty odpowiedzi</h2>"), std::string::npos);
    EXPECT_NE(page.find("Podejście 1: Ala Kot"), std::string::npos);
    EXPECT_NE(page.find("Podejście 3: Ola Lis"), std::string::npos);
    // Run 4 is Ewa's, dated 13 March, while the other three are of 14 March.
    EXPECT_EQ(page.find("Podejście 4"), std::string::npos) << "a run of an earlier day";
    EXPECT_NE(page.find("&quot;Krakow&quot;"), std::string::npos);
    EXPECT_NE(page.find(".arkusz{break-before:page;"), std::string::npos);
    // Still one page that loads nothing and runs nothing.
    for (const char* bad : {"<script", "src=", "href=", "@import", "url("})
        EXPECT_EQ(page.find(bad), std::string::npos) << bad;
    // --answers picks the sheets.
    ASSERT_EQ(Run({"results", "--html", "w.html", "--answers", "Lis"}).exit_code, 0);
    // The second run overwrote w.html, so the page has to be read again.
    const std::string one = ReadFile(Path("w.html"));
    EXPECT_EQ(one.find("Podejście 1: Ala Kot"), std::string::npos);
    EXPECT_NE(one.find("Podejście 3: Ola Lis"), std::string::npos);
}

}  // namespace
}  // namespace mtw

namespace mtw {
namespace {

// --check compares the results with the journal: the run whose record says
// more than its answers, a record appended by hand, a file cut short.
TEST_F(Answers, TheCheckTellsWhereTheResultsDisagreeWithTheJournal) {
    testing::ProgramResult r = Run({"results", "--check"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Only Ewa's record is counted: her points agree with the journal, but the maximum is 10
    // against 5. Ola's unfinished run agrees, 0 of 5 in both.
    EXPECT_NE(r.out.find("zapisów niezgodnych z dziennikiem odpowiedzi (punkty albo maksimum inne "
                         "niż suma odpowiedzi): 1"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Ewa Stara (nr 4)"), std::string::npos) << r.out;
    const std::string honest = ReadFile(Path("PRS310_T.WYN"));
    // The added record becomes the fifth, at an offset no journal record points to, so its 10
    // points have no answers behind them.
    WriteFile(Path("PRS310_T.WYN"),
              honest + PlikWynikow({Rekord("Zly", "Uczen", "3a", "A.MTW", 10, 10)}));
    r = Run({"results", "--check"});
    EXPECT_NE(r.out.find("zapisów z punktami bez żadnej odpowiedzi w dzienniku: 1"),
              std::string::npos)
        << r.out;
    // Two records are kept, while the journal still points to the third and fourth. That is how
    // the tool can tell that the file was cut.
    WriteFile(Path("PRS310_T.WYN"), honest.substr(0, 2 * kRUczenSize));
    r = Run({"results", "--check"});
    EXPECT_NE(r.out.find("plik wyników jest krótszy, niż mówi dziennik odpowiedzi"),
              std::string::npos)
        << r.out;
    // A missing journal is reported on the normal output here, whereas a missing results file,
    // tried last, ends with exit code 1.
    std::filesystem::remove(Path(kNazwaDziennika));
    r = Run({"results", "--check"});
    EXPECT_NE(r.out.find("brak dziennika odpowiedzi obok"), std::string::npos) << r.out;
    EXPECT_EQ(Run({"results", "--check", "BRAK.WYN"}).exit_code, 1);
}

}  // namespace
}  // namespace mtw
