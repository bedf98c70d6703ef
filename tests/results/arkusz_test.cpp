// Gathering answer sheets: every picked run gets exactly the journal records
// that point at it, in the journal's order, whatever order the journal has;
// the runs come out in the order of the results and are handed on as soon as
// no later journal record can reach them.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "results/arkusz.h"
#include "results/results_support.h"

namespace mtw {
namespace {

using testing::Rekord;

// A results file held in memory, with the journal beside it; counts what
// has been read, so a test can see how far ahead of the sheets the reading is.
struct Pracownia {
    std::vector<RUczen> wyniki;
    std::vector<bool> uszkodzony;
    std::vector<RDziennik> dziennik;
    std::size_t przeczytane = 0;  // records of the current reading of the results
    std::size_t ile_wynikow = 0;  // how many of them a reading sees (0: all)

    ZrodloArkuszy Zrodlo() {
        auto j = std::make_shared<std::size_t>(0);
        return {[this] {
                    przeczytane = 0;
                    const std::size_t ile = ile_wynikow ? ile_wynikow : wyniki.size();
                    return ZrodloWynikow([this, ile](RUczen* r) {
                        if (przeczytane >= ile) return Wpis::kKoniec;
                        *r = wyniki[przeczytane];
                        const bool zly = przeczytane < uszkodzony.size() && uszkodzony[przeczytane];
                        ++przeczytane;
                        return zly ? Wpis::kUszkodzony : Wpis::kDobry;
                    });
                },
                {[this, j](RDziennik* d) {
                     if (*j >= dziennik.size()) return false;
                     *d = dziennik[(*j)++];
                     return true;
                 },
                 [j] {
                     *j = 0;
                     return true;
                 }}};
    }
    void Odpowiedz(std::size_t run, uint16_t nr) {
        RDziennik d;
        d.PozWyniku = static_cast<int32_t>(run * kRUczenSize);
        d.DataStartu = wyniki[run].DataSystemowa;
        d.NazwaPliku = wyniki[run].NazwaPliku;
        d.NrPytania = nr;
        dziennik.push_back(d);
    }
};

// What the sheets must be, found the plain way: for each picked run, every
// journal record with its place and start.
std::vector<std::pair<std::size_t, std::vector<uint16_t>>> Wzor(const Pracownia& p,
                                                                  const std::vector<bool>& wybrany) {
    std::vector<std::pair<std::size_t, std::vector<uint16_t>>> out;
    for (std::size_t i = 0; i < p.wyniki.size(); ++i) {
        if (!wybrany[i]) continue;
        std::vector<uint16_t> nr;
        for (const RDziennik& d : p.dziennik)
            if (d.PozWyniku == static_cast<int32_t>(i * kRUczenSize) &&
                d.DataStartu == p.wyniki[i].DataSystemowa)
                nr.push_back(d.NrPytania);
        out.emplace_back(i + 1, nr);
    }
    return out;
}

std::vector<std::pair<std::size_t, std::vector<uint16_t>>> Zbierz(Pracownia& p,
                                                                    const std::string& kto,
                                                                    std::size_t* najdalej = nullptr) {
    ZbieraczArkuszy z(kto, p.Zrodlo());
    const std::size_t ile = z.Przejrzyj();
    std::vector<std::pair<std::size_t, std::vector<uint16_t>>> out;
    z.Oddaj([&](const ArkuszOdpowiedzi& a) {
        std::vector<uint16_t> nr;
        for (const RDziennik& d : a.odpowiedzi) nr.push_back(d.NrPytania);
        out.emplace_back(a.numer, nr);
        if (najdalej) *najdalej = std::max(*najdalej, p.przeczytane - a.numer);
    });
    EXPECT_EQ(ile, out.size());
    return out;
}

// Runs of one day, `lab` students at a time answering 3 questions each,
// their answers interleaved.
Pracownia DzienEgzaminu(std::size_t runs, std::size_t lab) {
    Pracownia p;
    for (std::size_t i = 0; i < runs; ++i)
        p.wyniki.push_back(Rekord(i % 3 ? "Ala" : "Jan", "Kot" + std::to_string(i), "3a", "A.MTW",
                                  1, 3,
                                  {2024, 3, 14, static_cast<uint16_t>(8 + i / 60 % 8),
                                   static_cast<uint16_t>(i % 60), 0}));
    for (std::size_t l = 0; l < runs; l += lab)
        for (uint16_t q = 1; q <= 3; ++q)
            for (std::size_t i = l; i < std::min(runs, l + lab); ++i) p.Odpowiedz(i, q);
    return p;
}

TEST(Arkusze, EveryOrderOfTheJournalGivesTheSameSheets) {
    struct Przypadek {
        const char* nazwa;
        void (*uloz)(std::vector<RDziennik>&);
    };
    const Przypadek przypadki[] = {
        {"as written", [](std::vector<RDziennik>&) {}},
        {"backwards", [](std::vector<RDziennik>& d) { std::reverse(d.begin(), d.end()); }},
        {"shuffled",
         [](std::vector<RDziennik>& d) { std::shuffle(d.begin(), d.end(), std::mt19937(7)); }},
        {"one run's answers last",
         [](std::vector<RDziennik>& d) {
             std::stable_partition(d.begin(), d.end(),
                                   [](const RDziennik& x) { return x.PozWyniku != 0; });
         }},
    };
    for (const Przypadek& c : przypadki) {
        Pracownia p = DzienEgzaminu(200, 30);
        c.uloz(p.dziennik);
        const std::vector<bool> wszystkie(200, true);
        EXPECT_EQ(Zbierz(p, ""), Wzor(p, wszystkie)) << c.nazwa;
        std::vector<bool> ala(200);
        for (std::size_t i = 0; i < 200; ++i) ala[i] = i % 3 != 0;
        EXPECT_EQ(Zbierz(p, "ala"), Wzor(p, ala)) << c.nazwa;
        std::vector<bool> nr(200);
        nr[41] = true;
        EXPECT_EQ(Zbierz(p, "42"), Wzor(p, nr)) << c.nazwa;
    }
}

TEST(Arkusze, RecordsThatPointAtNoPickedRunAreLeftOut) {
    Pracownia p = DzienEgzaminu(10, 10);
    p.uszkodzony = std::vector<bool>(10);
    p.uszkodzony[4] = true;
    RDziennik d = p.dziennik[0];
    d.PozWyniku = 3;  // inside a record
    p.dziennik.push_back(d);
    d.PozWyniku = -static_cast<int32_t>(kRUczenSize);
    p.dziennik.push_back(d);
    d.PozWyniku = static_cast<int32_t>(50 * kRUczenSize);  // beyond the file
    p.dziennik.push_back(d);
    d.PozWyniku = static_cast<int32_t>(2 * kRUczenSize);  // a later run at that place
    d.DataStartu += 1;
    p.dziennik.push_back(d);
    std::vector<bool> wybrane(10, true);
    wybrane[4] = false;
    const auto a = Zbierz(p, "");
    EXPECT_EQ(a, Wzor(p, wybrane));
    ASSERT_EQ(a.size(), 9u);
    EXPECT_EQ(a[2].second, (std::vector<uint16_t>{1, 2, 3}));
}

TEST(Arkusze, WithoutANameTheRunsOfTheLatestDayArePicked) {
    Pracownia p;
    p.wyniki = {Rekord("Ala", "A", "3a", "A.MTW", 1, 3, {2024, 3, 14, 9, 0, 0}),
                Rekord("Jan", "B", "3a", "A.MTW", 1, 3, {2024, 3, 15, 9, 0, 0}),
                Rekord("Ola", "C", "3a", "A.MTW", 1, 3, {2024, 3, 13, 9, 0, 0}),
                Rekord("Ewa", "D", "3a", "A.MTW", 1, 3, {2024, 3, 15, 11, 0, 0})};
    for (std::size_t i = 0; i < 4; ++i) p.Odpowiedz(i, 1);
    const auto a = Zbierz(p, "");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].first, 2u);
    EXPECT_EQ(a[1].first, 4u);
    // No run picked: the journal is not read at all, nothing is handed on.
    EXPECT_TRUE(Zbierz(p, "Nikt").empty());
}

