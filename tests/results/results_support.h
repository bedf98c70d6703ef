#pragma once
// Results files and test files made in a test: records enciphered as the
// students' programs store them, and tests with a chosen grading scale and
// chosen points per question.

#include <fstream>
#include <string>
#include <vector>

#include "model/plik_testu.h"
#include "model/pyt_wpis.h"
#include "model/tnag.h"
#include "platform/base/dostime.h"
#include "platform/base/clock.h"
#include "platform/base/mazovia.h"
#include "platform/base/scoped_seam.h"
#include "platform/base/settings.h"
#include "records/plik_wynikow.h"
#include "records/ruczen.h"
#include "results/podsumowanie.h"
#include "results/ukonczenie.h"
#include "results/wyniki_eksport.h"

namespace mtw::testing {

// A record of a run (texts in UTF-8 here) started at `start`.
inline RUczen Rekord(const std::string& imie, const std::string& nazwisko, const std::string& klasa,
                     const std::string& test, uint16_t pkt, uint16_t all_pkt,
                     DateTime start = {2024, 3, 14, 9, 30, 0}) {
    RUczen r;
    r.Imie = Utf8ToMazovia(imie);
    r.Nazwisko = Utf8ToMazovia(nazwisko);
    r.Klasa = Utf8ToMazovia(klasa);
    r.NrDziennik = 1;
    r.DataSystemowa = PackTime(start);
    r.NazwaPliku = Utf8ToMazovia(test);
    r.Pkt = pkt;
    r.AllPkt = all_pkt;
    return r;
}

// The stored form of `rekordy`, one after another.
inline std::string PlikWynikow(const std::vector<RUczen>& rekordy) {
    std::string out;
    for (const RUczen& r : rekordy) out += SzyfrujRekord(r, CurrentSettings().results_key);
    return out;
}

// The figures of `rekordy` (record i at place i of the file), taken as mtw
// results --summary takes them.
inline Podsumowanie Podsumuj(const std::vector<RUczen>& rekordy, const Sedzia& sedzia) {
    Sumator s(sedzia);
    for (const RUczen& r : rekordy) s.Dodaj(r);
    return s.Zamknij();
}

// The CSV of `rekordy` as mtw results --csv writes it: the header, then each
// row written into the room a row is given.
inline std::string Csv(const std::vector<RUczen>& rekordy, CsvForma forma = CsvForma::kBezpieczna,
                       const Sedzia& sedzia = Sedzia(BezTestow())) {
    std::string out = NaglowekCsv();
    const WierszeCsv wiersze(forma);
    std::string wiersz(WierszeCsv::kNajdluzszy, '\0');
    for (std::size_t i = 0; i < rekordy.size(); ++i) {
        char* koniec = wiersze.Dopisz(wiersz.data(), rekordy[i], sedzia(rekordy[i], i).stan);
        out.append(wiersz.data(), koniec);
    }
    return out;
}

// The table of `rekordy` as mtw results writes it: every record measured,
// then the title line and the rows.
inline std::string Tabela(const std::vector<RUczen>& rekordy,
                          const Sedzia& sedzia = Sedzia(BezTestow())) {
    TabelaWynikow t;
    for (const RUczen& r : rekordy) t.Zmierz(r);
    std::string out;
    t.Naglowek(out);
    for (std::size_t i = 0; i < rekordy.size(); ++i)
        t.Wiersz(out, rekordy[i], sedzia(rekordy[i], i).stan);
    return out;
}

// When the tests of a lab were saved, in their headers: before any lesson
// of the records made here.
inline constexpr WallTime kZapisTestow{2020, 1, 1, 3, 8, 0, 0, 0};

// Writes a test of written-answer questions, one per entry of `punkty`
// (the points of its one answer), with grading thresholds `oceny`, saved at
// `zapis` (its header's date of the last change).
inline void ZapiszTestZeSkala(const std::string& path, const TOceny& oceny,
                              const std::vector<int>& punkty, WallTime zapis = kZapisTestow) {
    ScopedSeam<&SetWallClock> zegar([zapis] { return zapis; });
    RegisterTestTypes();
    TTest t = NowyTest();
    t.PytNag->SetOceny(oceny);
    for (int p : punkty) {
        Pytanie q;
        q.Pytanie = "pytanie";
        q.Odpowiedzi[0] = {"odp", static_cast<uint8_t>(p)};
        t.TestKol->Insert(TPyt_Wpis::OdczytajZPliku(q));
    }
    ZapiszTest(path, t);
}

// Writes a results file of `n` records as a school year leaves it: runs of
// A.MTW (10 points) and B.MTW in four classes, one in ten cut short, on
// dates that exist. Written in pieces, so that any size fits.
inline void GenerujWyniki(const std::string& path, std::size_t n) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    std::string piece;
    const uint32_t key = CurrentSettings().results_key;
    for (std::size_t i = 0; i < n; ++i) {
        RUczen r;
        r.Imie = Utf8ToMazovia("Małgorzata");
        r.Nazwisko = Utf8ToMazovia("Szczęśniak-") + std::to_string(i);
        r.Klasa = std::to_string(1 + i % 4) + "a";
        r.NrDziennik = static_cast<uint8_t>(1 + i % 30);
        r.DataSystemowa = PackTime(
            {2024, static_cast<uint16_t>(1 + i / 28 % 12), static_cast<uint16_t>(1 + i % 28),
             static_cast<uint16_t>(8 + i % 8), static_cast<uint16_t>(i % 60), 0});
        r.NazwaPliku = i / 100 % 2 ? "B.MTW" : "A.MTW";
        r.AllPkt = i % 10 == 3 ? static_cast<uint16_t>(i % 10) : 10;
        r.Pkt = static_cast<uint16_t>(i % (r.AllPkt + 1u));
        piece += SzyfrujRekord(r, key);
        if (piece.size() >= 1 << 20 || i + 1 == n) {
            f.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            piece.clear();
        }
    }
}

}  // namespace mtw::testing
