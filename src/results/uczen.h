#pragma once
// One student through the year: every run a name picks from the results
// files read as one, test by test in the order taken, with the points, the
// percentage and the grade by the test's own scale (none for a run that
// stopped before the end), as text and as an HTML section with the line of
// the percentages.

#include <cstddef>
#include <string>
#include <vector>

#include "records/ruczen.h"
#include "results/skala_testu.h"
#include "results/ukonczenie.h"

namespace mtw {

struct PodejscieUcznia {
    std::size_t plik = 0;   // which of the files read, from 0
    std::size_t numer = 0;  // the run's place in its file, from 1
    RUczen r;
    Ukonczenie u = Ukonczenie::kNieWiadomo;
    char ocena = 0;  // '1'..'6', 0 for a run not graded
};

// Collects the runs of the student `kto` (a name, UTF-8, matched as the
// answer sheets match it) record by record, each judged by the judge of its
// own file; the room grows with that student's runs only.
class RokUcznia {
  public:
    explicit RokUcznia(std::string kto);
    void Dodaj(std::size_t plik, std::size_t numer, const RUczen& r, const Sedzia& sedzia);
    // The runs by test name, each test's in the order they were taken.
    std::vector<PodejscieUcznia> Podejscia() const;

  private:
    std::string kto_;
    std::vector<PodejscieUcznia> p_;
};

// The runs as UTF-8 text; `pliki` (UTF-8) name the files read.
std::string RokUczniaTekst(const std::string& kto, const std::vector<PodejscieUcznia>& p,
                           const std::vector<std::string>& pliki, bool ascii);

// The same as an HTML section with the line of the percentages.
std::string RokUczniaHtml(const std::string& kto, const std::vector<PodejscieUcznia>& p,
                          const std::vector<std::string>& pliki);

}  // namespace mtw