TEST(Arkusze, WhatALabWritesBetweenTheReadingsIsLeftForTheNextListing) {
    Pracownia p = DzienEgzaminu(20, 5);
    ZbieraczArkuszy z("", p.Zrodlo());
    ASSERT_EQ(z.Przejrzyj(), 20u);
    // A run is added, with its answers, and an answer comes for an old run.
    p.wyniki.push_back(Rekord("Ala", "Nowa", "3a", "A.MTW", 1, 3, {2024, 3, 14, 15, 0, 0}));
    p.Odpowiedz(20, 1);
    p.Odpowiedz(0, 9);
    std::vector<std::size_t> numery;
    z.Oddaj([&](const ArkuszOdpowiedzi& a) {
        numery.push_back(a.numer);
        EXPECT_EQ(a.odpowiedzi.size(), 3u) << a.numer;
    });
    EXPECT_EQ(numery.size(), 20u);
}

TEST(Arkusze, ASheetIsHandedOnOnceNoLaterAnswerCanReachIt) {
    // Labs of 30 answering together: the reading runs at most a lab ahead of
    // the sheets handed on, however many runs the day has.
    for (std::size_t runs : {300u, 3000u}) {
        Pracownia p = DzienEgzaminu(runs, 30);
        std::size_t najdalej = 0;
        EXPECT_EQ(Zbierz(p, "", &najdalej).size(), runs);
        EXPECT_LE(najdalej, 31u) << runs;
    }
}

}  // namespace
}  // namespace mtw
