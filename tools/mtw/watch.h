#pragma once
// mtw results --watch: the live view of a lab, until q.

#include <string>

namespace mtw::tool {

// Shows the results file `path` live in the terminal, the tests looked up
// in folder `tests` (when "", where KatalogiTestow says); refuses (Refusal) when standard input or output is no
// terminal or the file's folder cannot be watched.
void Obserwuj(const std::string& path, const std::string& tests, bool ascii);

}  // namespace mtw::tool
