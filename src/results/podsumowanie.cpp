#include "results/podsumowanie.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>
#include <unordered_map>

#include "platform/base/mazovia.h"
#include "results/klucz_nazwy.h"
#include "results/linia.h"
#include "results/trend.h"
#include "results/wyniki_eksport.h"
#include "results/wykresy.h"

namespace mtw {
namespace {

// The percentages of a group kept as counts of each score, so that the
// median needs memory for the distinct scores only.
struct Zbior {
    GrupaWynikow g;
    double suma = 0;
    std::unordered_map<uint32_t, int64_t> wyniki;  // Pkt << 16 | AllPkt -> runs
    // A class gathers the spellings of its folded name, each with its runs.
    std::map<std::string, int64_t> pisownie;
};

// The spelling most runs wrote (of equal counts, the first in order).
std::string Najczestsza(const std::map<std::string, int64_t>& pisownie) {
    auto best = pisownie.begin();
    for (auto it = pisownie.begin(); it != pisownie.end(); ++it)
        if (it->second > best->second) best = it;
    return best->first;
}

// A finished run of a test of no points reached 0 % of nothing: 0 %, as
// the grade the student saw.
double Procent(uint32_t wynik) {
    const uint32_t max = wynik & 0xFFFF;
    return max == 0 ? 0.0 : 100.0 * static_cast<double>(wynik >> 16) / static_cast<double>(max);
}

void DodajDo(Zbior& z, const RUczen& r, const SkalaTestu& skala, const Osad& o) {
    ++z.g.podejscia;
    if (o.stan == Ukonczenie::kNie) {
        ++z.g.nieukonczone;
        return;
    }
    if (o.stan == Ukonczenie::kNieWiadomo && skala.Wersje() > 0) {
        // Its version is not to be found: its maximum may be that of a
        // part of it.
        ++z.g.inna_wersja;
        return;
    }
    // Without any test file the default scale grades by the maximum the
    // run reached, and the summary says so.
    ++z.g.ocenione;
    if (o.stan == Ukonczenie::kNieWiadomo) ++z.g.niepewne;
    const uint32_t wynik = static_cast<uint32_t>(r.Pkt) << 16 | r.AllPkt;
    z.suma += Procent(wynik);
    ++z.wyniki[wynik];
    const char ocena = (o.wersja ? *o.wersja : skala).Ocena(r.Pkt, r.AllPkt);
    ++z.g.oceny[static_cast<std::size_t>(ocena - '1')];
}

// The value at 0-based position `at` of the sorted percentages.
double Pozycja(const std::vector<std::pair<double, int64_t>>& sorted, int64_t at) {
    // Skips whole blocks of equal scores: with 50 % twice and 80 % three times, position 3 passes
    // the first block, becomes 1 and falls in the second, giving 80.
    for (const auto& [v, n] : sorted) {
        if (at < n) return v;
        at -= n;
    }
    return sorted.empty() ? 0 : sorted.back().first;
}

std::vector<GrupaWynikow> Zamknij(std::map<std::string, Zbior>& zbiory) {
    std::vector<GrupaWynikow> out;
    out.reserve(zbiory.size());
    for (auto& [nazwa, z] : zbiory) {
        GrupaWynikow g = std::move(z.g);
        g.nazwa = z.pisownie.empty() ? nazwa : Najczestsza(z.pisownie);
        if (g.ocenione > 0) {
            g.srednia = z.suma / g.ocenione;
            std::vector<std::pair<double, int64_t>> sorted;
            sorted.reserve(z.wyniki.size());
            for (const auto& [w, n] : z.wyniki) sorted.emplace_back(Procent(w), n);
            std::sort(sorted.begin(), sorted.end());
            const int64_t n = g.ocenione;
            g.mediana = Pozycja(sorted, n / 2);
            if (n % 2 == 0) g.mediana = (g.mediana + Pozycja(sorted, n / 2 - 1)) / 2;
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
    // Rounding happens once, on whole tenths, so that a carry reaches the integer part: 66.67
    // gives 667 and "66,7 %", 99.96 gives 1000 and "100,0 %".
    const long tenths = std::lround(v * 10);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " %";
}

// Pads on the right up to `w`. A longer text is kept whole and pushes the rest of its line, so
// callers either measure first or add a separator of their own.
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

// Mazovia: the notes under a test whose runs were graded without knowing
// whether they had ended (no test file), and under one some of whose runs
// answered a version of it that is not found (not graded).
std::string UwagaNiepewne(const GrupaWynikow& g) {
    const std::string powod = g.skala == ZrodloSkali::kNieczytelny ? MZ("plik testu nieczytelny")
                                                                   : MZ("brak pliku testu");
    return MZ("Uwaga: ") + g.nazwa + " (" + powod +
           MZ("): nie wiadomo, czy podejścia są ukończone; ocenione według osiągniętego "
              "maksimum: ") +
           std::to_string(g.niepewne);
}

std::string UwagaInnaWersja(const GrupaWynikow& g) {
    return MZ("Uwaga: ") + g.nazwa +
           MZ(" (podejścia innej wersji testu, której nie ma ani w kopii .BAK, ani w archiwum): "
              "nie wiadomo, czy są ukończone; bez oceny: ") +
           std::to_string(g.inna_wersja);
}

constexpr char kPelny = '\xDB';  // the full block of the video code page
constexpr std::size_t kSzerokoscSlupka = 40;

void Tabela(std::string& out, const std::vector<GrupaWynikow>& grupy, const std::string& tytul,
            const std::string& kolumna, bool testy, bool ascii) {
    std::size_t w = kolumna.size();
    // Counts widen their columns when they need to, so that they never run
    // into each other.
    std::size_t wl = 9, wn = 13, wo = 5;
    for (const auto& g : grupy) {
        w = std::max(w, g.nazwa.size());
        wl = std::max(wl, std::to_string(g.podejscia).size() + 1);
        wn = std::max(wn, std::to_string(g.nieukonczone).size() + 1);
        for (int n : g.oceny) wo = std::max(wo, std::to_string(n).size() + 1);
    }
    auto line = [&](const std::string& mz) { out += Konsola(mz, ascii) + "\n"; };
    line(tytul);
    std::string h;
    Lewo(h, kolumna, w);
    Prawo(h, " " + MZ("Podejść"), wl);
    Prawo(h, " " + MZ("Nieukończone"), wn);
    Prawo(h, " " + MZ("Średnia"), 9);
    Prawo(h, " " + MZ("Mediana"), 9);
    for (int o = 1; o <= 6; ++o) Prawo(h, std::to_string(o), wo);
    if (testy) h += MZ("  Skala ocen");
    line(h);
    for (const auto& g : grupy) {
        std::string l;
        Lewo(l, g.nazwa, w);
        Prawo(l, std::to_string(g.podejscia), wl);
        Prawo(l, std::to_string(g.nieukonczone), wn);
        Prawo(l, Procent(g, g.srednia), 9);
        Prawo(l, Procent(g, g.mediana), 9);
        for (int n : g.oceny) Prawo(l, std::to_string(n), wo);
        if (testy) l += "  " + g.opis_skali;
        line(l);
    }
    if (grupy.empty()) line(MZ("(brak wpisów)"));
    if (testy) {
        for (const auto& g : grupy) {
            if (g.niepewne > 0) line(UwagaNiepewne(g));
            if (g.inna_wersja > 0) line(UwagaInnaWersja(g));
        }
    }
}

// "3 z 10 pkt": how far a run got, "brak odpowiedzi" when nowhere.
std::string JakDaleko(const NieukonczonePodejscie& n) {
    if (n.r.AllPkt == 0 && n.odpowiedzi == 0) return MZ("brak odpowiedzi");
    std::string out = std::to_string(n.r.Pkt) + " pkt z " + std::to_string(n.r.AllPkt);
    if (n.wersja && n.max_testu == 0)
        out += MZ(" (odpowiedzi: ") + std::to_string(n.odpowiedzi) + " z " +
               std::to_string(n.pytania) + MZ(", test bez punktów)");
    else if (n.max_testu > 0)
        out += MZ(" (doszedł do ") + std::to_string(n.r.AllPkt * 100 / n.max_testu) +
               MZ(" % testu za ") + std::to_string(n.max_testu) + " pkt)";
    return out;
}

void ListaNieukonczonych(std::string& out, const Podsumowanie& p, bool ascii) {
    auto line = [&](const std::string& mz) { out += Konsola(mz, ascii) + "\n"; };
    line(MZ("Nieukończone podejścia (bez oceny): ") + std::to_string(p.nieukonczonych));
    for (const NieukonczonePodejscie& n : p.nieukonczone) {
        std::string l = "  ";
        Lewo(l, ImieNazwisko(n.r), 32);
        // Lewo adds nothing after a name of 32 characters or more, so this blank is what still
        // separates it from the class.
        l += ' ';
        Lewo(l, n.r.Klasa, 10);
        l += ' ';
        Lewo(l, n.r.NazwaPliku, 12);
        l += "  " + JakDaleko(n);
        line(l);
    }
    // The counter covers all unfinished runs while the list stops at kPokazNieukonczone: 53 runs
    // leave 50 lines and "... i jeszcze 3".
    if (static_cast<std::size_t>(p.nieukonczonych) > p.nieukonczone.size())
        line(MZ("  ... i jeszcze ") +
             std::to_string(p.nieukonczonych - static_cast<int>(p.nieukonczone.size())));
}

void Histogramy(std::string& out, const std::vector<GrupaWynikow>& grupy, const std::string& tytul,
                bool ascii) {
    auto line = [&](const std::string& mz) { out += Konsola(mz, ascii) + "\n"; };
    line(tytul);
    for (const auto& g : grupy) {
        line(g.nazwa);
        // The array has six elements in every group, so there is always one to dereference, even
        // if all are 0.
        const int najwiecej = *std::max_element(g.oceny.begin(), g.oceny.end());
        for (int o = 6; o >= 1; --o) {
            // The bar is rounded up: with 100 as the largest count, 1 run gives (40 + 99) / 100 =
            // 1 block and 100 runs give 4099 / 100 = 40. A group without grades takes length 0
            // before the division.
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

namespace {

void DopiszZnakHtml(std::string& out, char c) {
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

}  // namespace

void DopiszHtml(std::string& out, std::string_view utf8) {
    for (char c : utf8) DopiszZnakHtml(out, c);
}

void DopiszHtmlMz(std::string& out, std::string_view mz) {
    // DoKonsoli's characters, escaped: no UTF-8 form of a letter beyond
    // ASCII holds a byte that HTML gives a meaning.
    for (char c : mz) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80)
            AppendUtf8(out, MazoviaToUnicode(b));
        else
            DopiszZnakHtml(out, b < 0x20 || b == 0x7F ? '?' : c);
    }
}

std::string Html(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    DopiszHtml(out, utf8);
    return out;
}

std::string HtmlMz(const std::string& mz) {
    std::string out;
    out.reserve(mz.size());
    DopiszHtmlMz(out, mz);
    return out;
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
           "</th><th scope=\"col\">Podejść</th><th scope=\"col\">Nieukończone</th>"
           "<th scope=\"col\">Średnia</th><th scope=\"col\">Mediana</th>";
    for (int o = 1; o <= 6; ++o) out += "<th scope=\"col\">" + std::to_string(o) + "</th>";
    if (testy) out += "<th scope=\"col\">Skala ocen</th>";
    out += "</tr></thead>\n<tbody>\n";
    for (const auto& g : grupy) {
        out += "<tr><th scope=\"row\">" + HtmlMz(g.nazwa) + "</th><td>" +
               std::to_string(g.podejscia) + "</td><td>" + std::to_string(g.nieukonczone) +
               "</td><td>" + Html(MazoviaToUtf8(Procent(g, g.srednia))) + "</td><td>" +
               Html(MazoviaToUtf8(Procent(g, g.mediana))) + "</td>";
        for (int n : g.oceny) out += "<td>" + std::to_string(n) + "</td>";
        if (testy) out += "<td class=\"skala\">" + HtmlMz(g.opis_skali) + "</td>";
        out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
    if (testy) {
        for (const auto& g : grupy) {
            if (g.niepewne > 0) out += "<p class=\"uwaga\">" + HtmlMz(UwagaNiepewne(g)) + "</p>\n";
            if (g.inna_wersja > 0)
                out += "<p class=\"uwaga\">" + HtmlMz(UwagaInnaWersja(g)) + "</p>\n";
        }
    }
}

// Writes its heading and table even for an empty list, so the caller checks nieukonczonych first.
void HtmlNieukonczone(std::string& out, const Podsumowanie& p) {
    out += "<h2>" +
           Html(MazoviaToUtf8(MZ("Nieukończone podejścia (bez oceny): ") +
                              std::to_string(p.nieukonczonych))) +
           "</h2>\n";
    out +=
        "<table>\n<thead><tr><th scope=\"col\">Imię i nazwisko</th><th scope=\"col\">Klasa"
        "</th><th scope=\"col\">Test</th><th scope=\"col\">Jak daleko</th></tr></thead>\n"
        "<tbody>\n";
    for (const NieukonczonePodejscie& n : p.nieukonczone)
        out += "<tr><th scope=\"row\">" + HtmlMz(ImieNazwisko(n.r)) + "</th><td>" +
               HtmlMz(n.r.Klasa) + "</td><td>" + HtmlMz(n.r.NazwaPliku) + "</td><td>" +
               HtmlMz(JakDaleko(n)) + "</td></tr>\n";
    out += "</tbody>\n</table>\n";
    if (static_cast<std::size_t>(p.nieukonczonych) > p.nieukonczone.size())
        out += "<p>... i jeszcze " +
               std::to_string(p.nieukonczonych - static_cast<int>(p.nieukonczone.size())) +
               ".</p>\n";
}

void Wykres(std::string& out, const GrupaWynikow& g) {
    constexpr int kSlupek = 40, kOdstep = 12, kWysokosc = 120, kGora = 20, kDol = 24;
    // Six bars with a gap before each and one after the last: 6 * 52 + 12 = 324.
    constexpr int kSzer = 6 * (kSlupek + kOdstep) + kOdstep;
    // At least 1, so that a group without grades draws six bars of height 0 instead of dividing by
    // zero.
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
        // Rounded down, unlike the text bars: 1 run against 200 has height 0, and only the number
        // above it shows that it exists.
        const int h = n * kWysokosc / najwiecej;
        // Grade 3 starts at 12 + 2 * 52 = 116 and has its centre at 136, where both of its labels
        // are anchored.
        const int x = kOdstep + (o - 1) * (kSlupek + kOdstep);
        const int srodek = x + kSlupek / 2;
        // SVG's y grows downwards, so a bar's top is the base line at 140 less its height. The
        // tallest bar starts at 20 and its number at 16, inside the top margin kGora. The class o1
        // to o6 picks the colour in kStyl.
        out += "<rect class=\"o" + std::to_string(o) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(kGora + kWysokosc - h) + "\" width=\"" + std::to_string(kSlupek) +
               "\" height=\"" + std::to_string(h) + "\"><title>ocena " + std::to_string(o) + ": " +
               std::to_string(n) + "</title></rect>\n";
        out += "<text x=\"" + std::to_string(srodek) + "\" y=\"" +
               std::to_string(kGora + kWysokosc - h - 4) + "\">" + std::to_string(n) + "</text>\n";
        out += "<text x=\"" + std::to_string(srodek) + "\" y=\"" +
               std::to_string(kGora + kWysokosc + 17) + "\">" + std::to_string(o) + "</text>\n";
    }
    out += "</svg>\n</figure>\n";
}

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
    "td.skala{white-space:nowrap}"
    // Printed: a heading stays with what follows it, a small block is kept
    // whole, a long table breaks between rows and repeats its head, and each
    // answer sheet starts a page, the first one with the heading above it.
    ".stan{font-weight:bold}"
    "@media print{body{margin:0;font-size:10pt}table{font-size:8.5pt}"
    "h1,h2,h3,figcaption,caption{break-after:avoid;page-break-after:avoid}"
    "figure,p,tr{break-inside:avoid;page-break-inside:avoid}"
    "thead{display:table-header-group}"
    "h2.arkusze{break-before:page;page-break-before:always}"
    ".arkusz{break-before:page;page-break-before:always}"
    "h2.arkusze+.arkusz{break-before:auto;page-break-before:auto}}";

// A version of a test by its header: the date of its last change, then its
// checksum; 0 for a test none of whose versions is found.
uint64_t KluczWersji(const WersjaTestu& w) {
    return static_cast<uint64_t>(w.zmieniony) << 16 | w.suma;
}

// Each version of a test whose runs were met, by KluczWersji.
using WersjeTestu = std::map<uint64_t, Zbior>;

// The tests' groups: a test with runs of one version (or of none found)
// under its name, one with runs of several a group for each, named with its
// version's date of the last change ("T.MTW (wersja zmieniona
// 2024-03-01)"), so that the figures of one version pool and other versions
// stay apart.
std::map<std::string, Zbior> GrupyTestow(std::map<std::string, WersjeTestu>& testy) {
    std::map<std::string, Zbior> out;
    for (auto& [nazwa, wersje] : testy) {
        if (wersje.size() == 1) {
            out.emplace(nazwa, std::move(wersje.begin()->second));
            continue;
        }
        for (auto& [klucz, z] : wersje) {
            const uint32_t zmieniony = static_cast<uint32_t>(klucz >> 16);
            std::string opis = klucz == 0 ? MZ(" (wersja nieznana)")
                                          : MZ(" (wersja zmieniona ") +
                                                DataTekst(zmieniony).substr(0, 10);
            // Two versions changed on one day are told by their checksums.
            const auto ten = klucz;
            const bool ten_dzien = std::any_of(wersje.begin(), wersje.end(), [&](const auto& w) {
                return w.first != ten && w.first >> 32 == ten >> 32;
            });
            if (klucz != 0 && ten_dzien) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(klucz & 0xFFFF));
                opis += MZ(", suma ") + hex;
            }
            if (klucz != 0) opis += ")";
            out.emplace(nazwa + opis, std::move(z));
        }
    }
    return out;
}

}  // namespace

struct Sumator::Stan {
    Sedzia sedzia;
    std::size_t nr = 0;  // the next record's place in the file
    Podsumowanie p;
    std::map<std::string, WersjeTestu> testy;
    std::map<std::string, Zbior> klasy;
    // Runs of one test follow each other in the file, so the last lookup
    // is usually the one needed again, and so is its version.
    const std::string* ostatnia = nullptr;
    const SkalaTestu* skala = nullptr;
    WersjeTestu* wersje = nullptr;
    uint64_t klucz = 0;
    Zbior* test = nullptr;
    // Each spelling of a class met, with its class and its count there: the
    // name is folded once per spelling, not once per run.
    struct Pisownia {
        Zbior* klasa;
        int64_t* runy;
    };
    std::unordered_map<std::string, Pisownia> pisownie;
};

Sumator::Sumator(Sedzia sedzia) : s_(std::make_unique<Stan>(Stan{std::move(sedzia)})) {}

// Defined here because unique_ptr needs the complete Stan to delete it, and the header only
// declares that type.
Sumator::~Sumator() = default;

void Sumator::Dodaj(const RUczen& r) {
    Stan& s = *s_;
    if (!s.ostatnia || *s.ostatnia != r.NazwaPliku) {
        s.skala = &s.sedzia.Test(r.NazwaPliku);
        auto it = s.testy.try_emplace(r.NazwaPliku).first;
        s.wersje = &it->second;
        s.test = nullptr;
        s.ostatnia = &it->first;
    }
    const PodejscieWDzienniku* d = s.sedzia.Dziennik(r, s.nr++);
    const Osad o = OsadzPodejscie(r, *s.skala, d);
    // A run whose version is not found stays with the test file's version.
    const WersjaTestu* w = o.wersja ? o.wersja : s.skala->ZPliku() ? s.skala : nullptr;
    const uint64_t klucz = w ? KluczWersji(*w) : 0;
    if (!s.test || s.klucz != klucz) {
        auto [it, nowy] = s.wersje->try_emplace(klucz);
        s.test = &it->second;
        s.klucz = klucz;
        if (nowy) {
            // Described by its own scale.
            SkalaTestu skala = *s.skala;
            if (w) {
                static_cast<WersjaTestu&>(skala) = *w;
                skala.zrodlo = ZrodloSkali::kPlikTestu;
            }
            s.test->g.skala = skala.zrodlo;
            s.test->g.opis_skali = OpisSkali(skala);
        }
    }
    ++s.p.rekordy;
    const uint16_t dzien = static_cast<uint16_t>(r.DataSystemowa >> 16);
    if (s.p.pierwszy_dzien == 0 || dzien < s.p.pierwszy_dzien) s.p.pierwszy_dzien = dzien;
    s.p.ostatni_dzien = std::max(s.p.ostatni_dzien, dzien);
    DodajDo(*s.test, r, *s.skala, o);
    auto pisownia = s.pisownie.find(r.Klasa);
    if (pisownia == s.pisownie.end()) {
        Zbior& klasa = s.klasy[KluczNazwy(r.Klasa)];
        pisownia = s.pisownie.emplace(r.Klasa, Stan::Pisownia{&klasa, &klasa.pisownie[r.Klasa]}).first;
    }
    ++*pisownia->second.runy;
    DodajDo(*pisownia->second.klasa, r, *s.skala, o);
    if (o.stan == Ukonczenie::kNie) {
        ++s.p.nieukonczonych;
        if (s.p.nieukonczone.size() < kPokazNieukonczone) {
            NieukonczonePodejscie n{r};
            if (o.wersja) {
                n.wersja = true;
                n.max_testu = o.wersja->max_pkt;
                n.pytania = o.wersja->pytania;
            }
            if (d) n.odpowiedzi = d->odpowiedzi;
            s.p.nieukonczone.push_back(n);
        }
    }
}

void Sumator::NowyPlik(Sedzia sedzia) {
    Stan& s = *s_;
    s.sedzia = std::move(sedzia);
    s.nr = 0;
    // The scale looked up last belongs to the judge before.
    s.ostatnia = nullptr;
}

void Sumator::Uszkodzony() {
    ++s_->nr;
    ++s_->p.uszkodzone;
}

Podsumowanie Sumator::Zamknij() {
    Podsumowanie p = std::move(s_->p);
    for (const auto& t : s_->testy) p.nazwy_testow.push_back(t.first);
    std::map<std::string, Zbior> testy = GrupyTestow(s_->testy);
    p.testy = mtw::Zamknij(testy);
    p.klasy = mtw::Zamknij(s_->klasy);
    return p;
}

std::string PodsumowanieTekst(const Podsumowanie& p, bool ascii) {
    std::string out;
    out += Konsola(MZ("Wpisów w pliku wyników: ") + std::to_string(p.rekordy), ascii) + "\n";
    if (p.uszkodzone > 0)
        out +=
            Konsola(MZ("Uszkodzonych wpisów (pominięte): ") + std::to_string(p.uszkodzone), ascii) +
            "\n";
    out += '\n';
    Tabela(out, p.testy, MZ("Według testów"), MZ("Test"), true, ascii);
    out += '\n';
    if (p.nieukonczonych > 0) {
        ListaNieukonczonych(out, p, ascii);
        out += '\n';
    }
    Tabela(out, p.klasy, MZ("Według klas"), MZ("Klasa"), false, ascii);
    out += '\n';
    Histogramy(out, p.testy, MZ("Oceny w testach"), ascii);
    out += '\n';
    Histogramy(out, p.klasy, MZ("Oceny w klasach"), ascii);
    return out;
}

std::string PodsumowanieHtml(const Podsumowanie& p, const std::string& zrodlo,
                             const std::string& sekcje) {
    return PoczatekStronyHtml(p, zrodlo) + sekcje + KoniecStronyHtml();
}

std::string KoniecStronyHtml() {
    return "</body>\n</html>\n";
}

namespace {

// How many tests the page's title names before it counts the rest.
constexpr std::size_t kTestyWTytule = 4;

// "Wyniki: A.MTW, B.MTW, 2026-09-01 – 2026-09-05": the tests and the days
// of the runs, so that a printed page says what it is of; the results'
// files where there is no run.
std::string TytulStrony(const Podsumowanie& p, const std::string& zrodlo) {
    if (p.nazwy_testow.empty()) return "Wyniki: " + Html(zrodlo);
    std::string out = "Wyniki: ";
    for (std::size_t i = 0; i < p.nazwy_testow.size() && i < kTestyWTytule; ++i)
        out += (i ? ", " : "") + HtmlMz(p.nazwy_testow[i]);
    if (p.nazwy_testow.size() > kTestyWTytule)
        out += " i " + std::to_string(p.nazwy_testow.size() - kTestyWTytule) + " innych";
    out += ", " + Html(DzienTekst(p.pierwszy_dzien));
    if (p.ostatni_dzien != p.pierwszy_dzien) out += " – " + Html(DzienTekst(p.ostatni_dzien));
    return out;
}

}  // namespace

std::string PoczatekStronyHtml(const Podsumowanie& p, const std::string& zrodlo) {
    const std::string tytul = TytulStrony(p, zrodlo);
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>" +
        tytul + "</title>\n<style>" + kStyl + kStylWykresow + "</style>\n</head>\n<body>\n";
    out += "<h1>" + tytul + "</h1>\n";
    out += "<p>Pliki wyników: " + Html(zrodlo) + ".</p>\n";
    out += "<p>Wpisów w pliku wyników: " + std::to_string(p.rekordy) + ".</p>\n";
    if (p.uszkodzone > 0)
        out += "<p>Uszkodzonych wpisów (pominięte): " + std::to_string(p.uszkodzone) + ".</p>\n";
    HtmlTabela(out, p.testy, "Według testów", "Test", true);
    if (p.nieukonczonych > 0) HtmlNieukonczone(out, p);
    HtmlTabela(out, p.klasy, "Według klas", "Klasa", false);
    if (!p.testy.empty()) {
        out += "<h2>Oceny w testach</h2>\n";
        for (const auto& g : p.testy) Wykres(out, g);
    }
    return out;
}

}  // namespace mtw
