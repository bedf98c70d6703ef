// The answers journal of a real test run: each answered question leaves one
// record with its number in the file, the label chosen or the text typed,
// the points and the seconds it took; a learning run leaves none; a journal
// that cannot be written is told once after the summary and stops nothing.

#include "records/dziennik.h"
#include "platform/base/settings.h"

#include <cerrno>
#include <filesystem>

#include "model/model_support.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/file_faults.h"
#include "platform/base/mazovia.h"
#include "run_fixture.h"

namespace mtw {
namespace {

class DziennikTest : public testing::RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        // Clears the override so that each test starts from the default, under which a run does
        // write the journal.
        SetEnvironmentSetting("MTW_JOURNAL", std::nullopt);
    }
    void TearDown() override {
        // The setting belongs to the whole program and would outlive the fixture, so the "0" set
        // by the last test must not reach other tests.
        SetEnvironmentSetting("MTW_JOURNAL", std::nullopt);
        RunTest::TearDown();
    }

    // Choice "Stolica?" (B right), written "Rzeka?" (Wisła 2, Odra 1),
    // choice "Gory?" (A right, C half).
    void Prawdziwe() {
        // The best answers are worth 1 + 2 + 2 = 5 points, the total the tests below expect.
        kol.FreeAll();
        kol.Insert(testing::Pyt<TPyt_wyb>(
            testing::Rekord("Stolica?", {{"Krakow", 0}, {"Warszawa", 1}, {"Gdansk", 0}})));
        kol.Insert(testing::Pyt<TPyt_Wpis>(testing::Rekord("Rzeka?", {{"Wisla", 2}, {"Odra", 1}})));
        kol.Insert(testing::Pyt<TPyt_wyb>(
            testing::Rekord("Gory?", {{"Tatry", 2}, {"Alpy", 0}, {"Sudety", 1}})));
    }

    // Runs a real test, not a learning one, with a known header sum. The sum is set before the
    // window runs because it goes into each record; the window is then handed over and cannot be
    // used here again.
    uint16_t Run2(uint16_t suma = 0xABCD) {
        auto okno = TTstWybT::Init(&kol, &nag, false, "HISTORIA.MTW");
        if (!okno) return kBrakOkna;
        okno->SumaNaglowka = suma;
        return WykonajOknoDialogowe(std::move(okno));
    }

    std::vector<RDziennik> Dziennik() const {
        CzytnikDziennika c;
        std::vector<RDziennik> out;
        // A journal that cannot be opened reads as an empty list, so tests that expect records
        // must check the count first.
        if (!c.Otworz(kNazwaDziennika)) return out;
        RDziennik r;
        while (c.Nastepny(&r, CurrentSettings().answers_key)) out.push_back(r);
        // Tells a normal end of the file from a stop at a damaged record, since both end the loop.
        EXPECT_FALSE(c.Uszkodzony());
        return out;
    }
};

TEST_F(DziennikTest, EachAnsweredQuestionLeavesItsRecord) {
    nag.SetLos(false);
    Prawdziwe();
    Uczen("Ala", "Kot", "2a", "7");
    // Pauses are in milliseconds: 4000 before "b" should be recorded as 4 seconds, and 2000 before
    // "Odra" as 2.
    term->Pause(4000).Type("b").Pause(1100);
    term->Pause(2000).Type("Odra").Key(kbEnter).Pause(1100);
    term->Type("c");
    EXPECT_EQ(Run2(), cmOK);
    const std::vector<RDziennik> d = Dziennik();
    ASSERT_EQ(d.size(), 3u);
    const RUczen r = Rekord();
    struct Want {
        uint8_t pkt, max, rodzaj, nr_odp;
        std::string odp;
        int sekundy;
    };
    // A typed answer has no number, so NrOdp is 0 and the text tells what was given; "Odra" earns
    // 1 of the 2 points.
    const Want want[] = {
        {1, 1, kOdpWybor, 2, "b", 4},  // the label as shown: small letters by default
        {1, 2, kOdpWpis, 0, "Odra", 2},
        {1, 2, kOdpWybor, 3, "c", 0},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(d[i].PozWyniku, 0);
        EXPECT_EQ(d[i].DataStartu, r.DataSystemowa);
        EXPECT_EQ(d[i].NazwaPliku, "HISTORIA.MTW");
        EXPECT_EQ(d[i].SumaNaglowka, 0xABCD);
        EXPECT_EQ(d[i].NrPytania, i + 1);
        EXPECT_EQ(d[i].Pkt, want[i].pkt);
        EXPECT_EQ(d[i].MaxPkt, want[i].max);
        EXPECT_EQ(d[i].Rodzaj, want[i].rodzaj);
        EXPECT_EQ(d[i].NrOdp, want[i].nr_odp);
        EXPECT_EQ(d[i].Odpowiedz, want[i].odp);
        // One second either way allows for rounding to whole seconds.
        EXPECT_NEAR(d[i].Sekundy, want[i].sekundy, 1);
    }
    // The second run goes to the second place of the results file.
    Uczen("Ola");
    term->Type("a").Pause(1100).Type("x").Key(kbEnter).Pause(1100).Type("a");
    EXPECT_EQ(Run2(), cmOK);
    const std::vector<RDziennik> d2 = Dziennik();
    // The journal is added to, not started again: three records from each run.
    ASSERT_EQ(d2.size(), 6u);
    // PozWyniku is the byte offset of the pupil's result in its file, so the second pupil's is the
    // size of one record.
    EXPECT_EQ(d2[3].PozWyniku, static_cast<int32_t>(kRUczenSize));
    EXPECT_EQ(d2[4].Odpowiedz, "x");
    EXPECT_EQ(d2[4].Pkt, 0);
    EXPECT_TRUE(Komunikaty().size() == 2u) << "the two summaries only";
}

