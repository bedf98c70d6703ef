// The live view's reading of a results file that the students' programs are
// writing: runs in progress and finished, records half written, the times
// since the last answers.

#include "results/podglad.h"

#include <gtest/gtest.h>

#include <set>

#include "results_support.h"
#include "support/file_test.h"

namespace mtw {
namespace {

using testing::PlikWynikow;
using testing::Rekord;

const WallTime kDzis{2024, 3, 14, 4, 10, 0, 0, 0};  // 10:00:00 on the lab's day
constexpr DateTime kStart{2024, 3, 14, 9, 30, 0};

class LiveView : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        // T.MTW: three questions worth 2, 3 and 5 points.
        testing::ZapiszTestZeSkala(Path("T.MTW"), {95, 90, 75, 60, 50}, {2, 3, 5});
    }
    PodgladPracowni View() {
        return PodgladPracowni(CurrentSettings().results_key, TestyWKatalogach({Dir()}));
    }
    static std::vector<std::string> Names(const std::vector<PodgladPracowni::Podejscie>& v) {
        std::vector<std::string> out;
        for (const auto& p : v) out.push_back(MazoviaToUtf8(p.r.Imie));
        return out;
    }
    static std::string Screen(const PodgladPracowni& v, uint64_t ms, int height = 40) {
        std::string out;
        for (const std::string& l : v.Ekran("PRS310_T.WYN", height, kDzis, ms, false))
            out += l + "\n";
        return out;
    }
};

TEST_F(LiveView, ARunIsFinishedWhenItsMaximumReachesTheTests) {
    PodgladPracowni v = View();
    v.Aktualizuj(PlikWynikow({Rekord("Anna", "A", "3a", "T.MTW", 2, 5, kStart),
                              Rekord("Jan", "B", "3a", "T.MTW", 9, 10, kStart),
                              Rekord("Ewa", "C", "3a", "t.mtw", 0, 0, kStart)}),
                 0);
    EXPECT_EQ(Names(v.WToku(kDzis)), (std::vector<std::string>{"Anna", "Ewa"}));
    EXPECT_EQ(Names(v.Ukonczone(kDzis)), (std::vector<std::string>{"Jan"}));
    const auto trwa = v.WToku(kDzis);
    EXPECT_TRUE(trwa[0].test_znany);
    EXPECT_EQ(trwa[0].max_testu, 10u);
}

TEST_F(LiveView, WithoutTheTestFileARunStaysInProgressAndIsMarked) {
    PodgladPracowni v = View();
    v.Aktualizuj(PlikWynikow({Rekord("Ola", "D", "3b", "BRAK.MTW", 10, 10, kStart)}), 0);
    ASSERT_EQ(v.WToku(kDzis).size(), 1u);
    EXPECT_FALSE(v.WToku(kDzis)[0].test_znany);
    const std::string s = Screen(v, 0);
    EXPECT_NE(s.find("[?      "), std::string::npos) << s;
    EXPECT_NE(s.find("brak pliku testu lub jego wersji"), std::string::npos) << s;
}

TEST_F(LiveView, OnlyTodaysRunsAreShownAndTheOthersCounted) {
    PodgladPracowni v = View();
    v.Aktualizuj(PlikWynikow({Rekord("Stary", "S", "2a", "T.MTW", 1, 2, {2023, 6, 1, 8, 0, 0}),
                              Rekord("Nowy", "N", "3a", "T.MTW", 1, 2, kStart)}),
                 0);
    EXPECT_EQ(Names(v.WToku(kDzis)), (std::vector<std::string>{"Nowy"}));
    EXPECT_EQ(v.Starsze(kDzis), 1);
    EXPECT_NE(Screen(v, 0).find("Wpisy z innych dni (nie pokazane): 1"), std::string::npos);
}

