// The question figures against a class whose answers are known: facility,
// the 27 % index and the item-rest correlation worked out by hand, runs tied
// at the edge of a group, a run cut off mid-test, a run of an older version
// of the test, a run whose journal lost an answer, and a test that is gone.

#include "results/statystyka.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/base/mazovia.h"
#include "statystyka_support.h"

namespace mtw {
namespace {

// Six students on three questions: one that tells the strong from the weak,
// a written one, and one whose key is wrong (the weak get it "right").
class MalaKlasa : public ::testing::Test {
  protected:
    void SetUp() override {
        testy["T.MTW"] = NowyTest({Wybor("Stolica Polski", {1, 0, 0}),
                                   Wpis("Stolica Polski słownie", {{"Warszawa", 2}, {"W-wa", 1}}),
                                   Wybor("Rok chrztu Polski", {1, 0})});
        const Odp A{1, 1}, B{0, 2}, C{0, 3};
        const Odp klucz_A{1, 1}, klucz_B{0, 2};
        k.Podejscie("T.MTW", {A, {2, 0, "Warszawa"}, klucz_B}, 4);  // 3
        k.Podejscie("T.MTW", {A, {2, 0, "Warszawa"}, klucz_B}, 4);  // 3
        k.Podejscie("T.MTW", {A, {1, 0, "W-wa"}, klucz_B}, 4);      // 2
        k.Podejscie("T.MTW", {B, {0, 0, "Krakow"}, klucz_A}, 4);    // 1
        k.Podejscie("T.MTW", {C, {0, 0, "Krakow"}, klucz_A}, 4);    // 1
        k.Podejscie("T.MTW", {A, {0, 0, "Gdansk"}, klucz_A}, 4);    // 2
    }
    std::map<std::string, TestDoStatystyki> testy;
    Klasa k;
};

TEST_F(MalaKlasa, FiguresWorkedOutByHand) {
    const StatystykaPytan s = k.Licz(testy);
    const StatTestu& t = Jeden(s, "T.MTW");
    EXPECT_EQ(t.ukonczone, 6);
    EXPECT_EQ(t.nieukonczone + t.inna_wersja + t.niepelne, 0);
    ASSERT_EQ(t.pytania.size(), 3u);
    struct Want {
        double latwosc, moc, korelacja;
        bool klucz;
    };
    // Groups of 27 % of 6 = 1.62 runs: the two 3s in the upper, the two 1s
    // in the lower, each with weight 0.81.
    const Want want[] = {
        {4.0 / 6, 1.0, 4.0 / 8, false},
        {5.0 / 12, 1.0, -5.0 / std::sqrt(145.0), false},
        {3.0 / 6, -1.0, -21.0 / std::sqrt(513.0), true},
    };
    for (std::size_t q = 0; q < 3; ++q) {
        SCOPED_TRACE(q + 1);
        const StatPytania& p = t.pytania[q];
        EXPECT_EQ(p.nr, q + 1);
        EXPECT_EQ(p.odpowiedzi, 6);
        EXPECT_NEAR(p.latwosc, want[q].latwosc, 1e-9);
        ASSERT_TRUE(p.moc);
        EXPECT_NEAR(*p.moc, want[q].moc, 1e-9);
        ASSERT_TRUE(p.korelacja);
        EXPECT_NEAR(*p.korelacja, want[q].korelacja, 1e-9);
        EXPECT_EQ(p.SprawdzKlucz(), want[q].klucz);
        EXPECT_FALSE(p.ZaLatwe());
        EXPECT_FALSE(p.ZaTrudne());
    }
    EXPECT_EQ(t.pytania[0].wybrane, (std::array<int, 4>{4, 1, 1, 0}));
    EXPECT_EQ(t.pytania[2].wybrane, (std::array<int, 4>{3, 3, 0, 0}));
    // A partly right answer is not a wrong one.
    EXPECT_EQ(t.pytania[1].bledne,
              (std::vector<std::pair<std::string, int>>{{"Krakow", 2}, {"Gdansk", 1}}));
}

TEST_F(MalaKlasa, RunsThatCannotCountAreLeftOutAndCounted) {
    const StatystykaPytan przed = k.Licz(testy);
    // Cut off after the first question: its record shows 1 of 4.
    k.Podejscie("T.MTW", {{0, 2}}, 1);
    // Taken before the test was changed.
    k.Podejscie("T.MTW", {{0, 2}, {0, 0, "x"}, {0, 2}}, 4, 0x1234);
    // The journal lost the second answer.
    k.Podejscie("T.MTW", {{0, 2}, {0, 2}}, 4, kSuma, {1, 3});
    // The same question twice instead of the second.
    k.Podejscie("T.MTW", {{0, 2}, {0, 2}, {0, 2}}, 4, kSuma, {1, 1, 3});
    // A question the test does not have.
    k.Podejscie("T.MTW", {{0, 2}, {0, 2}, {0, 2}}, 4, kSuma, {1, 2, 9});
    // Answers of a results file since archived: a run at a place now taken
    // by another run, with another start.
    RDziennik stary = k.dziennik[0];
    stary.DataStartu = 1;
    stary.Pkt = 0;
    k.dziennik.push_back(stary);
    // A test whose file is gone.
    k.Podejscie("STARY.MTW", {{1, 1}}, 1);

    const StatystykaPytan s = k.Licz(testy);
    const StatTestu& t = Jeden(s, "T.MTW");
    EXPECT_EQ(t.ukonczone, 6);
    EXPECT_EQ(t.nieukonczone, 1);
    EXPECT_EQ(t.inna_wersja, 1);
    EXPECT_EQ(t.niepelne, 3);
    const StatTestu& p = Jeden(przed, "T.MTW");
    for (std::size_t q = 0; q < 3; ++q) {
        EXPECT_EQ(t.pytania[q].odpowiedzi, p.pytania[q].odpowiedzi);
        EXPECT_DOUBLE_EQ(t.pytania[q].latwosc, p.pytania[q].latwosc);
        EXPECT_EQ(t.pytania[q].moc, p.pytania[q].moc);
        EXPECT_EQ(t.pytania[q].korelacja, p.pytania[q].korelacja);
    }
    const StatTestu& gone = Jeden(s, "STARY.MTW");
    EXPECT_FALSE(gone.jest);
    EXPECT_EQ(gone.ukonczone, 0);
    EXPECT_TRUE(gone.pytania.empty());
}

// A lab writes the answers of its runs interleaved, and a run may answer
// long after the runs around it: the figures do not depend on the order of
// the journal, however far back a record reaches.
TEST_F(MalaKlasa, TheOrderOfTheJournalChangesNoFigure) {
    for (int i = 0; i < 20; ++i) k.Podejscie("T.MTW", {{1, 1}, {static_cast<uint8_t>(i % 3 ? 2 : 0), 0, "x"}, {0, 2}}, 4);
    const StatTestu przed = Jeden(k.Licz(testy), "T.MTW");
    struct Uklad {
        const char* nazwa;
        std::function<void(std::vector<RDziennik>&)> zmien;
    } uklady[] = {
        {"reversed", [](std::vector<RDziennik>& d) { std::reverse(d.begin(), d.end()); }},
        {"by question", [](std::vector<RDziennik>& d) {
             std::stable_sort(d.begin(), d.end(), [](const RDziennik& a, const RDziennik& b) {
                 return a.NrPytania < b.NrPytania;
             });
         }},
        {"the first run last", [](std::vector<RDziennik>& d) {
             std::rotate(d.begin(), d.begin() + 3, d.end());
         }},
    };
    // And a stretch of runs that answered nothing, before the last run.
    Klasa puste = k;
    const RUczen ostatni = puste.wyniki.back();
    std::vector<RDziennik> jego(puste.dziennik.end() - 3, puste.dziennik.end());
    puste.wyniki.pop_back();
    puste.dziennik.resize(puste.dziennik.size() - 3);
    for (int i = 0; i < 50; ++i) puste.Podejscie("T.MTW", {}, 0);
    for (RDziennik& d : jego) d.PozWyniku = static_cast<int32_t>(puste.wyniki.size() * kRUczenSize);
    puste.wyniki.push_back(ostatni);
    puste.dziennik.insert(puste.dziennik.end(), jego.begin(), jego.end());
    const StatTestu z_pustymi = Jeden(puste.Licz(testy), "T.MTW");
    EXPECT_EQ(z_pustymi.ukonczone, 26);
    EXPECT_EQ(z_pustymi.nieukonczone, 50);
    EXPECT_NEAR(*z_pustymi.caly.alfa, *przed.caly.alfa, 1e-12);
    for (const Uklad& u : uklady) {
        SCOPED_TRACE(u.nazwa);
        Klasa inna = k;
        u.zmien(inna.dziennik);
        const StatTestu t = Jeden(inna.Licz(testy), "T.MTW");
        EXPECT_EQ(t.ukonczone, przed.ukonczone);
        EXPECT_EQ(t.ukonczone, 26);
        ASSERT_EQ(t.pytania.size(), przed.pytania.size());
        for (std::size_t q = 0; q < t.pytania.size(); ++q) {
            EXPECT_DOUBLE_EQ(t.pytania[q].latwosc, przed.pytania[q].latwosc);
            EXPECT_NEAR(*t.pytania[q].moc, *przed.pytania[q].moc, 1e-12);
            EXPECT_NEAR(*t.pytania[q].korelacja, *przed.pytania[q].korelacja, 1e-12);
            EXPECT_EQ(t.pytania[q].wybrane, przed.pytania[q].wybrane);
        }
        EXPECT_NEAR(*t.caly.alfa, *przed.caly.alfa, 1e-12);
    }
}

TEST(Statystyka, RunsTiedAtAGroupsEdgeShareItsPlaceWhateverTheirOrder) {
    std::map<std::string, TestDoStatystyki> testy;
    testy["T.MTW"] = NowyTest({Wybor("q1", {1, 0}), Wybor("q2", {2, 1, 0})});
    // Totals 1, 2, 2, 3: 27 % of 4 is 1.08, so each group holds one whole
    // run and 0.04 of each of the two tied at 2.
    for (bool odwrotnie : {false, true}) {
        SCOPED_TRACE(odwrotnie);
        Klasa k;
        k.Podejscie("T.MTW", {{0, 2}, {1, 2}}, 3);
        if (odwrotnie) {
            k.Podejscie("T.MTW", {{0, 2}, {2, 1}}, 3);
            k.Podejscie("T.MTW", {{1, 1}, {1, 2}}, 3);
        } else {
            k.Podejscie("T.MTW", {{1, 1}, {1, 2}}, 3);
            k.Podejscie("T.MTW", {{0, 2}, {2, 1}}, 3);
        }
        k.Podejscie("T.MTW", {{1, 1}, {2, 1}}, 3);
        const StatystykaPytan wynik = k.Licz(testy);
        const StatTestu& t = Jeden(wynik, "T.MTW");
        ASSERT_EQ(t.pytania.size(), 2u);
        ASSERT_TRUE(t.pytania[0].moc);
        EXPECT_NEAR(*t.pytania[0].moc, (1.04 - 0.04) / 1.08, 1e-9);
        // q2: upper 2 + 0.04 * (1 + 2), lower 1 + 0.04 * (1 + 2), of 2 points.
        ASSERT_TRUE(t.pytania[1].moc);
        EXPECT_NEAR(*t.pytania[1].moc, 1.0 / 1.08 / 2, 1e-9);
    }
}

TEST(Statystyka, EveryoneAlikeTooEasyOrTooHardAndNoSpread) {
    std::map<std::string, TestDoStatystyki> testy;
    testy["T.MTW"] = NowyTest({Wybor("q1", {1, 0}), Wybor("q2", {1, 0})});
    Klasa k;
    for (int i = 0; i < 5; ++i) k.Podejscie("T.MTW", {{1, 1}, {0, 2}}, 2);
    const StatystykaPytan wynik = k.Licz(testy);
    const StatTestu& t = Jeden(wynik, "T.MTW");
    ASSERT_EQ(t.pytania.size(), 2u);
    EXPECT_TRUE(t.pytania[0].ZaLatwe());
    EXPECT_FALSE(t.pytania[0].ZaTrudne());
    EXPECT_TRUE(t.pytania[1].ZaTrudne());
    // The groups hold the same runs: no difference, and no key to doubt.
    ASSERT_TRUE(t.pytania[0].moc);
    EXPECT_NEAR(*t.pytania[0].moc, 0.0, 1e-12);
    EXPECT_FALSE(t.pytania[0].SprawdzKlucz());
    EXPECT_FALSE(t.pytania[0].korelacja) << "no spread, no correlation";
}

TEST(Statystyka, OneRunHasNoDiscriminationAndNoRunsNoFigures) {
    std::map<std::string, TestDoStatystyki> testy;
    testy["T.MTW"] = NowyTest({Wybor("q1", {1, 0})});
    Klasa jeden;
    jeden.Podejscie("T.MTW", {{1, 1}}, 1);
    const StatystykaPytan wynik = jeden.Licz(testy);
    const StatTestu& t = Jeden(wynik, "T.MTW");
    EXPECT_EQ(t.pytania[0].odpowiedzi, 1);
    EXPECT_FALSE(t.pytania[0].moc);
    EXPECT_FALSE(t.pytania[0].korelacja);

    Klasa zaden;
    zaden.Podejscie("T.MTW", {}, 0);  // started, nothing answered
    const StatystykaPytan wynik_z = zaden.Licz(testy);
    const StatTestu& z = Jeden(wynik_z, "T.MTW");
    EXPECT_EQ(z.ukonczone, 0);
    EXPECT_EQ(z.nieukonczone, 1);
    EXPECT_EQ(z.pytania[0].odpowiedzi, 0);
    EXPECT_FALSE(z.pytania[0].ZaLatwe());
    EXPECT_FALSE(z.pytania[0].ZaTrudne());
}

TEST(Statystyka, ManyDifferentWrongAnswersKeepTheCommonOnesInBoundedRoom) {
    std::map<std::string, TestDoStatystyki> testy;
    testy["T.MTW"] = NowyTest({Wpis("q", {{"ok", 1}})});
    Klasa k;
    for (int i = 0; i < 400; ++i) {
        std::string odp = i % 4 == 0    ? "czesty"
                          : i % 10 == 1 ? "drugi"
                                        : "rzadki" + std::to_string(i);
        k.Podejscie("T.MTW", {{0, 0, odp}}, 1);
    }
    const StatystykaPytan wynik = k.Licz(testy);
    const StatTestu& t = Jeden(wynik, "T.MTW");
    ASSERT_GE(t.pytania[0].bledne.size(), 2u);
    EXPECT_LE(t.pytania[0].bledne.size(), kBledneNajczestsze);
    EXPECT_EQ(t.pytania[0].bledne[0].first, "czesty");
    EXPECT_GE(t.pytania[0].bledne[0].second, 100);
    EXPECT_EQ(t.pytania[0].bledne[1].first, "drugi");
}

TEST_F(MalaKlasa, TheListingShowsTheFiguresAndFlags) {
    k.Podejscie("T.MTW", {{0, 2}}, 1);
    const std::string out = StatystykaTekst(k.Licz(testy), false);
    EXPECT_NE(out.find("T.MTW: podejść policzonych 6"), std::string::npos) << out;
    EXPECT_NE(out.find("pominięto: 1 nieukończonych"), std::string::npos) << out;
    EXPECT_NE(out.find("Stolica Polski słownie"), std::string::npos) << out;
    EXPECT_NE(out.find("67%"), std::string::npos) << out;
    EXPECT_NE(out.find("-0,93"), std::string::npos) << out;
    EXPECT_NE(out.find("sprawdź klucz odpowiedzi"), std::string::npos) << out;
    EXPECT_NE(out.find("A 67%  B 17%  C 17%"), std::string::npos) << out;
    EXPECT_NE(out.find("najczęstsze błędne: \"Krakow\" 2, \"Gdansk\" 1"), std::string::npos) << out;
    const std::string ascii = StatystykaTekst(k.Licz(testy), true);
    EXPECT_NE(ascii.find("sprawdz klucz odpowiedzi"), std::string::npos) << ascii;
}

}  // namespace
}  // namespace mtw
