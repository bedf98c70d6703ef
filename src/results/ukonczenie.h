#pragma once
// Whether a run was finished: the one rule of every view of the results
// (table, CSV, summary, HTML page, answer sheets, question figures, live
// view). A record keeps the points and the maximum of the questions
// answered so far, and nothing else says that the run ended; so a run is
// judged against the version of its test it answered:
//
// - with the answers journal, the version whose header checksum its
//   answers name (the test file, its .BAK, a copy in another folder);
// - without it, the latest version whose header says it was last changed
//   ("Zmieniony") no later than the run began. The file's own time of last
//   change never counts: a folder copied without its times keeps its
//   headers.
//
// Against its version a run is finished when its maximum equals the sum of
// the version's maxima (the low 16 bits, as the record holds them); a test
// of no points at all is finished when the journal holds an answer to each
// of its questions. A run with no answer at all is unfinished whatever the
// test. When the version cannot be found (or its maximum is below what the
// run reached) nothing can be told: "?", and such a run is never graded.

#include <cstdint>
#include <memory>

#include "records/ruczen.h"
#include "results/ostatnie_pytanie.h"
#include "results/podejscia_po_kolei.h"
#include "results/skala_testu.h"

namespace mtw {

enum class Ukonczenie {
    kTak,         // every question of its version answered
    kNie,         // it stopped before the end (or answered nothing)
    kNieWiadomo,  // its version of the test is not known
};

// A run judged: its state, and the version it answered when found.
struct Osad {
    Ukonczenie stan = Ukonczenie::kNieWiadomo;
    const WersjaTestu* wersja = nullptr;
};

// The rule, for run `r` of test `s`; `d` is what the journal holds of the
// run (null without the journal or without its answers).
Osad OsadzPodejscie(const RUczen& r, const SkalaTestu& s, const PodejscieWDzienniku* d);

// The heart of the rule, for a version known to be the run's own: its
// maximum so far is the version's `max_testu`.
bool PodejscieUkonczone(const RUczen& r, uint32_t max_testu);

// "tak", "nie" or "?".
const char* UkonczenieTekst(Ukonczenie u);

// The rule with what it needs: the tests (by the name a record holds) and
// the journal of the results file, if there is one. Records are named by
// their place in the results file (from 0), as the journal names them.
class Sedzia {
  public:
    // Without a journal every run is judged by the dates of its versions.
    Sedzia(SzukajTestu testy, std::shared_ptr<const OstatniePytania> dziennik = nullptr)  // NOLINT
        : testy_(std::move(testy)), dziennik_(std::move(dziennik)) {}
    // The judge of the results file `wyniki`: its tests as TestyWynikow
    // finds them (`tests` from --tests), and its journal, when there is one
    // beside it, read alongside the results (PodejsciaPoKolei): its runs
    // are then asked for in the order of the file, once each.
    static Sedzia DlaPliku(const std::string& wyniki, const std::string& tests = {});

    const SkalaTestu& Test(const std::string& nazwa) const { return testy_(nazwa); }
    // What the journal holds of run `r`, the `nr`-th record (from 0); valid
    // until the next question.
    const PodejscieWDzienniku* Dziennik(const RUczen& r, std::size_t nr) const;
    Osad operator()(const RUczen& r, std::size_t nr) const {
        return OsadzPodejscie(r, Test(r.NazwaPliku), Dziennik(r, nr));
    }
    const SzukajTestu& Testy() const { return testy_; }

  private:
    SzukajTestu testy_;
    std::shared_ptr<const OstatniePytania> dziennik_;
    std::shared_ptr<PodejsciaPoKolei> po_kolei_;
};

}  // namespace mtw