TEST_F(DziennikTest, InRandomOrderTheRecordsHoldTheNumbersInTheFile) {
    nag.SetLos(true);
    // Question k gives its point for answer k only.
    kol.FreeAll();
    // Answering "b" everywhere then scores in question 2 alone. That ties each recorded number to
    // the question really shown, whatever the order.
    for (int k = 0; k < 4; ++k) {
        Pytanie p =
            testing::Rekord("q" + std::to_string(k + 1), {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}});
        p.Odpowiedzi[static_cast<std::size_t>(k)].Pkt = 1;
        kol.Insert(testing::Pyt<TPyt_wyb>(p));
    }
    Uczen();
    term->Type("b").Pause(1100).Type("b").Pause(1100).Type("b").Pause(1100).Type("b");
    EXPECT_EQ(Run2(), cmOK);
    const std::vector<RDziennik> d = Dziennik();
    ASSERT_EQ(d.size(), 4u);
    std::vector<uint16_t> numery;
    for (const RDziennik& r : d) {
        numery.push_back(r.NrPytania);
        EXPECT_EQ(r.Pkt, r.NrPytania == 2 ? 1 : 0) << "question " << r.NrPytania;
    }
    std::vector<uint16_t> posortowane = numery;
    std::sort(posortowane.begin(), posortowane.end());
    EXPECT_EQ(posortowane, (std::vector<uint16_t>{1, 2, 3, 4}));
    // Without this the test would prove nothing, as unshuffled questions have the right numbers
    // anyway.
    EXPECT_NE(numery, posortowane) << "the seed shuffles this test";
}

TEST_F(DziennikTest, ALearningRunWritesNoJournal) {
    kol.FreeAll();
    kol.Insert(
        testing::Pyt<TPyt_wyb>(testing::Rekord("Stolica?", {{"Krakow", 0}, {"Warszawa", 1}})));
    term->Type("b");
    EXPECT_EQ(Run(true), cmOK);
    EXPECT_FALSE(std::filesystem::exists(kNazwaDziennika));
}

TEST_F(DziennikTest, AJournalThatCannotBeWrittenIsToldOnceAndStopsNothing) {
    nag.SetLos(false);
    Prawdziwe();
    // Only opening the journal fails, and only while this object lives; the pupil's result is
    // still saved, as the last checks show.
    ScopedFileFault fault(CannotOpen(kNazwaDziennika));
    Uczen();
    term->Type("b").Pause(1100).Type("x").Key(kbEnter).Pause(1100).Type("a");
    EXPECT_EQ(Run2(), cmOK);
    const std::vector<std::string> shown = Komunikaty();
    ASSERT_EQ(shown.size(), 2u);
    // "b" gives 1 point, "x" none and "a" 2, so 3 of 5.
    EXPECT_EQ(shown[0], "3 punktów z 5\rOcena: 3");
    EXPECT_EQ(shown[1], "Błąd zapisu do dziennika odpowiedzi! (brak uprawnień)");
    EXPECT_EQ(Rekord().Pkt, 3);
    EXPECT_EQ(Rekord().AllPkt, 5);
}

TEST_F(DziennikTest, TurnedOffTheRunWritesNoJournal) {
    SetEnvironmentSetting("MTW_JOURNAL", "0");
    nag.SetLos(false);
    Prawdziwe();
    Uczen();
    term->Type("b").Pause(1100).Type("x").Key(kbEnter).Pause(1100).Type("a");
    EXPECT_EQ(Run2(), cmOK);
    // The result itself is still saved in full; the setting stops only the journal.
    EXPECT_EQ(Rekord().AllPkt, 5);
    EXPECT_FALSE(std::filesystem::exists(kNazwaDziennika));
}

}  // namespace
}  // namespace mtw