TEST_F(LiveView, TimeSinceTheLastAnswerIsKnownFromTheFirstChangeSeen) {
    PodgladPracowni v = View();
    RUczen anna = Rekord("Anna", "A", "3a", "T.MTW", 2, 2, kStart);
    RUczen jan = Rekord("Jan", "B", "3a", "T.MTW", 0, 0, {2024, 3, 14, 9, 58, 30});
    v.Aktualizuj(PlikWynikow({anna, jan}), 1000);
    std::string s = Screen(v, 1000);
    // Anna answered before the view began: when is not known. Jan has not
    // answered yet: the time runs from his start.
    EXPECT_NE(s.find("2 z 2  ["), std::string::npos) << s;
    EXPECT_NE(s.find("20%  ?"), std::string::npos) << s;
    EXPECT_NE(s.find("0%  1:30"), std::string::npos) << s;
    EXPECT_NE(s.find("?: ostatnia odpowiedź padła przed uruchomieniem podglądu"),
              std::string::npos);
    anna.Pkt = 5;
    anna.AllPkt = 5;
    EXPECT_TRUE(v.Aktualizuj(PlikWynikow({anna, jan}), 5000));
    s = Screen(v, 72000);
    EXPECT_NE(s.find("5 z 5  [██████████··········]  50%  1:07"), std::string::npos) << s;
    EXPECT_EQ(s.find("?: ostatnia"), std::string::npos) << s;
}

TEST_F(LiveView, AnIncompleteRecordAtTheEndWaitsForTheNextRead) {
    PodgladPracowni v = View();
    const std::string two = PlikWynikow({Rekord("Anna", "A", "3a", "T.MTW", 2, 2, kStart),
                                         Rekord("Jan", "B", "3a", "T.MTW", 0, 0, kStart)});
    v.Aktualizuj(std::string_view(two).substr(0, 95 + 40), 0);
    EXPECT_EQ(Names(v.WToku(kDzis)), (std::vector<std::string>{"Anna"}));
    EXPECT_TRUE(v.Aktualizuj(two, 10));
    EXPECT_EQ(Names(v.WToku(kDzis)), (std::vector<std::string>{"Anna", "Jan"}));
}

TEST_F(LiveView, AHalfWrittenRecordIsTakenOnlyWhenASecondReadAgrees) {
    PodgladPracowni v = View();
    const RUczen before = Rekord("Anna", "Kowalska", "3a", "T.MTW", 2, 5, kStart);
    RUczen after = before;
    after.Pkt = 7;
    after.AllPkt = 10;
    const std::string old = PlikWynikow({before});
    const std::string neu = PlikWynikow({after});
    v.Aktualizuj(old, 0);
    // The first bytes new, the rest still old: a read in the middle of a
    // write. It deciphers to no record's stored form, or to another student.
    std::string torn = neu.substr(0, 50) + old.substr(50);
    const bool changed = v.Aktualizuj(torn, 10);
    const auto mid = v.WToku(kDzis);
    ASSERT_EQ(mid.size(), 1u);
    if (!changed) {
        EXPECT_EQ(mid[0].r, before);
    } else {
        // Only a torn read that is itself a valid record of the same run
        // going forward can be taken at once.
        EXPECT_EQ(mid[0].r.Imie, before.Imie);
        EXPECT_GE(mid[0].r.AllPkt, before.AllPkt);
    }
    v.Aktualizuj(neu, 20);
    EXPECT_EQ(Names(v.Ukonczone(kDzis)), (std::vector<std::string>{"Anna"}));
    EXPECT_EQ(v.Ukonczone(kDzis)[0].r, after);
}

TEST_F(LiveView, ARecordThatGoesBackIsKeptOutUntilItStays) {
    PodgladPracowni v = View();
    RUczen r = Rekord("Anna", "A", "3a", "T.MTW", 5, 5, kStart);
    v.Aktualizuj(PlikWynikow({r}), 0);
    RUczen back = r;
    back.AllPkt = 2;
    back.Pkt = 2;
    EXPECT_FALSE(v.Aktualizuj(PlikWynikow({back}), 10));
    EXPECT_EQ(v.WToku(kDzis)[0].r.AllPkt, 5);
    // Read again unchanged: it is what the file holds (two runs collided on
    // one place, say), so the view shows it.
    EXPECT_TRUE(v.Aktualizuj(PlikWynikow({back}), 20));
    EXPECT_EQ(v.WToku(kDzis)[0].r.AllPkt, 2);
}

