#pragma once
// mtw results --items and --answers, and the journal's sections of --html:
// the answers journal beside the results file read with the results and the
// test files.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mtw::tool {

// The question figures of the results file `path` (UTF-8 text). The tests
// are looked up in `testy`, or where KatalogiTestow says when it is "".
// Several files are read as one; the tests default to the last one's folder.
// With `trend`, the tests day by day instead.
std::string StatystykaPytanTekst(const std::vector<std::string>& paths, const std::string& testy,
                                 bool ascii, bool trend = false);

// The answer sheets of the runs `kto` picks (a number from the table or a
// name); refuses (Refusal) when none does.
// Each sheet goes to `pisz` as soon as it is complete.
using Pisz = std::function<void(std::string_view)>;
// A number is a run's line in the table of all the files.
void WypiszArkusze(const std::vector<std::string>& paths, const std::string& testy,
                   const std::string& kto, bool ascii, const Pisz& pisz);

// The question table and the answer sheets (of the runs `kto` picks; when
// empty, of the runs with answers started on the latest run's day) as HTML
// sections, handed to `pisz` piece by piece; nothing when there is no
// journal. With several files, those without a journal are named, and the
// sheets of the last lesson are those of the last file.
void SekcjeOdpowiedziHtml(const std::vector<std::string>& paths, const std::string& testy,
                          const std::string& kto, const Pisz& pisz);

// One student's runs through the files (a name, not a number), with the
// answer sheets where a journal has them; refuses when no run matches.
void WypiszUcznia(const std::vector<std::string>& paths, const std::string& testy,
                  const std::string& kto, bool ascii, const Pisz& pisz);
// The same as HTML sections.
void SekcjaUczniaHtml(const std::vector<std::string>& paths, const std::string& testy,
                      const std::string& kto, const Pisz& pisz);

}  // namespace mtw::tool
