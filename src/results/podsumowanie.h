#pragma once
// The results at a glance: per test file and per class, how many runs, the
// mean and median percentage of the points reached, and how many of each
// grade from 1 to 6, each run graded by the scale of the version of its test
// it answered; a test with runs of several of its versions has a group for
// each version. Only finished runs are graded (the rule of ukonczenie.h); the
// unfinished ones are counted and listed apart, since their maximum is only
// that of the questions they reached. Runs of a version of their test that
// is not found are not graded either: they are counted, and the summary says
// so. Without any test file the runs are graded by their own maximum and the
// default scale, and the summary says that too. Shown as text for a terminal
// (with a histogram of the grades) or as one HTML page.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/ruczen.h"
#include "results/ukonczenie.h"

namespace mtw {

struct GrupaWynikow {
    std::string nazwa;                            // test file name or class, Mazovia
    int podejscia = 0;                            // records
    int nieukonczone = 0;                         // runs that stopped before the end: not graded
    int ocenione = 0;                             // the others: they count in the figures below
    int niepewne = 0;                             // of those, graded without a test file
    int inna_wersja = 0;                          // of a version not found: not graded
    double srednia = 0;                           // mean percentage of the graded runs
    double mediana = 0;                           // median percentage of the graded runs
    std::array<int, 6> oceny{};                   // [0] is grade 1, [5] grade 6
    ZrodloSkali skala = ZrodloSkali::kBrakPliku;  // tests only
    std::string opis_skali;                       // tests only, Mazovia (OpisSkali)
};

// An unfinished run: who, which test and how far it got.
struct NieukonczonePodejscie {
    RUczen r;
    uint32_t max_testu = 0;   // the maximum points of its version of the test
    bool wersja = false;      // that version is known
    uint16_t pytania = 0;     // its questions
    uint16_t odpowiedzi = 0;  // answers in the journal
};

struct Podsumowanie {
    int rekordy = 0;                  // sound records
    int uszkodzone = 0;               // damaged ones, left out of every figure
    std::vector<GrupaWynikow> testy;  // by name
    // By the class folded (KluczNazwy: "3a", "3A" and "3 a" are one), named
    // as most of its runs wrote it.
    std::vector<GrupaWynikow> klasy;
    int nieukonczonych = 0;           // unfinished runs in all
    // The first kPokazNieukonczone of them, in the order of the file.
    std::vector<NieukonczonePodejscie> nieukonczone;
    // The tests' file names met, in order, and the days (packed as the
    // records pack them) of the first and the last run; 0 with no run.
    std::vector<std::string> nazwy_testow;
    uint16_t pierwszy_dzien = 0, ostatni_dzien = 0;
};

// How many unfinished runs the summary names one by one.
inline constexpr std::size_t kPokazNieukonczone = 50;

// The figures taken record by record, so that a file of any size needs no
// more memory than its distinct tests, classes and scores.
class Sumator {
  public:
    // Records are given in the file's order, damaged ones too (Uszkodzony),
    // so that each keeps its place for the journal.
    explicit Sumator(Sedzia sedzia);
    ~Sumator();
    Sumator(const Sumator&) = delete;
    Sumator& operator=(const Sumator&) = delete;
    void Dodaj(const RUczen& r);
    void Uszkodzony();
    // The records that follow are those of another results file (read with
    // the others as one), judged by its own `sedzia`.
    void NowyPlik(Sedzia sedzia);
    Podsumowanie Zamknij();

  private:
    struct Stan;
    std::unique_ptr<Stan> s_;
};

// The summary as UTF-8 text for a terminal: a table of the tests, a table of
// the classes, and a histogram of the grades of each. With `ascii` the
// Polish letters lose their accents and the bars are drawn with "#".
std::string PodsumowanieTekst(const Podsumowanie& p, bool ascii);

// The summary as one HTML page (UTF-8) that needs nothing else to be read:
// the same tables and an SVG bar chart of the grades of each test. `zrodlo`
// names the results file in the title (UTF-8). `sekcje` (HTML) go at the
// end of the page: the question table and the answer sheets.
std::string PodsumowanieHtml(const Podsumowanie& p, const std::string& zrodlo,
                             const std::string& sekcje = {});
// The same page in its two parts, for sections written between them as they
// are made: the summary, and the end of the page.
std::string PoczatekStronyHtml(const Podsumowanie& p, const std::string& zrodlo);
std::string KoniecStronyHtml();

// Text (UTF-8) safe inside an element or an attribute value, and a stored
// Mazovia text the same way.
std::string Html(std::string_view utf8);
std::string HtmlMz(const std::string& mz);
// The same two appended to `out`.
void DopiszHtml(std::string& out, std::string_view utf8);
void DopiszHtmlMz(std::string& out, std::string_view mz);

}  // namespace mtw
