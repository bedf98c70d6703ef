/*
 * Prints, for each test in the figures, one row per day with the runs counted, the mean as a
 * percentage and each question's facility. The figures come ready in `dni` and `caly`; here they
 * are only laid out. Lines are built in Mazovia, one byte a letter, so byte counts serve as column
 * widths, and are converted on output.
 */
#include "results/trend.h"

#include <cmath>

#include "platform/base/mazovia.h"
#include "results/linia.h"
#include "results/miary_testu.h"
#include "results/statystyka.h"
#include "results/wyniki_eksport.h"

namespace mtw {
namespace {

// Pads on the left to `w` bytes; a longer `s` is appended whole, with no gap before it.
void Prawo(std::string& out, const std::string& s, std::size_t w) {
    if (s.size() < w) out.append(w - s.size(), ' ');
    out += s;
}

}  // namespace

std::string DzienTekst(uint16_t dzien) {
    return DataTekst(static_cast<uint32_t>(dzien) << 16).substr(0, 10);
}

std::string TrendTekst(const StatystykaPytan& s, bool ascii) {
    std::string out;
    auto line = [&](const std::string& mz) { out += DoKonsoli(mz, ascii) + "\n"; };
    for (const StatTestu& t : s.testy) {
        line(t.Tytul() + MZ(": dzień po dniu (podejścia policzone, średnia, łatwość pytań)"));
        if (t.dni.empty()) {
            line(t.jest ? MZ("  brak policzonych podejść")
                        : MZ("  brak pliku testu (lub nieczytelny): nic nie policzono"));
            line("");
            continue;
        }
        std::string h = MZ("  Dzień       Podejść  Średnia");
        for (std::size_t q = 0; q < t.pytania.size(); ++q) Prawo(h, std::to_string(q + 1), 5);
        line(h);
        const uint32_t max = t.caly.max;
        for (const DzienTestu& d : t.dni) {
            std::string l = "  " + DzienTekst(d.dzien);
            Prawo(l, std::to_string(d.podejscia), 10);
            // A mean of 7.5 with a maximum of 10 gives 75; a zero maximum prints "-" instead of
            // dividing.
            Prawo(l, max ? Dziesietnie(100 * d.srednia / max, 1) + " %" : "-", 9);
            for (double f : d.latwosc) Prawo(l, std::to_string(std::lround(f * 100)) + "%", 5);
            line(l);
        }
        line("");
    }
    if (s.testy.empty()) line(MZ("(brak wpisów)"));
    return out;
}

}  // namespace mtw
