#pragma once
// A student's answer sheet: one run of the results file, question by
// question as answered, with what was answered, the points, the right
// answers and the seconds, from the answers journal and the test file.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "records/dziennik.h"
#include "records/ruczen.h"
#include "results/statystyka.h"

namespace mtw {

struct ArkuszOdpowiedzi {
    std::size_t numer = 0;  // the run's number in the results table, from 1
    RUczen r;
    std::vector<RDziennik> odpowiedzi;  // in the order given
};

// Whether record `numer` (from 1) is the one asked for: `kto` is the run's
// number, or a name (UTF-8) equal, folded as KluczNazwy folds (the case of
// every letter, Polish ones too, and blanks ignored), to the first name, the
// surname, or both in either order.
bool PasujeDoArkusza(const std::string& kto, std::size_t numer, const RUczen& r);

// Where the sheets come from: the results file, which can be read again
// from its first record (`wyniki` gives a new reading), and its journal.
struct ZrodloArkuszy {
    std::function<ZrodloWynikow()> wyniki;
    ZrodloDziennika dziennik;
};

using OddajArkusz = std::function<void(const ArkuszOdpowiedzi&)>;

// The sheets of the runs that `kto` picks from the results (with `kto`
// empty, every run started on the day of the latest run: the last lesson),
// each with its answers from the journal, handed on one by one in the order
// of the results. Time linear in the records of both files; memory bounded by
// how far apart the journal puts the answers of runs far apart in the results
// (the runs of one lesson interleave, those of another lesson do not), never
// by the size of either file.
class ZbieraczArkuszy {
  public:
    ZbieraczArkuszy(std::string kto, ZrodloArkuszy zrodlo);
    // The first reading of both files: which runs are picked (their number
    // is returned) and how far apart their answers lie. The caller checks
    // its readers after it, before anything is handed on.
    std::size_t Przejrzyj();
    // The second reading, which hands on the sheets; only the records and
    // journal records that the first reading met are taken, so that a lab
    // writing meanwhile changes nothing.
    void Oddaj(const OddajArkusz& oddaj);

  private:
    bool Wybrany(std::size_t i, const RUczen& r) const;
    std::string kto_;
    ZrodloArkuszy zrodlo_;
    std::size_t rekordy_ = 0;   // records in the results at the first reading
    std::size_t wpisy_ = 0;     // records in the journal at the first reading
    std::size_t wybrane_ = 0;   // runs picked
    std::size_t pierwszy_ = 0;  // index (from 0) of the first run picked
    std::size_t ostatni_ = 0;   // ... and of the last
    std::size_t odstep_ = 0;    // how far back a journal record reaches
    uint32_t dzien_ = 0;        // the day of the latest run (packed date's upper half)
};

// A sheet as UTF-8 text; the test as `testy` finds it gives the questions'
// texts and right answers when it is the version the run answered, and the
// versions `skale` finds tell whether the run was finished (the rule of
// ukonczenie.h) and its grade.
std::string ArkuszTekst(const ArkuszOdpowiedzi& a, const TestyStatystyki& testy,
                        const SzukajTestu& skale, bool ascii);

// The sheets as an HTML section (UTF-8) that prints one sheet to a page:
// the heading before the first sheet, then each sheet.
std::string NaglowekArkuszyHtml();
std::string ArkuszHtml(const ArkuszOdpowiedzi& a, const TestyStatystyki& testy,
                       const SzukajTestu& skale);

}  // namespace mtw
