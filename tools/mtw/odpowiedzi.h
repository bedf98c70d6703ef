#pragma once
// mtw results --items and --answers, and the journal's sections of --html:
// the answers journal beside the results file read with the results and the
// test files.

#include <functional>
#include <string>
#include <string_view>

namespace mtw::tool {

// The question figures of the results file `path` (UTF-8 text). The tests
// are looked up in `testy`, or where KatalogiTestow says when it is "".
std::string StatystykaPytanTekst(const std::string& path, const std::string& testy, bool ascii);

// The answer sheets of the runs `kto` picks (a number from the table or a
// name); refuses (Refusal) when none does.
// Each sheet goes to `pisz` as soon as it is complete.
using Pisz = std::function<void(std::string_view)>;
void WypiszArkusze(const std::string& path, const std::string& testy, const std::string& kto,
                   bool ascii, const Pisz& pisz);

// The question table and the answer sheets (of the runs `kto` picks; when
// empty, of the runs with answers started on the latest run's day) as HTML
// sections, handed to `pisz` piece by piece; nothing when there is no
// journal.
void SekcjeOdpowiedziHtml(const std::string& path, const std::string& testy,
                          const std::string& kto, const Pisz& pisz);

}  // namespace mtw::tool
