#pragma once
// mtw results --items and --answers, and the journal's sections of --html:
// the answers journal beside the results file read with the results and the
// test files.

#include <string>

namespace mtw::tool {

// The question figures of the results file `path` (UTF-8 text). The tests
// are looked up in `testy` ("" for the results file's folder).
std::string StatystykaPytanTekst(const std::string& path, const std::string& testy, bool ascii);

// The answer sheets of the runs `kto` picks (a number from the table or a
// name); refuses (Refusal) when none does.
std::string ArkuszeTekst(const std::string& path, const std::string& testy, const std::string& kto,
                         bool ascii);

// The question table and the answer sheets (of the runs `kto` picks; when
// empty, of the runs with answers started on the latest run's day) as HTML
// sections; "" when there is no journal.
std::string SekcjeOdpowiedziHtml(const std::string& path, const std::string& testy,
                                 const std::string& kto);

}  // namespace mtw::tool
