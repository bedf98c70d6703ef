/*
 * Prints the results page by page, pausing for Enter. Wyniki finds the file, opens a
 * CzytnikWynikow and hands its records to the callback form of ListujWyniki, which holds the only
 * paging loop. The form that takes a whole file in memory feeds the same loop with slices of the
 * string.
 */
#include "lister/lista.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "platform/base/console.h"
#include "platform/base/settings.h"
#include "results/linia.h"

namespace mtw {
namespace {

void CzekajNaEnter(std::istream& in) {
    std::string line;
    std::getline(in, line);
}

void Strona(std::ostream& out, bool czysc) {
    if (czysc) out << kClearScreen;
    out << NaglowekWynikow() << '\n';
}

// A prompt: on a terminal the Enter typed ends its line.
void Pytaj(std::ostream& out, bool czysc, const char* tekst) {
    out << tekst;
    if (!czysc) out << '\n';
    // The prompt may have no line end and a wait for input follows, so it is pushed out at once.
    out << std::flush;
}

}  // namespace

// With 25 rows or more, or an unknown height, a page has 23 records; 24 rows give 22, and 2 rows
// give 1 instead of 0.
int ZapisowNaStronie(int wiersze) {
    // The title, the records and the prompt.
    if (wiersze <= 0 || wiersze >= kWierszyNaStronie + 2) return kWierszyNaStronie;
    return std::max(1, wiersze - 2);
}

void ListujWyniki(const std::optional<std::string>& plik, uint32_t key, std::istream& in,
                  std::ostream& out, bool czysc, int na_stronie) {
    // Whole-number division drops an incomplete last record, so the substr below always gets
    // kRUczenSize bytes.
    const std::size_t n = plik ? plik->size() / kRUczenSize : 0;
    std::string_view dane = plik ? std::string_view(*plik) : std::string_view();
    std::size_t i = 0;
    ListujWyniki(
        [&](RUczen* r) {
            if (i >= n) return Wpis::kKoniec;
            return OdczytajWpis(dane.substr(i++ * kRUczenSize, kRUczenSize), key, r);
        },
        [] { return false; }, in, out, czysc, na_stronie);
}

bool ListujWyniki(const std::function<Wpis(RUczen*)>& nastepny, const std::function<bool()>& blad,
                  std::istream& in, std::ostream& out, bool czysc, int na_stronie) {
    Strona(out, czysc);
    int licznik = 1;
    RUczen r;
    for (Wpis w; (w = nastepny(&r)) != Wpis::kKoniec;) {
        out << (w == Wpis::kDobry ? DoKonsoli(LiniaWyniku(r)) : LiniaUszkodzona()) << '\n';
        // The counter restarts at 0 and the increment below makes it 1 for the next record. A
        // damaged record takes a line and counts too. With exactly 23 records and pages of 23, the
        // pause is followed by a page with the title alone and the final prompt.
        if (licznik == na_stronie) {
            licznik = 0;
            Pytaj(out, czysc, "Wcisnij <ENTER> aby obejzec dalsza czesc listy!");
            CzekajNaEnter(in);
            Strona(out, czysc);
        }
        ++licznik;
    }
    // kKoniec ends the loop both at the end of the records and on an error; only blad tells them
    // apart.
    if (blad()) return false;
    out << '\n';
    Pytaj(out, czysc, "Wcisnij <ENTER>");
    CzekajNaEnter(in);
    return true;
}

int Wyniki(std::istream& in, std::ostream& out, bool czysc, std::ostream& bledy, int na_stronie) {
    const std::optional<std::string> path = ZnajdzPlikWynikow("");
    const uint32_t key = CurrentSettings().results_key;
    if (!path) {
        // No results yet: the frame alone, as for an empty file.
        ListujWyniki(std::nullopt, key, in, out, czysc, na_stronie);
        return 0;
    }
    CzytnikWynikow czytnik;
    if (const Result<void> o = czytnik.Otworz(*path); !o) {
        bledy << BladPlikuWynikow(o.error()) << std::endl;
        return 1;
    }
    const bool ok = ListujWyniki([&](RUczen* r) { return czytnik.Nastepny(r, key); },
                                 [&] { return !czytnik.Stan(); }, in, out, czysc, na_stronie);
    if (!ok) {
        // The lines listed so far go out before the error line, which may be written to another
        // stream.
        out << std::flush;
        bledy << BladPlikuWynikow(czytnik.Stan().error()) << std::endl;
        return 1;
    }
    return 0;
}

int Wyniki(std::istream& in, std::ostream& out, bool czysc) {
    return Wyniki(in, out, czysc, out);
}

}  // namespace mtw
