#pragma once
// Which questions a class missed: per test and per question, from the
// answers journal and the results file, how many answered, the facility,
// the discrimination (the upper-minus-lower 27 % index and the correlation
// of the question's points with the rest of the test), the share of each
// answer label of a choice question and the most common wrong answers of a
// written one. Only finished runs count, each version of a test apart (the
// test as it is now, its backup, a copy in an archive folder: the version a
// run's answers name); the others, and runs of a version not found, are left
// out and counted, so the teacher knows what the figures rest on.
//
// The journal is read twice (the run totals first, then the questions), in
// bounded pieces; what is kept is one small entry per counted run and a
// bounded one per question, whatever the number of journal records.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/dziennik.h"
#include "records/ruczen.h"
#include "results/miary_pytan.h"
#include "results/miary_testu.h"
#include "results/skala_testu.h"
#include "results/ukonczenie.h"
#include "results/trend.h"
#include "results/wyniki.h"

namespace mtw {

// What the figures need of one question of a test file.
struct PytanieTestu {
    std::string tekst;  // Mazovia
    bool wybor = true;  // a choice question, else a written answer
    uint8_t max = 0;
    int ile_odp = 0;                        // answers in play
    std::array<std::string, 4> odpowiedzi;  // Mazovia
    std::array<uint8_t, 4> pkt{};
    std::array<char, 4> etykiety{'A', 'B', 'C', 'D'};  // as the test shows them
};

struct TestDoStatystyki {
    bool jest = false;       // the test file was found and read
    uint16_t suma = 0;       // its header checksum
    uint32_t zmieniony = 0;  // packed: its header's date of the last change
    std::string plik;        // the file's name (Mazovia), without its folder
    std::vector<PytanieTestu> pytania;
    // Its other versions found (PlikiInnychWersji: the backup, copies in
    // other folders), each checksum once and none of this one's; their runs
    // get figures of their own.
    std::vector<TestDoStatystyki> inne;
    uint32_t Max() const;
    // The version it is, for the rule of a run's end (ukonczenie.h).
    SkalaTestu Skala() const;
};

// Looks up a test by the name a record holds (Mazovia).
using TestyStatystyki = std::function<const TestDoStatystyki&(const std::string& nazwa)>;

// The tests of folders `dirs` (KatalogiTestow: the first that has one),
// each read once, without asking for passwords, with their other versions
// in `dirs` and `inne` (the results files' folders).
TestyStatystyki TestyStatystykiWKatalogach(std::vector<std::string> dirs,
                                           std::vector<std::string> inne = {});


// Gives records one after another, a damaged one as such (it keeps its place
// in the file, so the positions of the others stay right); kKoniec at the end
// (or on an error, which the caller finds out from its reader).
using ZrodloWynikow = std::function<Wpis(RUczen*)>;
// The journal: Nastepny as above; OdPoczatku starts it again (false when it
// cannot).
struct ZrodloDziennika {
    std::function<bool(RDziennik*)> Nastepny;
    std::function<bool()> OdPoczatku;
};

// How many wrong answers of a written question are kept apart while
// counting; beyond that many different ones the counts are estimates
// (never too low by more than the count of the rarest kept).
inline constexpr std::size_t kBledneSledzone = 32;
inline constexpr std::size_t kBledneNajczestsze = 3;

struct StatPytania {
    uint16_t nr = 0;  // in the test file, from 1
    PytanieTestu pytanie;
    int odpowiedzi = 0;                               // answers of counted runs
    double latwosc = 0;                               // mean points / maximum, 0..1
    std::optional<double> moc;                        // upper-minus-lower 27 % index, -1..1
    std::optional<double> korelacja;                  // with the rest of the test
    std::array<int, 4> wybrane{};                     // choice: how many chose each answer
    std::vector<std::pair<std::string, int>> bledne;  // written: most common wrong ones
    MiaryPytania miary;
    bool ZaLatwe() const { return odpowiedzi > 0 && latwosc >= 1.0; }
    bool ZaTrudne() const { return odpowiedzi > 0 && latwosc <= 0.0; }
    bool SprawdzKlucz() const { return moc && *moc < 0; }
    bool WagaDaleka() const { return odpowiedzi > 0 && miary.WagaDaleka(); }
};

struct StatTestu {
    std::string nazwa;     // Mazovia
    // Which version of the test, when runs of more than one were counted
    // (Mazovia): "wersja z T.BAK, zmieniona 2024-03-01"; else empty.
    std::string wersja;
    std::string Tytul() const { return wersja.empty() ? nazwa : nazwa + " (" + wersja + ")"; }
    bool jest = false;     // the test file was found
    int ukonczone = 0;     // runs counted
    int nieukonczone = 0;  // runs left out: not finished
    int inna_wersja = 0;   // runs left out: answered a version of the test not found
    int niepelne = 0;      // finished runs whose journal lacks answers
    std::vector<StatPytania> pytania;
    MiaryTestu caly;  // the test as a whole, over the runs counted
    std::vector<DzienTestu> dni;  // the runs counted, day by day
};

struct StatystykaPytan {
    std::vector<StatTestu> testy;  // by name
};

// The figures of the runs in `wyniki` (record i at byte position 95 * i)
// with the answers in `dziennik`, each test looked up in `testy`.
StatystykaPytan LiczStatystyke(const ZrodloWynikow& wyniki, const ZrodloDziennika& dziennik,
                               const TestyStatystyki& testy);

// The same over several results files, each with its journal, as one: the
// runs of one version of a test pool whatever file holds them. Each file is
// read three times (its results twice), in bounded room: `wyniki` gives a
// new reading from the first record each time it is called.
struct ZrodloPliku {
    std::function<ZrodloWynikow()> wyniki;
    ZrodloDziennika dziennik;
};
StatystykaPytan LiczStatystyke(const std::vector<ZrodloPliku>& pliki, const TestyStatystyki& testy);

// The figures as UTF-8 text for a terminal (ASCII letters with `ascii`).
std::string StatystykaTekst(const StatystykaPytan& s, bool ascii);

// The figures as an HTML section (UTF-8): a table of the questions with a
// bar of each facility and of each answer label's share.
std::string StatystykaHtml(const StatystykaPytan& s);

}  // namespace mtw