TEST_F(LiveView, AnotherStudentInTheSamePlaceIsTakenOnASecondRead) {
    PodgladPracowni v = View();
    v.Aktualizuj(PlikWynikow({Rekord("Anna", "A", "3a", "T.MTW", 2, 2, kStart)}), 0);
    const std::string other = PlikWynikow({Rekord("Jan", "B", "3a", "T.MTW", 0, 0, kStart)});
    EXPECT_FALSE(v.Aktualizuj(other, 10));
    EXPECT_TRUE(v.Aktualizuj(other, 20));
    EXPECT_EQ(Names(v.WToku(kDzis)), (std::vector<std::string>{"Jan"}));
}

TEST_F(LiveView, AFileMadeShorterStartsTheViewAfresh) {
    PodgladPracowni v = View();
    v.Aktualizuj(PlikWynikow({Rekord("Anna", "A", "3a", "T.MTW", 2, 2, kStart),
                              Rekord("Jan", "B", "3a", "T.MTW", 0, 0, kStart)}),
                 0);
    EXPECT_TRUE(v.Aktualizuj(PlikWynikow({Rekord("Ewa", "C", "3a", "T.MTW", 0, 0, kStart)}), 10));
    EXPECT_EQ(Names(v.WToku(kDzis)), (std::vector<std::string>{"Ewa"}));
    EXPECT_TRUE(v.Aktualizuj("", 20));
    EXPECT_TRUE(v.WToku(kDzis).empty());
}

TEST_F(LiveView, TheScreenFitsItsHeightAndSaysWhatItLeftOut) {
    PodgladPracowni v = View();
    std::vector<RUczen> many;
    for (int i = 0; i < 30; ++i)
        many.push_back(Rekord("Uczeń" + std::to_string(i), "X", "3a", "T.MTW", 1, 2, kStart));
    many.push_back(Rekord("Koniec", "K", "3a", "T.MTW", 10, 10, kStart));
    v.Aktualizuj(PlikWynikow(many), 0);
    // Both notes below the runs in progress take their rows too.
    many.push_back(Rekord("Bez", "Testu", "3a", "BRAK.MTW", 1, 2, kStart));
    v = View();
    v.Aktualizuj(PlikWynikow(many), 0);
    for (int h = 14; h <= 45; ++h) {
        const auto fit = v.Ekran("PRS310_T.WYN", h, kDzis, 0, false);
        EXPECT_LE(fit.size(), static_cast<std::size_t>(h)) << h;
        std::string all;
        for (const auto& l : fit) all += l + "\n";
        EXPECT_NE(all.find("Koniec K"), std::string::npos) << all;
    }
    const auto lines = v.Ekran("PRS310_T.WYN", 20, kDzis, 0, false);
    EXPECT_LE(lines.size(), 20u);
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    EXPECT_NE(all.find("W toku: 31"), std::string::npos) << all;
    EXPECT_NE(all.find("... i jeszcze"), std::string::npos) << all;
    EXPECT_NE(all.find("Ukończone: 1"), std::string::npos) << all;
    EXPECT_NE(all.find("Koniec K"), std::string::npos) << all;
}

TEST_F(LiveView, AsciiScreenHasNoOtherBytes) {
    PodgladPracowni v = View();
    v.Aktualizuj(PlikWynikow({Rekord("Łucja", "Żak", "3ą", "T.MTW", 2, 5, kStart)}), 0);
    for (const std::string& l : v.Ekran("PRS310_T.WYN", 40, kDzis, 0, true))
        for (unsigned char c : l) ASSERT_LT(c, 0x80) << l;
    const auto lines = v.Ekran("PRS310_T.WYN", 40, kDzis, 0, true);
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    EXPECT_NE(all.find("Lucja Zak"), std::string::npos) << all;
    EXPECT_NE(all.find("[##########..........]  50%"), std::string::npos) << all;
}

