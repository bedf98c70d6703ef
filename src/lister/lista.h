#pragma once
// The results lister: the results file of the current directory, deciphered
// record by record, 23 records to a page under the title line, with a wait
// for Enter after every full page and at the end.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "records/ruczen.h"
#include "results/wyniki.h"

namespace mtw {

// Records per page.
inline constexpr int kWierszyNaStronie = 23;

// Records per page on a terminal of `wiersze` rows (0: not known): 23 where
// the title, 23 records and the prompt fit, as on 80 x 25; on a shorter one
// (80 x 24, what xterm, PuTTY and GNOME Terminal open with) as many as leave
// the title on the screen, at least one.
int ZapisowNaStronie(int wiersze);

// Lists the stored records in `plik` (nothing when the file could not be
// read) to `out`, waiting for a line of `in` where the listing pauses; the
// end of `in` ends a wait as Enter does. `czysc` clears the screen before
// every page (only for a terminal), where the prompts end without a line
// end (the Enter typed ends it), so that a full screen keeps its title. A
// page holds `na_stronie` records. An incomplete last record is not shown.
void ListujWyniki(const std::optional<std::string>& plik, uint32_t key, std::istream& in,
                  std::ostream& out, bool czysc, int na_stronie = kWierszyNaStronie);

// The same with the records taken one at a time from `nastepny`, which gives
// kKoniec when there are no more. Returns false when `nastepny` stopped on an
// error (`blad` tells), after the lines listed so far and without the final
// wait.
bool ListujWyniki(const std::function<Wpis(RUczen*)>& nastepny, const std::function<bool()>& blad,
                  std::istream& in, std::ostream& out, bool czysc,
                  int na_stronie = kWierszyNaStronie);

// The whole lister program: finds the results file in the current directory
// whatever the letter case of its name, and lists it. Returns the exit code:
// 0, also when there is no results file yet (no results); 1 with a line
// saying why on `bledy` when the file is there but cannot be read (a folder
// or FIFO of that name, no permission, a read error, larger than a results
// file can be).
int Wyniki(std::istream& in, std::ostream& out, bool czysc, std::ostream& bledy,
           int na_stronie = kWierszyNaStronie);
// As above, the error line going to `out`.
int Wyniki(std::istream& in, std::ostream& out, bool czysc);

}  // namespace mtw
