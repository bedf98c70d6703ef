#pragma once
// What the results need of a test file: its grading scale and the most
// points its questions can give. The test is looked up beside the results
// file by the name a record holds; when it is not there (or cannot be read)
// the default scale stands in, and whoever shows a grade says so.

#include <cstdint>
#include <functional>
#include <string>

#include "model/tnag.h"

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

    bool ZPliku() const { return zrodlo == ZrodloSkali::kPlikTestu; }
    // The grade '1' to '6' for `pkt` points of `max`, by this scale.
    char Ocena(uint16_t pkt, uint16_t max) const;
    // True when a record's maximum so far shows that every question of the
    // test has been answered (a run's totals hold the low 16 bits); never
    // when the test is not known.
    bool CzyKoniec(uint16_t all_pkt) const;
};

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