// The view reads again only from the first record that may still change.
TEST_F(LiveView, ReadsAgainOnlyFromTheFirstRunThatMayStillChange) {
    PodgladPracowni v = View();
    std::vector<RUczen> lab = {
        Rekord("Stary", "S", "2a", "T.MTW", 1, 2, {2024, 3, 12, 8, 0, 0}),  // days ago
        Rekord("Gotowy", "G", "3a", "T.MTW", 7, 10, kStart),                // finished
        Rekord("Trwa", "T", "3a", "T.MTW", 2, 5, kStart),                   // in progress
        Rekord("Nowy", "N", "3a", "T.MTW", 0, 0, kStart),
    };
    v.Aktualizuj(PlikWynikow(lab), 0);
    EXPECT_EQ(v.OdRekordu(kDzis), 2u);
    // The run in progress answers and another student starts: the view is
    // given only the records from the third on, and sees both.
    lab[2].Pkt = 5;
    lab[2].AllPkt = 10;
    lab.push_back(Rekord("Piaty", "P", "3b", "T.MTW", 0, 0, kStart));
    const std::string all = PlikWynikow(lab);
    EXPECT_TRUE(v.Aktualizuj(std::string_view(all).substr(2 * 95), 2, 10));
    EXPECT_EQ(Names(v.WToku(kDzis)), (std::vector<std::string>{"Nowy", "Piaty"}));
    EXPECT_EQ(Names(v.Ukonczone(kDzis)), (std::vector<std::string>{"Trwa", "Gotowy"}));
    EXPECT_EQ(v.OdRekordu(kDzis), 3u);
    EXPECT_EQ(v.Starsze(kDzis), 1);
    // A record of zeros read twice alike is counted, never shown.
    const std::string zeros = all + std::string(95, '\0');
    v.Aktualizuj(std::string_view(zeros).substr(3 * 95), 3, 20);
    v.Aktualizuj(std::string_view(zeros).substr(3 * 95), 3, 30);
    EXPECT_EQ(v.Uszkodzone(), 1);
    EXPECT_EQ(Names(v.WToku(kDzis)), (std::vector<std::string>{"Nowy", "Piaty"}));
    EXPECT_NE(Screen(v, 30).find("Uszkodzone wpisy (nie pokazane): 1"), std::string::npos);
    // Another file under the name (the old one archived): all afresh.
    v.OdNowa();
    v.Aktualizuj(PlikWynikow({Rekord("Inny", "I", "1a", "T.MTW", 0, 0, kStart)}), 40);
    EXPECT_EQ(Names(v.WToku(kDzis)), (std::vector<std::string>{"Inny"}));
    EXPECT_EQ(v.Uszkodzone(), 0);
}

TEST_F(LiveView, AHeadLeftUnreadGivesTheSameScreenOnceChecked) {
    // Days of old runs, two of them damaged, then today's lab.
    std::vector<RUczen> lab;
    for (uint16_t d = 1; d <= 9; ++d)
        lab.push_back(Rekord("Stary", "S", "2a", "T.MTW", 1, 2, {2024, 3, d, 8, 0, 0}));
    lab.push_back(Rekord("Gotowy", "G", "3a", "T.MTW", 7, 10, kStart));
    lab.push_back(Rekord("Trwa", "T", "3a", "T.MTW", 2, 5, kStart));
    std::string all = PlikWynikow(lab);
    all[2 * 95 + 7] ^= 0x40;
    all[5 * 95 + 30] ^= 0x11;
    PodgladPracowni whole = View();
    whole.Aktualizuj(all, 0);
    for (std::size_t glowa : {0u, 1u, 6u, 9u}) {
        PodgladPracowni v = View();
        v.Glowa(glowa);
        v.Aktualizuj(std::string_view(all).substr(glowa * 95), glowa, 0);
        // Until checked, the head counts among the other days.
        EXPECT_EQ(v.Starsze(kDzis) + v.Uszkodzone(), whole.Starsze(kDzis) + whole.Uszkodzone())
            << glowa;
        for (std::size_t at = 0; at < glowa; at += 4)
            v.SprawdzGlowe(std::string_view(all).substr(at * 95, std::min<std::size_t>(4, glowa - at) * 95));
        EXPECT_EQ(v.GlowaSprawdzona(), glowa);
        EXPECT_EQ(Screen(v, 0), Screen(whole, 0)) << glowa;
        EXPECT_EQ(v.Rekordy(), whole.Rekordy());
        // Changes after the head are taken as in a view that read it all.
        std::vector<RUczen> dalej = lab;
        dalej[10].Pkt = 5;
        dalej[10].AllPkt = 10;
        dalej.push_back(Rekord("Nowy", "N", "3b", "T.MTW", 0, 0, kStart));
        std::string potem = PlikWynikow(dalej);
        potem.replace(0, all.size(), all);
        PodgladPracowni w = View();
        w.Aktualizuj(all, 0);
        const std::size_t od = v.OdRekordu(kDzis);
        EXPECT_EQ(od, std::max(glowa, w.OdRekordu(kDzis))) << glowa;
        EXPECT_TRUE(v.Aktualizuj(std::string_view(potem).substr(od * 95), od, 10));
        w.Aktualizuj(std::string_view(potem).substr(w.OdRekordu(kDzis) * 95), w.OdRekordu(kDzis), 10);
        EXPECT_EQ(Screen(v, 10), Screen(w, 10)) << glowa;
    }
}

