/*
 * Builds two SVG charts as strings of HTML: a scatter of a test's questions and a line of
 * percentages over the days. Both open a figure, draw the grid, put their data over it and close
 * with a caption, through the same small helpers and the same plot size. SVG paints in the order
 * of writing, so the data has to come after the frame. Either chart is an empty string when it
 * would have no point to show.
 */
#include "results/wykresy.h"

#include <algorithm>
#include <cmath>

#include "platform/base/mazovia.h"

#include "results/miary_testu.h"
#include "results/podsumowanie.h"
#include "results/trend.h"

namespace mtw {
namespace {

// Margins and plot size in pixels: the plot is 360 by 220, the whole picture 44 + 360 + 16 = 420
// by 12 + 220 + 36 = 268.
constexpr int kLewy = 44, kGora = 12, kSzer = 360, kWys = 220, kDol = 36, kPrawy = 16;

// Rounding to an integer first keeps a decimal separator out of the coordinates, whatever the
// locale.
std::string Liczba(double v) {
    return std::to_string(std::lround(v));
}

std::string Otworz(const std::string& tytul) {
    const int w = kLewy + kSzer + kPrawy, h = kGora + kWys + kDol;
    return "<figure class=\"wykres\">\n<svg role=\"img\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " +
           std::to_string(h) + "\">\n<title>" + Html(tytul) + "</title>\n";
}

std::string Zamknij(const std::string& podpis) {
    return "</svg>\n<figcaption>" + Html(podpis) + "</figcaption>\n</figure>\n";
}

std::string Linia(double x1, double y1, double x2, double y2, const char* klasa) {
    return "<line class=\"" + std::string(klasa) + "\" x1=\"" + Liczba(x1) + "\" y1=\"" +
           Liczba(y1) + "\" x2=\"" + Liczba(x2) + "\" y2=\"" + Liczba(y2) + "\"/>\n";
}

// `tekst` goes in as it stands, unlike the titles and captions: the caller escapes whatever could
// hold markup.
std::string Napis(double x, double y, const std::string& tekst, const char* klasa = "") {
    return "<text class=\"" + std::string(klasa) + "\" x=\"" + Liczba(x) + "\" y=\"" + Liczba(y) +
           "\">" + tekst + "</text>\n";
}

// The frame with its grid: `poziome` values up (as shares of the height,
// 0 at the foot) with their labels.
std::string Ramka(const std::vector<std::pair<double, std::string>>& poziome,
                  const std::vector<std::pair<double, std::string>>& pionowe) {
    std::string out;
    for (const auto& [v, opis] : poziome) {
        // SVG counts y downwards, hence 1 - v: a share of 0.25 lies at 12 + 220 * 0.75 = 177.
        const double y = kGora + kWys * (1 - v);
        out += Linia(kLewy, y, kLewy + kSzer, y, "siatka");
        out += Napis(kLewy - 4, y + 4, Html(opis), "lewo");
    }
    for (const auto& [v, opis] : pionowe) {
        const double x = kLewy + kSzer * v;
        out += Linia(x, kGora, x, kGora + kWys, "siatka");
        out += Napis(x, kGora + kWys + 16, Html(opis));
    }
    out += "<rect class=\"ramka\" x=\"" + std::to_string(kLewy) + "\" y=\"" +
           std::to_string(kGora) + "\" width=\"" + std::to_string(kSzer) + "\" height=\"" +
           std::to_string(kWys) + "\"/>\n";
    return out;
}

}  // namespace

// The class names are those the functions here write into the shapes, so the two change together.
// Without fill:none the line of the year would be filled as an area.
const char* const kStylWykresow =
    "figure.wykres{display:inline-block;margin:0 1.5em 1.5em 0}"
    "svg .siatka{stroke:#ddd}svg .ramka{fill:none;stroke:#444}"
    "svg .zero{stroke:#888;stroke-dasharray:4 3}"
    "svg text.lewo{text-anchor:end}svg text.nr{font-size:10px;text-anchor:start}"
    "svg .punkt{fill:#3973ac}svg .flaga{fill:#c0392b}"
    "svg .linia{fill:none;stroke:#3973ac;stroke-width:2}";

// The day sits in bits 0-4, the month in bits 5-8 and the years since 1980 above them. The value
// 33 (month 1, day 1) gives era 4, yoe 379, doy 306 and doe 138732, and 4 * 146097 + 138732 -
// 723120 = 0.
int64_t DniOd1980(uint16_t dzien) {
    // Days from the civil date (the proleptic Gregorian calendar), counted
    // from 1 March of year 0 so that the leap day falls at a year's end.
    int64_t y = 1980 + (dzien >> 9);
    const int64_t m = (dzien >> 5) & 15, d = dzien & 31;
    // January and February belong to the year that began the March before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
    // for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 723120;  // 723120: 1 January 1980
}

std::string WykresTrudnosciHtml(const StatTestu& t, const std::vector<bool>& flagi) {
    std::string punkty;
    for (std::size_t q = 0; q < t.pytania.size(); ++q) {
        const StatPytania& p = t.pytania[q];
        // A question without an index or without answers gets no point, but q still counts it, so
        // `flagi` stays in step.
        if (!p.moc || p.odpowiedzi == 0) continue;
        const double x = kLewy + kSzer * std::clamp(p.latwosc, 0.0, 1.0);
        // The index from -1 to 1 becomes a share of the height: 0.4 gives 0.7, so y = 12 + 220 *
        // 0.3 = 78.
        const double y = kGora + kWys * (1 - (std::clamp(*p.moc, -1.0, 1.0) + 1) / 2);
        const bool flaga = q < flagi.size() && flagi[q];
        punkty += "<circle class=\"" + std::string(flaga ? "flaga" : "punkt") + "\" cx=\"" +
                  Liczba(x) + "\" cy=\"" + Liczba(y) + "\" r=\"" + (flaga ? "6" : "5") +
                  "\"><title>" +
                  Html("Pytanie " + std::to_string(p.nr) + ": łatwość " +
                       std::to_string(std::lround(p.latwosc * 100)) + " %, moc " +
                       Dziesietnie(*p.moc, 2) + (flaga ? ", do sprawdzenia" : "")) +
                  "</title></circle>\n";
        punkty += Napis(x + 7, y - 5, std::to_string(p.nr), "nr");
    }
    if (punkty.empty()) return {};
    std::string out = Otworz("Łatwość i moc różnicująca pytań: " + MazoviaToUtf8(t.Tytul()));
    out += Ramka({{0, "-1"}, {0.25, "-0,5"}, {0.5, "0"}, {0.75, "0,5"}, {1, "1"}},
                 {{0, "0%"}, {0.25, "25%"}, {0.5, "50%"}, {0.75, "75%"}, {1, "100%"}});
    // The zero of the index lies at half the height, drawn over the plain grid line there.
    out += Linia(kLewy, kGora + kWys / 2.0, kLewy + kSzer, kGora + kWys / 2.0, "zero");
    out += punkty;
    return out + Zamknij(MazoviaToUtf8(t.Tytul()) +
                         ": łatwość w poziomie, moc 27 % w pionie; czerwone: z uwagami");
}

std::string LiniaRokuHtml(const std::string& tytul, const std::vector<PunktRoku>& punkty) {
    if (punkty.empty()) return {};
    std::vector<PunktRoku> p = punkty;
    // Packed days sort as calendar days; the stable sort keeps runs of one day in the order given.
    std::stable_sort(p.begin(), p.end(),
                     [](const PunktRoku& a, const PunktRoku& b) { return a.dzien < b.dzien; });
    const int64_t od = DniOd1980(p.front().dzien), dni = DniOd1980(p.back().dzien) - od;
    // With days 0, 30 and 120 from the first, the middle one stands at 44 + 360 * 30 / 120 = 134.
    auto x = [&](uint16_t dzien) {
        // A single day stands in the middle.
        return dni == 0 ? kLewy + kSzer / 2.0
                        : kLewy + kSzer * static_cast<double>(DniOd1980(dzien) - od) /
                                      static_cast<double>(dni);
    };
    auto y = [&](double procent) { return kGora + kWys * (1 - std::clamp(procent, 0.0, 100.0) / 100); };
    std::string out = Otworz(tytul);
    out += Ramka({{0, "0%"}, {0.25, "25%"}, {0.5, "50%"}, {0.75, "75%"}, {1, "100%"}}, {});
    out += Napis(kLewy, kGora + kWys + 16, DzienTekst(p.front().dzien), "");
    // On a single day the second label would only repeat the first. The class "lewo" makes this
    // one end at the right edge.
    if (dni > 0) out += Napis(kLewy + kSzer, kGora + kWys + 16, DzienTekst(p.back().dzien), "lewo");
    std::string linia;
    for (const PunktRoku& k : p) linia += Liczba(x(k.dzien)) + "," + Liczba(y(k.procent)) + " ";
    out += "<polyline class=\"linia\" points=\"" + linia + "\"/>\n";
    // The circles follow the line so that they cover it. `opis` is in Mazovia, hence HtmlMz here
    // and Html for the UTF-8 title.
    for (const PunktRoku& k : p)
        out += "<circle class=\"punkt\" cx=\"" + Liczba(x(k.dzien)) + "\" cy=\"" +
               Liczba(y(k.procent)) + "\" r=\"4\"><title>" + HtmlMz(k.opis) + "</title></circle>\n";
    return out + Zamknij(tytul);
}

}  // namespace mtw
