#pragma once
// The results at a glance: per test file and per class, how many runs, the
// mean and median percentage of the points reached, and how many of each
// grade from 1 to 6, each run graded by its own test's scale. Shown as text
// for a terminal (with a histogram of the grades) or as one HTML page.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "lister/skala_testu.h"
#include "records/ruczen.h"

namespace mtw {

struct GrupaWynikow {
    std::string nazwa;                            // test file name or class, Mazovia
    int podejscia = 0;                            // records
    int bez_odpowiedzi = 0;                       // records with no question answered (maximum 0)
    int ocenione = 0;                             // the others: they count in the figures below
    double srednia = 0;                           // mean percentage of the graded runs
    double mediana = 0;                           // median percentage of the graded runs
    std::array<int, 6> oceny{};                   // [0] is grade 1, [5] grade 6
    ZrodloSkali skala = ZrodloSkali::kBrakPliku;  // tests only
    std::string opis_skali;                       // tests only, Mazovia (OpisSkali)
};

struct Podsumowanie {
    int rekordy = 0;
    std::vector<GrupaWynikow> testy;  // by name
    std::vector<GrupaWynikow> klasy;  // by name
};

// The figures of `rekordy`; `szukaj` gives each record's test scale. A run
// whose record has no answered question yet is counted but not graded.
Podsumowanie Podsumuj(const std::vector<RUczen>& rekordy, const SzukajTestu& szukaj);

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

// Text (UTF-8) safe inside an element or an attribute value, and a stored
// Mazovia text the same way.
std::string Html(std::string_view utf8);
std::string HtmlMz(const std::string& mz);

}  // namespace mtw
