#pragma once
// A student's answer sheet: one run of the results file, question by
// question as answered, with what was answered, the points, the right
// answers and the seconds, from the answers journal and the test file.

#include <cstddef>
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
// number, or a name (UTF-8) equal, ignoring the case of letters without
// accents, to the first name, the surname, or both in either order.
bool PasujeDoArkusza(const std::string& kto, std::size_t numer, const RUczen& r);

// The sheets of the runs that `kto` picks from `wyniki` (with `kto` empty,
// every run started on the day of the latest run: the last lesson), their
// answers taken from `dziennik` in one reading.
std::vector<ArkuszOdpowiedzi> ZbierzArkusze(const std::string& kto, const ZrodloWynikow& wyniki,
                                            const std::function<bool(RDziennik*)>& dziennik);

// A sheet as UTF-8 text; the test as `testy` finds it gives the questions'
// texts and right answers when it is the version the run answered.
std::string ArkuszTekst(const ArkuszOdpowiedzi& a, const TestyStatystyki& testy, bool ascii);

// The sheets as an HTML section (UTF-8) that prints one sheet to a page.
std::string ArkuszeHtml(const std::vector<ArkuszOdpowiedzi>& arkusze, const TestyStatystyki& testy);

}  // namespace mtw
