/*
 * Builds a class's runs in memory and feeds them to LiczStatystyke without touching a disk.
 * Klasa::Podejscie adds a run to the results and its answers to the journal together, so their
 * places and starts agree; Licz then hands both out through callbacks. Wybor, Wpis and NowyTest
 * make the tests the runs are judged against, and Jeden picks one test's figures from the outcome.
 */
#pragma once
// A class's runs as the results file and the journal hold them, and the
// test files they were taken on, for the question figures' tests.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/mazovia.h"
#include "results/statystyka.h"

namespace mtw {
// Each test program has its own copy.
namespace {

// NowyTest and Podejscie share this checksum by default, so a run belongs to the test's version
// unless the caller passes another suma.
constexpr uint16_t kSuma = 0x5555;

// An empty tekst makes this a choice answer; with any text it is a written one and nr_odp is
// ignored.
struct Odp {
    uint8_t pkt;
    uint8_t nr_odp;  // choice: 1..4
    std::string tekst = "";
};

// A class's runs: the results file and the journal they leave.
struct Klasa {
    // A run's index here times kRUczenSize is the PozWyniku of its answers, so inserting or
    // removing a run in the middle breaks that link for the later ones.
    std::vector<RUczen> wyniki;
    std::vector<RDziennik> dziennik;

    // A run of `test` whose answers go to questions 1, 2, ... in order
    // (`numery` to give other numbers); `all` the maximum its record shows.
    void Podejscie(const std::string& test, const std::vector<Odp>& odp, uint16_t all,
                   uint16_t suma = kSuma, std::vector<uint16_t> numery = {}) {
        RUczen r;
        r.Imie = "U" + std::to_string(wyniki.size());
        r.NazwaPliku = test;
        // Starts count up from 1000, so the third run gets 1002 and no two runs added this way
        // share one.
        r.DataSystemowa = 1000 + static_cast<uint32_t>(wyniki.size());
        r.AllPkt = all;
        for (std::size_t i = 0; i < odp.size(); ++i) {
            RDziennik d;
            d.PozWyniku = static_cast<int32_t>(wyniki.size() * kRUczenSize);
            d.DataStartu = r.DataSystemowa;
            d.NazwaPliku = test;
            d.SumaNaglowka = suma;
            // A non-empty numery needs at least as many entries as odp.
            d.NrPytania = numery.empty() ? static_cast<uint16_t>(i + 1) : numery[i];
            d.Pkt = odp[i].pkt;
            d.MaxPkt = 2;
            d.Rodzaj = odp[i].tekst.empty() ? kOdpWybor : kOdpWpis;
            d.NrOdp = odp[i].tekst.empty() ? odp[i].nr_odp : 0;
            d.Odpowiedz = odp[i].tekst;
            // The record's points are the sum of its answers, while AllPkt stays as the caller
            // gave it, which lets a test describe a run cut off early.
            r.Pkt = static_cast<uint16_t>(r.Pkt + d.Pkt);
            dziennik.push_back(d);
        }
        wyniki.push_back(r);
    }

    StatystykaPytan Licz(const std::map<std::string, TestDoStatystyki>& testy) const {
        // The read positions are local, so each call to Licz starts again from the first run and
        // answer.
        std::size_t w = 0, d = 0;
        // Returned by reference for a test missing from testy, so it has to live as long as the
        // call below.
        const TestDoStatystyki brak;
        ZrodloDziennika zrodlo{[&](RDziennik* r) {
                                   if (d >= dziennik.size()) return false;
                                   *r = dziennik[d++];
                                   return true;
                               },
                               [&] {
                                   // Rewinding moves only the journal back; the results are read
                                   // once through.
                                   d = 0;
                                   return true;
                               }};
        return LiczStatystyke(
            [&](RUczen* r) {
                if (w >= wyniki.size()) return Wpis::kKoniec;
                *r = wyniki[w++];
                return Wpis::kDobry;
            },
            zrodlo,
            [&](const std::string& nazwa) -> const TestDoStatystyki& {
                auto it = testy.find(nazwa);
                return it == testy.end() ? brak : it->second;
            });
    }
};

PytanieTestu Wybor(const std::string& tekst, std::vector<uint8_t> pkt) {
    PytanieTestu p;
    p.tekst = Utf8ToMazovia(tekst);
    p.wybor = true;
    p.ile_odp = static_cast<int>(pkt.size());
    for (std::size_t i = 0; i < pkt.size(); ++i) {
        // Index i holds the answer a run names as nr_odp i + 1, so {1, 0, 0} makes answer 1 the
        // right one and the maximum 1.
        p.pkt[i] = pkt[i];
        p.odpowiedzi[i] = "odp" + std::to_string(i);
        p.max = std::max(p.max, pkt[i]);
    }
    return p;
}

PytanieTestu Wpis(const std::string& tekst, std::vector<std::pair<std::string, uint8_t>> ok) {
    PytanieTestu p;
    p.tekst = Utf8ToMazovia(tekst);
    p.wybor = false;
    p.ile_odp = static_cast<int>(ok.size());
    for (std::size_t i = 0; i < ok.size(); ++i) {
        p.odpowiedzi[i] = ok[i].first;
        p.pkt[i] = ok[i].second;
        // The best accepted answer sets the maximum: 2 for {{"Warszawa", 2}, {"W-wa", 1}}.
        p.max = std::max(p.max, ok[i].second);
    }
    return p;
}

TestDoStatystyki NowyTest(std::vector<PytanieTestu> pytania) {
    TestDoStatystyki t;
    t.jest = true;
    t.suma = kSuma;
    t.pytania = std::move(pytania);
    return t;
}

// The reference points into s, so the caller must keep s alive or copy the result within the same
// expression.
const StatTestu& Jeden(const StatystykaPytan& s, const std::string& nazwa) {
    auto it = std::find_if(s.testy.begin(), s.testy.end(),
                           [&](const StatTestu& t) { return t.nazwa == nazwa; });
    EXPECT_NE(it, s.testy.end());
    return *it;
}

}  // namespace
}  // namespace mtw
