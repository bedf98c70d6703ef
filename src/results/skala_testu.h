#pragma once
// What the results need of a test file: its grading scale and the most
// points its questions can give. The test is looked up beside the results
// file by the name a record holds; when it is not there (or cannot be read)
// the default scale stands in, and whoever shows a grade says so.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/plik_testu.h"
#include "model/tnag.h"
#include "records/ruczen.h"

namespace mtw {

enum class ZrodloSkali {
    kPlikTestu,    // the test file was found and read
    kBrakPliku,    // no test file of that name beside the results
    kNieczytelny,  // a file of that name, but not a readable test
};

struct SkalaTestu {
    ZrodloSkali zrodlo = ZrodloSkali::kBrakPliku;
    TNaglowek nag = DefaultOpc;  // the test's options, or the default ones
    uint32_t max_pkt = 0;        // sum of the questions' maxima; 0 when not known
    uint32_t zmieniony = 0;      // packed local time of the test file's last change

    bool ZPliku() const { return zrodlo == ZrodloSkali::kPlikTestu; }
    // The grade '1' to '6' for `pkt` points of `max`, by this scale.
    char Ocena(uint16_t pkt, uint16_t max) const;
};

// Whether a run was finished, as far as its record and its test can tell.
enum class Ukonczenie {
    kTak,         // its maximum is the test's maximum: every question answered
    kNie,         // it stopped before the end (or answered nothing)
    kNieWiadomo,  // no test file, or the test changed since the run
};

// The one rule every view of the results follows. A record keeps the points
// and the maximum of the questions answered so far, and nothing else says
// that the run ended; so a run is finished when its maximum equals the sum
// of its test's maxima (the low 16 bits, as the record holds them). A run
// with no answer at all is unfinished whatever the test. Without the test
// file, or when the test file changed after the run started and the
// maxima differ, nothing can be told.
Ukonczenie StanPodejscia(const RUczen& r, const SkalaTestu& s);

// The heart of that rule, for a test known to be the run's own version (the
// question figures check the test's header checksum instead of its date):
// the run's maximum so far is the test's `max_testu`.
bool PodejscieUkonczone(const RUczen& r, uint32_t max_testu);

// "tak", "nie" or "?".
const char* UkonczenieTekst(Ukonczenie u);

// The test a record names (`nazwa`, Mazovia bytes), looked up in `dir`
// ignoring letter case and read without its password and without message
// boxes: a damaged test only means that the figures of its runs say less.
// Nothing when there is no such file; `*sciezka` gets the file found.
std::optional<Result<TTest>> CzytajTestWyniku(const std::string& dir, const std::string& nazwa,
                                              std::string* sciezka);

// Looks up a test by the file name a record holds (Mazovia bytes).
using SzukajTestu = std::function<const SkalaTestu&(const std::string& nazwa)>;

// The tests of folder `dir`, each name looked up once (letter case ignored,
// as the file chooser does) and remembered. Password-protected tests are read
// without the password: the scale and the points are not secret.
SzukajTestu TestyWKatalogu(const std::string& dir);

// A lookup that never finds a test: every record is graded by the default
// scale.
SzukajTestu BezTestow();

// How the scale of `s` came about, in Polish (Mazovia), for a table cell:
// "z pliku testu (95 90 75 60 50)" or "domyślna (brak pliku testu)".
std::string OpisSkali(const SkalaTestu& s);

}  // namespace mtw