TEST_F(LiveView, UntilTheFileIsThereItSaysItWaits) {
    PodgladPracowni v = View();
    v.PlikJest(false);
    v.Aktualizuj("", 0);
    const std::string s = Screen(v, 0);
    EXPECT_NE(s.find("\n\nCzekam na pierwszy wynik…\n"), std::string::npos) << s;
    v.PlikJest(true);
    EXPECT_EQ(Screen(v, 0).find("Czekam"), std::string::npos);
}

TEST(LiveViewTime, SecondsSinceAPackedStampNeverGoBelowZero) {
    EXPECT_EQ(SekundyOd(PackTime({2024, 3, 14, 9, 58, 30}), kDzis), 90);
    EXPECT_EQ(SekundyOd(PackTime({2024, 3, 13, 10, 0, 0}), kDzis), 86400);
    EXPECT_EQ(SekundyOd(PackTime({2024, 3, 14, 11, 0, 0}), kDzis), 0);
}

// The whole screen, row by row, with every kind of row: runs in progress
// with the last question's column, one without its test, one whose last
// answer came before the view started, finished runs with their grades,
// runs of other days and a damaged record counted below.
TEST_F(LiveView, TheScreenShowsEveryKindOfRowInItsPlace) {
    PodgladPracowni v = View();
    std::vector<RUczen> lab = {
        Rekord("Stary", "S", "2a", "T.MTW", 1, 2, {2024, 3, 12, 8, 0, 0}),
        Rekord("Anna", "Nowak", "3a", "T.MTW", 0, 0, kStart),
        Rekord("Jan", "Kos", "3a", "T.MTW", 9, 10, {2024, 3, 14, 9, 31, 0}),
        Rekord("Ewa", "Lis", "3a", "T.MTW", 3, 5, kStart),
        Rekord("Ola", "Bez", "3b", "BRAK.MTW", 1, 2, kStart),
        Rekord("Piotr", "Wolny", "3a", "T.MTW", 5, 10, {2024, 3, 14, 9, 45, 0}),
    };
    v.UstawOdpowiedzi([](uint32_t pos, uint32_t) -> std::optional<uint16_t> {
        if (pos == 3 * kRUczenSize) return 2;  // Ewa's
        return std::nullopt;
    });
    const std::string all = PlikWynikow(lab) + std::string(95, '\0');
    v.Aktualizuj(all, 0);
    v.Aktualizuj(all, 1000);
    lab[3].AllPkt = 6;  // Ewa answers again: her time counts from here
    lab[3].Pkt = 4;
    const std::string later = PlikWynikow(lab) + std::string(95, '\0');
    v.Aktualizuj(later, 2000);
    v.Aktualizuj(later, 3000);
    // Ewa's last answer came 93 s before; Anna has not answered in the 30
    // minutes since she started; Ola's came before the view started.
    EXPECT_EQ(Screen(v, 95000), R"(Podgląd pracowni: PRS310_T.WYN  10:00:00   (q kończy)

W toku: 3 (przerwany?: 1)
Imię i nazwisko          Klasa  Test                  Pkt  Pyt.      Postęp                     Od odpowiedzi
Ewa Lis                  3a     T.MTW               4 z 6  2 z 3     [█████████████·······]  66%  1:33
Ola Bez                  3b     BRAK.MTW            1 z 2  -         [?                   ]       ?
Anna Nowak               3a     T.MTW               0 z 0  -         [····················]   0%  przerwany?
[?]: brak pliku testu lub jego wersji; nie wiadomo, kiedy test się kończy
?: ostatnia odpowiedź padła przed uruchomieniem podglądu
przerwany?: bez odpowiedzi dłużej niż 10 min

Ukończone: 2
Imię i nazwisko          Klasa  Test                  Pkt  Ocena  Początek
Piotr Wolny              3a     T.MTW              5 z 10  2      09:45
Jan Kos                  3a     T.MTW              9 z 10  5      09:31
Wpisy z innych dni (nie pokazane): 1
Uszkodzone wpisy (nie pokazane): 1
)");
    // Thirteen rows: each part keeps its title and says how many it left out.
    EXPECT_EQ(Screen(v, 95000, 13), R"(Podgląd pracowni: PRS310_T.WYN  10:00:00   (q kończy)

W toku: 3 (przerwany?: 1)
Imię i nazwisko          Klasa  Test                  Pkt  Pyt.      Postęp                     Od odpowiedzi
Ewa Lis                  3a     T.MTW               4 z 6  2 z 3     [█████████████·······]  66%  1:33
... i jeszcze 2  (strzałki, PgUp, PgDn)
[?]: brak pliku testu lub jego wersji; nie wiadomo, kiedy test się kończy
?: ostatnia odpowiedź padła przed uruchomieniem podglądu
przerwany?: bez odpowiedzi dłużej niż 10 min

Ukończone: 2
Imię i nazwisko          Klasa  Test                  Pkt  Ocena  Początek
... i jeszcze 2
)");
    // Scrolled down, the list says what is above; it never scrolls past
    // its end, and the counts stay on the screen.
    v.Przewin(5);
    EXPECT_NE(Screen(v, 95000, 13).find(R"(W toku: 3 (przerwany?: 1)
Imię i nazwisko          Klasa  Test                  Pkt  Pyt.      Postęp                     Od odpowiedzi
Anna Nowak               3a     T.MTW               0 z 0  -         [····················]   0%  przerwany?
... wyżej 2  (strzałki, PgUp, PgDn)
)"), std::string::npos) << Screen(v, 95000, 13);
    v.Przewin(-1);
    EXPECT_NE(Screen(v, 95000, 13).find("\nOla Bez "), std::string::npos);
    EXPECT_EQ(v.Strona(), 1u);
    // Given a longer limit, Anna is in progress again, among the others.
    v.Przewin(-10);
    v.UstawCisze(3600'000);
    const std::string dluga = Screen(v, 95000);
    EXPECT_NE(dluga.find("W toku: 3\n"), std::string::npos) << dluga;
    EXPECT_NE(dluga.find("Anna Nowak               3a     T.MTW               0 z 0  -         "
                         "[····················]   0%  30:00\nEwa Lis"),
              std::string::npos)
        << dluga;
    EXPECT_EQ(dluga.find("przerwany"), std::string::npos) << dluga;
}

// Letters on the screen of a UTF-8 line.
std::size_t Litery(const std::string& l) {
    std::size_t n = 0;
    for (unsigned char c : l) n += (c & 0xC0) != 0x80;
    return n;
}

// A class of thirty on the usual 80 by 25: half of them fit, the rest are
// scrolled to a page at a time, and the class column takes the room its
// longest class needs.
TEST_F(LiveView, AClassOfThirtyScrollsPageByPage) {
    PodgladPracowni v = View();
    std::vector<RUczen> lab;
    for (int i = 0; i < 30; ++i)
        lab.push_back(Rekord("Uczen" + std::to_string(i + 10), "K", i == 7 ? "3a geograf" : "3a",
                             "T.MTW", 2, 2, kStart));
    v.UstawOdpowiedzi([](uint32_t, uint32_t) -> std::optional<uint16_t> { return 1; });
    v.Aktualizuj(PlikWynikow(lab), 0);
    v.Aktualizuj(PlikWynikow(lab), 1000);
    for (auto& r : lab) r.AllPkt = 5;
    v.Aktualizuj(PlikWynikow(lab), 2000);
    std::set<std::string> widziani;
    for (int strona = 0; strona < 4; ++strona) {
        const auto lines = v.Ekran("PRS310_T.WYN", 25, kDzis, 5000, false, 80);
        ASSERT_LE(lines.size(), 25u);
        std::string all;
        for (const std::string& l : lines) {
            all += l + "\n";
            EXPECT_LE(Litery(l), 80u) << l;
            if (l.rfind("Uczen", 0) == 0) widziani.insert(l.substr(0, 7));
        }
        SCOPED_TRACE(all);
        EXPECT_NE(all.find("W toku: 30\n"), std::string::npos);
        EXPECT_NE(all.find("Ukończone: 0"), std::string::npos);
        EXPECT_NE(all.find("Uczeń       Klasa      Test"), std::string::npos)
            << "ten letters and a blank, the names narrower";
        if (strona == 0) {
            EXPECT_NE(all.find("3a geograf T.MTW"), std::string::npos);
            EXPECT_GE(v.Strona(), 15u);
        }
        EXPECT_NE(all.find("1 z 3"), std::string::npos);
        v.PrzewinStrone(1);
    }
    EXPECT_EQ(widziani.size(), 30u) << "every run reached by the pages";
}

TEST_F(LiveView, OnANarrowTerminalTheTimeSinceTheLastAnswerStaysOnTheScreen) {
    // The console cuts every line at its width: on the usual 80 columns the
    // time since the last answer, the column that tells who is stuck, was
    // cut off behind the bar.
    const struct {
        int width;
        bool dziennik;
        const char* wiersz;  // Ewa's row as shown
    } cases[] = {
        {0, true,
         "Ewa Lis                  3a     T.MTW               4 z 6  2 z 3     "
         "[█████████████·······]  66%  1:33"},
        {100, true,
         "Ewa Lis                  3a     T.MTW               4 z 6  2 z 3     "
         "[███████····]  66%  1:33"},
        {80, false, "Ewa Lis                  3a     T.MTW               4 z 6    60%  1:33"},
        {80, true, "Ewa Lis         3a     T.MTW               4 z 6  2 z 3       66%  1:33"},
        {60, true, "Ewa Lis         3a     T.MTW               4 z 6  2 z 3       66%  1:33"},
    };
    for (const auto& c : cases) {
        PodgladPracowni v = View();
        if (c.dziennik)
            v.UstawOdpowiedzi([](uint32_t pos, uint32_t) -> std::optional<uint16_t> {
                if (pos == kRUczenSize) return 2;  // Ewa's
                return std::nullopt;
            });
        std::vector<RUczen> lab = {Rekord("Jan", "Kos", "3a", "T.MTW", 9, 10, kStart),
                                   Rekord("Ewa", "Lis", "3a", "T.MTW", 3, 5, kStart),
                                   Rekord("Ola", "Bez", "3b", "BRAK.MTW", 1, 2, kStart)};
        v.Aktualizuj(PlikWynikow(lab), 0);
        lab[1].AllPkt = 6;
        lab[1].Pkt = 4;
        v.Aktualizuj(PlikWynikow(lab), 2000);
        v.Aktualizuj(PlikWynikow(lab), 3000);
        const auto lines = v.Ekran("PRS310_T.WYN", 40, kDzis, 95000, false, c.width);
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        SCOPED_TRACE(all);
        EXPECT_NE(all.find(std::string(c.wiersz) + "\n"), std::string::npos) << c.width;
        EXPECT_NE(all.find("Od odpowiedzi\n"), std::string::npos) << c.width;
        EXPECT_NE(all.find("Jan Kos"), std::string::npos) << c.width;
        // The mark of an unknown test is the one its note explains.
        EXPECT_NE(all.find(c.width && c.width < 100 ? "  [?]  ?\n" : "[?  "), std::string::npos)
            << c.width;
        if (c.width > 60) {
            // Each row whole on the terminal; at 60 the names give way as
            // far as they may and the rest is the console's to cut.
            for (const std::string& l : lines) EXPECT_LE(Litery(l), std::size_t(c.width)) << l;
        }
    }
}

}  // namespace
}  // namespace mtw
