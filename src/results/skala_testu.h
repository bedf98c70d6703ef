#pragma once
// What the results need of a test file: its grading scale and the most
// points its questions can give, for each version of it that can be found.
// The test is looked up by the name a record holds in the tests' folders
// (KatalogiTestow); the test file found there is the test as it is now, and
// its backup (.BAK) and the copies in the other folders (an archive keeps
// the tests beside its results) are its older versions. When no test is
// found (or none can be read) the default scale stands in, and whoever shows
// a grade says so.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/plik_testu.h"
#include "model/tnag.h"
#include "records/ruczen.h"

namespace mtw {

enum class ZrodloSkali {
    kPlikTestu,    // the test file was found and read
    kBrakPliku,    // no test file of that name in the tests' folders
    kNieczytelny,  // a file of that name, but not a readable test
};

// One version of a test, as its file holds it.
struct WersjaTestu {
    TNaglowek nag = DefaultOpc;  // the test's options, or the default ones
    uint32_t max_pkt = 0;        // sum of the questions' maxima
    uint16_t pytania = 0;        // how many questions
    uint16_t suma = 0;           // the file header's checksum, as the journal names it
    uint32_t zmieniony = 0;      // packed: the header's date of the last change ("Zmieniony")

    // The grade '1' to '6' for `pkt` points of `max`, by this scale.
    char Ocena(uint16_t pkt, uint16_t max) const;
};

// The test a name stands for: the version in the test file (these fields,
// when zrodlo is kPlikTestu) and the other versions found.
struct SkalaTestu : WersjaTestu {
    ZrodloSkali zrodlo = ZrodloSkali::kBrakPliku;
    std::vector<WersjaTestu> inne;  // older (or other) versions: .BAK, copies elsewhere

    bool ZPliku() const { return zrodlo == ZrodloSkali::kPlikTestu; }
    // How many versions of the test were found.
    std::size_t Wersje() const { return (ZPliku() ? 1 : 0) + inne.size(); }
};

// The folders the tests of the results file `wyniki` are looked for in, in
// order: `tests` when given (--tests), else the setting MTW_TESTS_DIR, else
// the results file's folder and then the current one.
std::vector<std::string> KatalogiTestow(const std::string& wyniki, const std::string& tests = {});

// The test a record names (`nazwa`, Mazovia bytes), looked up in the first
// of `dirs` that holds it, ignoring letter case, and read without its
// password and without message boxes: a damaged test only means that the
// figures of its runs say less. Nothing when there is no such file;
// `*sciezka` gets the file found.
std::optional<Result<TTest>> CzytajTestWyniku(const std::vector<std::string>& dirs,
                                              const std::string& nazwa, std::string* sciezka);
inline std::optional<Result<TTest>> CzytajTestWyniku(const std::string& dir,
                                                     const std::string& nazwa,
                                                     std::string* sciezka) {
    return CzytajTestWyniku(std::vector<std::string>{dir}, nazwa, sciezka);
}

// The files of the other versions of the test named `nazwa` (Mazovia): the
// test files and backups (.BAK) of that name, letter case ignored, in every
// folder of `dirs` and then of `inne`, each folder once, but for `glowny`
// (the file CzytajTestWyniku found).
std::vector<std::string> PlikiInnychWersji(const std::vector<std::string>& dirs,
                                           const std::vector<std::string>& inne,
                                           const std::string& nazwa, const std::string& glowny);

// The version a test file read holds.
WersjaTestu WersjaZTestu(const TTest& test);

// Looks up a test by the file name a record holds (Mazovia bytes).
using SzukajTestu = std::function<const SkalaTestu&(const std::string& nazwa)>;

// The tests of folders `dirs` (KatalogiTestow), each name looked up once
// (letter case ignored, as the file chooser does) and remembered: the test
// file of the first folder that has one, and as other versions its backup
// and the test files and backups of that name in every folder of `dirs`
// and in `inne` (the results file's folder). Password-protected tests are
// read without the password: the scale and the points are not secret.
SzukajTestu TestyWKatalogach(std::vector<std::string> dirs, std::vector<std::string> inne = {});
// The tests of the results file `wyniki`: those of KatalogiTestow(wyniki,
// tests), the results file's folder searched for other versions too.
SzukajTestu TestyWynikow(const std::string& wyniki, const std::string& tests = {});

// A lookup that never finds a test: every record is graded by the default
// scale.
SzukajTestu BezTestow();

// How the scale of `s` came about, in Polish (Mazovia), for a table cell:
// "z pliku testu (95 90 75 60 50)" or "domyślna (brak pliku testu)".
std::string OpisSkali(const SkalaTestu& s);

}  // namespace mtw
