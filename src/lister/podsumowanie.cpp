/*
 * Turns a list of result records into figures per test and per class, then renders those figures
 * as terminal text or as an HTML page. Each record is added to two accumulators, one under its
 * test name and one under its class, and closing an accumulator yields the mean and median. The
 * renderers work only from the closed groups and never see the records. Text stays in Mazovia, one
 * byte per character, while columns are padded, and becomes console or HTML text a line or a cell
 * at a time.
 */
#include "lister/podsumowanie.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "lister/linia.h"
#include "platform/base/mazovia.h"

namespace mtw {
namespace {

// A group while records are still being added. The percentages are kept one by one because the
// median needs them all, not just a running sum.
struct Zbior {
    GrupaWynikow g;
    std::vector<double> procenty;
};

// Counts one run in a group. A run with a maximum of 0 stops early, which also avoids dividing by
// zero; otherwise 7 points of 20 add 35.0 to the percentages.
void Dodaj(Zbior& z, const RUczen& r, const SkalaTestu& skala) {
    ++z.g.podejscia;
    if (r.AllPkt == 0) {
        ++z.g.bez_odpowiedzi;
        return;
    }
    z.procenty.push_back(100.0 * r.Pkt / r.AllPkt);
    const char ocena = skala.Ocena(r.Pkt, r.AllPkt);
    // The grade is a character, so '4' becomes index 3. The array has six places, so the scale
    // must return '1' to '6'.
    ++z.g.oceny[static_cast<std::size_t>(ocena - '1')];
}

// Closes the groups in the map's order, which is by bytes: class "10B" comes before "2A". The
// figures are moved out and the percentages reordered, so the map is spent afterwards.
std::vector<GrupaWynikow> Zamknij(std::map<std::string, Zbior>& zbiory) {
    std::vector<GrupaWynikow> out;
    out.reserve(zbiory.size());
    for (auto& [nazwa, z] : zbiory) {
        GrupaWynikow g = std::move(z.g);
        g.nazwa = nazwa;
        std::vector<double>& p = z.procenty;
        g.ocenione = static_cast<int>(p.size());
        if (!p.empty()) {
            double suma = 0;
            for (double v : p) suma += v;
            // This is the mean of the percentages, not the percentage of the summed points: 5 of
            // 10 and 100 of 100 give 75, however different the two tests are in size.
            g.srednia = suma / static_cast<double>(p.size());
            const std::size_t mid = p.size() / 2;
            // Only the middle element has to be in its sorted place, with nothing larger before
            // it, so a full sort is not needed. For 40, 90, 60, 70 the middle index is 2 and holds
            // 70; the largest value before it is 60, and the median is 65.
            std::nth_element(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(mid), p.end());
            g.mediana = p[mid];
            if (p.size() % 2 == 0) {
                const double below =
                    *std::max_element(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(mid));
                g.mediana = (g.mediana + below) / 2;
            }
        }
        out.push_back(std::move(g));
    }
    return out;
}

// ---- text -----------------------------------------------------------------

// A percentage with one decimal and a decimal comma, "-" when nothing was
// graded.
std::string Procent(const GrupaWynikow& g, double v) {
    if (g.ocenione == 0) return "-";
    // Rounding to whole tenths first lets a carry reach the integer part: 66.67 gives 667 and
    // "66,7 %", and 99.96 gives 1000 and "100,0 %".
    const long tenths = std::lround(v * 10);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " %";
}

// Text longer than the column is kept whole, so callers must work out a wide enough column
// beforehand. The same holds for Prawo.
void Lewo(std::string& out, const std::string& s, std::size_t w) {
    out += s;
    if (s.size() < w) out.append(w - s.size(), ' ');
}

void Prawo(std::string& out, const std::string& s, std::size_t w) {
    if (s.size() < w) out.append(w - s.size(), ' ');
    out += s;
}

// One line of Mazovia text for the console.
std::string Konsola(const std::string& mz, bool ascii) {
    return DoKonsoli(mz, ascii);
}

constexpr char kPelny = '\xDB';  // the full block of the video code page
constexpr std::size_t kSzerokoscSlupka = 40;

void Tabela(std::string& out, const std::vector<GrupaWynikow>& grupy, const std::string& tytul,
            const std::string& kolumna, bool testy, bool ascii) {
    std::size_t w = kolumna.size();
    // Counts widen their columns when they need to, so that they never run
    // into each other.
    std::size_t wl = 9, wo = 5;
    // Widths are settled over all groups before anything is printed, so the header and every row
    // line up. The extra 1 keeps a space before the number: a grade count of 12345 widens its
    // columns from 5 to 6.
    for (const auto& g : grupy) {
        w = std::max(w, g.nazwa.size());
        wl = std::max(wl, std::to_string(g.podejscia).size() + 1);
        for (int n : g.oceny) wo = std::max(wo, std::to_string(n).size() + 1);
    }
    // Conversion waits until the line is complete, since a Polish letter takes two bytes in UTF-8
    // and padding by size would then come out short.
    auto line = [&](const std::string& mz) { out += Konsola(mz, ascii) + "\n"; };
    line(tytul);
    std::string h;
    Lewo(h, kolumna, w);
    Prawo(h, " " + MZ("Podejść"), wl);
    Prawo(h, " " + MZ("Bez odp."), wl);
    Prawo(h, " " + MZ("Średnia"), 9);
    Prawo(h, " " + MZ("Mediana"), 9);
    for (int o = 1; o <= 6; ++o) Prawo(h, std::to_string(o), wo);
    if (testy) h += MZ("  Skala ocen");
    line(h);
    for (const auto& g : grupy) {
        std::string l;
        Lewo(l, g.nazwa, w);
        Prawo(l, std::to_string(g.podejscia), wl);
        Prawo(l, std::to_string(g.bez_odpowiedzi), wl);
        Prawo(l, Procent(g, g.srednia), 9);
        Prawo(l, Procent(g, g.mediana), 9);
        for (int n : g.oceny) Prawo(l, std::to_string(n), wo);
        if (testy) l += "  " + g.opis_skali;
        line(l);
    }
    if (grupy.empty()) line(MZ("(brak wpisów)"));
}

void Histogramy(std::string& out, const std::vector<GrupaWynikow>& grupy, const std::string& tytul,
                bool ascii) {
    auto line = [&](const std::string& mz) { out += Konsola(mz, ascii) + "\n"; };
    line(tytul);
    for (const auto& g : grupy) {
        line(g.nazwa);
        const int najwiecej = *std::max_element(g.oceny.begin(), g.oceny.end());
        for (int o = 6; o >= 1; --o) {
            const int n = g.oceny[static_cast<std::size_t>(o - 1)];
            // Every grade that someone got shows at least one block.
            std::size_t dl = najwiecej == 0 ? 0
                                            : (static_cast<std::size_t>(n) * kSzerokoscSlupka +
                                               static_cast<std::size_t>(najwiecej) - 1) /
                                                  static_cast<std::size_t>(najwiecej);
            std::string l = "  " + std::to_string(o) + " |";
            l.append(dl, kPelny);
            l += ' ';
            l += std::to_string(n);
            line(l);
        }
    }
}

// ---- HTML -----------------------------------------------------------------

}  // namespace

// Works in one pass over the input, so the "&" of an entity just written is not escaped again.
// Bytes of multibyte UTF-8 characters never equal these ASCII characters and pass through
// unchanged.
std::string Html(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string HtmlMz(const std::string& mz) {
    // Escaping comes last, on the converted text; control bytes have by then become "?".
    return Html(DoKonsoli(mz));
}

namespace {

void HtmlTabela(std::string& out, const std::vector<GrupaWynikow>& grupy, const char* tytul,
                const char* kolumna, bool testy) {
    out += "<h2>" + Html(tytul) + "</h2>\n";
    if (grupy.empty()) {
        out += "<p>Brak wpisów.</p>\n";
        return;
    }
    out += "<table>\n<thead><tr><th scope=\"col\">" + Html(kolumna) +
           "</th><th scope=\"col\">Podejść</th><th scope=\"col\">Bez odpowiedzi</th>"
           "<th scope=\"col\">Średnia</th><th scope=\"col\">Mediana</th>";
    for (int o = 1; o <= 6; ++o) out += "<th scope=\"col\">" + std::to_string(o) + "</th>";
    if (testy) out += "<th scope=\"col\">Skala ocen</th>";
    out += "</tr></thead>\n<tbody>\n";
    for (const auto& g : grupy) {
        out += "<tr><th scope=\"row\">" + HtmlMz(g.nazwa) + "</th><td>" +
               std::to_string(g.podejscia) + "</td><td>" + std::to_string(g.bez_odpowiedzi) +
               "</td><td>" + Html(MazoviaToUtf8(Procent(g, g.srednia))) + "</td><td>" +
               Html(MazoviaToUtf8(Procent(g, g.mediana))) + "</td>";
        for (int n : g.oceny) out += "<td>" + std::to_string(n) + "</td>";
        if (testy) out += "<td>" + HtmlMz(g.opis_skali) + "</td>";
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
}

// Draws the six grades as columns in a fixed frame of 324 by 164 units. SVG's y grows downwards,
// so a column starts at the axis less its height: a count of 3 where the highest is 4 gives height
// 90 and y = 50.
void Wykres(std::string& out, const GrupaWynikow& g) {
    constexpr int kSlupek = 40, kOdstep = 12, kWysokosc = 120, kGora = 20, kDol = 24;
    constexpr int kSzer = 6 * (kSlupek + kOdstep) + kOdstep;
    // At least 1, so that a group without grades divides safely and shows six columns of height 0.
    const int najwiecej = std::max(1, *std::max_element(g.oceny.begin(), g.oceny.end()));
    const std::string nazwa = HtmlMz(g.nazwa);
    out += "<figure>\n<figcaption>" + nazwa + "</figcaption>\n";
    out += "<svg role=\"img\" width=\"" + std::to_string(kSzer) + "\" height=\"" +
           std::to_string(kGora + kWysokosc + kDol) + "\" viewBox=\"0 0 " + std::to_string(kSzer) +
           " " + std::to_string(kGora + kWysokosc + kDol) + "\">\n";
    out += "<title>Oceny: " + nazwa + "</title>\n";
    out += "<line x1=\"0\" y1=\"" + std::to_string(kGora + kWysokosc) + "\" x2=\"" +
           std::to_string(kSzer) + "\" y2=\"" + std::to_string(kGora + kWysokosc) +
           "\" class=\"os\"/>\n";
    for (int o = 1; o <= 6; ++o) {
        const int n = g.oceny[static_cast<std::size_t>(o - 1)];
        // This division rounds down, so a very small share can have height 0; the count written
        // above the column still shows it.
        const int h = n * kWysokosc / najwiecej;
        const int x = kOdstep + (o - 1) * (kSlupek + kOdstep);
        const int srodek = x + kSlupek / 2;
        out += "<rect class=\"o" + std::to_string(o) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(kGora + kWysokosc - h) + "\" width=\"" + std::to_string(kSlupek) +
               "\" height=\"" + std::to_string(h) + "\"><title>ocena " + std::to_string(o) + ": " +
               std::to_string(n) + "</title></rect>\n";
        // The count sits 4 units above its column. The tallest column reaches y = 20, and the top
        // margin leaves room for its number at y = 16.
        out += "<text x=\"" + std::to_string(srodek) + "\" y=\"" +
               std::to_string(kGora + kWysokosc - h - 4) + "\">" + std::to_string(n) + "</text>\n";
        out += "<text x=\"" + std::to_string(srodek) + "\" y=\"" +
               std::to_string(kGora + kWysokosc + 17) + "\">" + std::to_string(o) + "</text>\n";
    }
    out += "</svg>\n</figure>\n";
}

// Embedded in the page so that it needs no other file. The classes o1 to o6 and "os" are the ones
// Wykres writes, so they have to be renamed in both places together.
constexpr const char* kStyl =
    "body{font-family:sans-serif;margin:1.5em;color:#222}"
    "table{border-collapse:collapse;margin-bottom:1.5em}"
    "th,td{border:1px solid #999;padding:.25em .6em}"
    "td{text-align:right}tbody th{text-align:left;font-weight:normal}"
    "thead th{background:#eee}"
    "figure{display:inline-block;margin:0 1.5em 1.5em 0}"
    "figcaption{font-weight:bold}"
    "svg text{font-size:12px;text-anchor:middle}"
    "svg .os{stroke:#444}"
    ".o1{fill:#c0392b}.o2{fill:#e67e22}.o3{fill:#f1c40f}"
    ".o4{fill:#7dbb42}.o5{fill:#27ae60}.o6{fill:#1e8449}"
    // The question table and the answer sheets.
    "svg .pasek{fill:#3973ac}svg .tlo{fill:#e4e4e4}.uwaga{color:#b03a2e;font-weight:bold}"
    "td.tekst,th.tekst{text-align:left}td.slupki{white-space:nowrap;text-align:left}"
    "@media print{.arkusz{break-before:page}body{margin:0}}";

}  // namespace

// Each run is graded by the scale of its own test in both groupings, so one class may mix runs
// graded by different scales. An empty list gives two empty group lists.
Podsumowanie Podsumuj(const std::vector<RUczen>& rekordy, const SzukajTestu& szukaj) {
    std::map<std::string, Zbior> testy, klasy;
    // Runs of one test follow each other in the file, so the last lookup
    // is usually the one needed again.
    const std::string* ostatnia = nullptr;
    // Points at what the lookup returned, without a copy, so that object must stay valid while
    // records of the same test follow.
    const SkalaTestu* skala = nullptr;
    Zbior* test = nullptr;
    for (const RUczen& r : rekordy) {
        if (!ostatnia || *ostatnia != r.NazwaPliku) {
            skala = &szukaj(r.NazwaPliku);
            // A test that comes back after others finds its existing group, and the scale's
            // description is set just once, when the group is new.
            auto [it, nowy] = testy.try_emplace(r.NazwaPliku);
            test = &it->second;
            if (nowy) {
                test->g.skala = skala->zrodlo;
                test->g.opis_skali = OpisSkali(*skala);
            }
            // Pointers to the key and the group survive later insertions, because std::map does
            // not move its elements.
            ostatnia = &it->first;
        }
        Dodaj(*test, r, *skala);
        Dodaj(klasy[r.Klasa], r, *skala);
    }
    Podsumowanie p;
    p.rekordy = static_cast<int>(rekordy.size());
    p.testy = Zamknij(testy);
    p.klasy = Zamknij(klasy);
    return p;
}

std::string PodsumowanieTekst(const Podsumowanie& p, bool ascii) {
    std::string out;
    out += Konsola(MZ("Wpisów w pliku wyników: ") + std::to_string(p.rekordy), ascii) + "\n\n";
    Tabela(out, p.testy, MZ("Według testów"), MZ("Test"), true, ascii);
    out += '\n';
    Tabela(out, p.klasy, MZ("Według klas"), MZ("Klasa"), false, ascii);
    out += '\n';
    Histogramy(out, p.testy, MZ("Oceny w testach"), ascii);
    out += '\n';
    Histogramy(out, p.klasy, MZ("Oceny w klasach"), ascii);
    return out;
}

// The source name is escaped here, but the extra sections are inserted as they are, so their
// caller must pass finished HTML with its texts already escaped.
std::string PodsumowanieHtml(const Podsumowanie& p, const std::string& zrodlo,
                             const std::string& sekcje) {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Wyniki: " +
        Html(zrodlo) + "</title>\n<style>" + kStyl + "</style>\n</head>\n<body>\n";
    out += "<h1>Wyniki: " + Html(zrodlo) + "</h1>\n";
    out += "<p>Wpisów w pliku wyników: " + std::to_string(p.rekordy) + ".</p>\n";
    HtmlTabela(out, p.testy, "Według testów", "Test", true);
    HtmlTabela(out, p.klasy, "Według klas", "Klasa", false);
    // An empty list already has its notice from the table, so the chart heading is left out too.
    if (!p.testy.empty()) {
        out += "<h2>Oceny w testach</h2>\n";
        for (const auto& g : p.testy) Wykres(out, g);
    }
    out += sekcje;
    out += "</body>\n</html>\n";
    return out;
}

}  // namespace mtw
