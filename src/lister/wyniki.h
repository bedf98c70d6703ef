#pragma once
// The results lister: the results file of the current directory, deciphered
// record by record, 23 records to a page under the title line, with a wait
// for Enter after every full page and at the end.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/ruczen.h"

namespace mtw {

// Records per page.
inline constexpr int kWierszyNaStronie = 23;

// Lists the stored records in `plik` (nothing when the file could not be
// read) to `out`, waiting for a line of `in` where the listing pauses; the
// end of `in` ends a wait as Enter does. `czysc` clears the screen before
// every page (only for a terminal). An incomplete last record is not shown.
void ListujWyniki(const std::optional<std::string>& plik, uint32_t key, std::istream& in,
                  std::ostream& out, bool czysc);

// The whole lister program: finds the results file in the current directory
// whatever the letter case of its name, and lists it. Returns the exit code.
int Wyniki(std::istream& in, std::ostream& out, bool czysc);

// The results file of directory `dir` ("" for the current one), whatever the
// letter case of its name, or nothing.
std::optional<std::string> ZnajdzPlikWynikow(const std::string& dir);

// The bytes of a file, or nothing (with the error number) when it cannot be
// read.
std::optional<std::string> CzytajCalyPlik(const std::string& path, int* err);

// The records of a results file's bytes; `reszta` gets the number of bytes
// of an incomplete last record.
std::vector<RUczen> RekordyWynikow(std::string_view plik, uint32_t key, std::size_t* reszta);

}  // namespace mtw
