/*
 * Turns the figures of a test and its questions into text for the listing and for HTML. Pozycje
 * pairs the name and wording of each whole-test figure once, and both MiaryTestuLinie and
 * MiaryTestuHtml walk that list, so the two outputs cannot drift apart. The per-question functions
 * likewise share the small formatters for shares and missing values. Text stays in Mazovia until
 * it enters HTML, where HtmlMz takes it over.
 */
#include "results/miary_opis.h"

#include <cmath>
#include <utility>

#include "platform/base/mazovia.h"
#include "results/podsumowanie.h"

namespace mtw {
namespace {

// Takes a share, not a percentage: 0.125 with one decimal gives "12,5%", and with none it rounds
// half away from zero to "13%".
std::string Proc(double v, int miejsc = 0) {
    return Dziesietnie(v * 100, miejsc) + "%";
}

// Only an absent value becomes "-"; a share of zero still prints as "0%".
std::string ProcLubNic(const std::optional<double>& v) {
    return v ? Proc(*v) : "-";
}

// Points with their share of the test's maximum.
std::string Punkty(double v, uint32_t max) {
    std::string s = Dziesietnie(v, 2) + " pkt";
    // Without a maximum there is nothing to divide by, so the points stand alone. With 7.5 points
    // of 20 the text is "7,50 pkt (37,5 %)".
    if (max > 0) s += " (" + Dziesietnie(100 * v / max, 1) + " %)";
    return s;
}

// The argument `jest` is built before the call even when the figure is missing, so callers must
// test the figure before dereferencing it. The "" they pass in that case is never shown, as the
// reason takes its place.
std::string Opis(const Miara& m, const std::string& jest) {
    return m ? jest : MZ("brak: ") + m.powod;
}

// Each figure's name (Mazovia) and its text.
std::vector<std::pair<std::string, std::string>> Pozycje(const MiaryTestu& m) {
    const std::string alfa = m.kr20 ? MZ("alfa Cronbacha (KR-20)") : MZ("alfa Cronbacha");
    return {
        {MZ("średnia"), Opis(m.srednia, m.srednia ? Punkty(*m.srednia, m.max) : "")},
        {MZ("mediana"), Opis(m.mediana, m.mediana ? Punkty(*m.mediana, m.max) : "")},
        {MZ("odchylenie standardowe"),
         Opis(m.odchylenie, m.odchylenie ? Punkty(*m.odchylenie, m.max) : "")},
        {MZ("skośność"), Opis(m.skosnosc, m.skosnosc ? Dziesietnie(*m.skosnosc, 2) : "")},
        {MZ("kurtoza"), Opis(m.kurtoza, m.kurtoza ? Dziesietnie(*m.kurtoza, 2) : "")},
        {alfa, Opis(m.alfa, m.alfa ? Dziesietnie(*m.alfa, 2) : "")},
        {MZ("wskaźnik błędu"),
         Opis(m.wskaznik_bledu, m.wskaznik_bledu ? Proc(*m.wskaznik_bledu, 1) : "")},
        {MZ("błąd standardowy pomiaru"),
         Opis(m.blad_standardowy, m.blad_standardowy ? Dziesietnie(*m.blad_standardowy, 2) + " pkt"
                                                     : "")},
    };
}

std::string Tytul(const MiaryTestu& m) {
    return MZ("Cały test (maks. ") + std::to_string(m.max) + " pkt, " +
           std::to_string(m.pytania) + MZ(" pyt., podejść ") + std::to_string(m.podejscia) + "):";
}

// The indices in `martwe` count from 0 and pick both the answer's label and its count. An answer
// labelled B and chosen by 1 of 50 reads "B 2%"; with no answers the share is given as 0 instead
// of dividing by zero.
std::string Martwe(const StatPytania& p) {
    std::string s;
    for (int k : p.miary.martwe) {
        const auto i = static_cast<std::size_t>(k);
        s += (s.empty() ? "" : ", ") + std::string(1, p.pytanie.etykiety[i]) + " " +
             Proc(p.odpowiedzi ? static_cast<double>(p.wybrane[i]) / p.odpowiedzi : 0);
    }
    return s;
}

// WagiEfektywne gives no weight for a negative covariance, which has no square root. The flag is
// tested first so that this case names its reason; a bare "-" is left for a weight missing
// otherwise.
std::string Efektywna(const MiaryPytania& m) {
    if (m.ujemna_kowariancja) return MZ("- (ujemna kowariancja z wynikiem)");
    return ProcLubNic(m.waga_efektywna);
}

}  // namespace

std::vector<std::string> MiaryTestuLinie(const MiaryTestu& m) {
    std::vector<std::string> out{Tytul(m)};
    for (const auto& [nazwa, tekst] : Pozycje(m)) {
        // The two leading blanks count towards the 28 columns: "mediana" makes 9 characters and
        // gets 19 blanks. A name that fills the width still gets one, so it never touches its
        // figure.
        std::string l = "  " + nazwa;
        // Names are padded by their characters, which are one byte each.
        l.append(l.size() < 28 ? 28 - l.size() : 1, ' ');
        out.push_back(l + tekst);
    }
    return out;
}

std::string MiaryTestuHtml(const MiaryTestu& m) {
    std::string out = "<table class=\"caly\">\n<caption>" + HtmlMz(Tytul(m)) + "</caption>\n<tbody>\n";
    for (const auto& [nazwa, tekst] : Pozycje(m))
        out += "<tr><th>" + HtmlMz(nazwa) + "</th><td>" + HtmlMz(tekst) + "</td></tr>\n";
    return out + "</tbody>\n</table>\n";
}

// The guess score and intended weight are plain numbers and always print, while the other three
// may be "-". Efficiency is written as a ratio, 0.5 as "0,50", not as a percentage.
std::string MiaryPytaniaLinia(const StatPytania& p) {
    const MiaryPytania& m = p.miary;
    return MZ("odch. ") + ProcLubNic(m.odchylenie) + MZ("  zgadywanie ") + Proc(m.zgadywanie) +
           MZ("  waga zamierzona ") + Proc(m.waga_zamierzona) + MZ(", efektywna ") +
           Efektywna(m) + MZ("  skuteczność ") +
           (m.skutecznosc ? Dziesietnie(*m.skutecznosc, 2) : "-");
}

// The lead text is added only when there is something to list, so an empty result tells the caller
// to leave the line out.
std::string MartweLinia(const StatPytania& p) {
    const std::string s = Martwe(p);
    return s.empty() ? s : MZ("dystraktory wybierane przez mniej niż 5 %: ") + s;
}

// A figure added here needs its cell at the same place in MiaryPytaniaKomorki, or the columns
// shift.
std::string MiaryPytaniaNaglowek() {
    // Short heads with the whole name on hover, so the table keeps to a page.
    const std::pair<const char*, const char*> glowy[] = {
        {"Odch.", "odchylenie standardowe punktów (część maksimum)"},
        {"Zgad.", "wynik losowego wyboru odpowiedzi"},
        {"Waga zam.", "waga zamierzona: część maksimum testu"},
        {"Waga ef.", "waga efektywna: udział w rozrzucie wyników"},
        {"Skut.", "skuteczność różnicowania: kowariancja z resztą testu wobec najwyższej możliwej"},
    };
    std::string out;
    for (const auto& [glowa, opis] : glowy)
        out += "<th title=\"" + Html(opis) + "\">" + Html(glowa) + "</th>";
    return out;
}

// Only the effective weight can hold Polish letters in Mazovia, from its negative covariance text,
// so it alone needs HtmlMz; the other cells are ASCII.
std::string MiaryPytaniaKomorki(const StatPytania& p) {
    const MiaryPytania& m = p.miary;
    return "<td>" + Html(ProcLubNic(m.odchylenie)) + "</td><td>" + Html(Proc(m.zgadywanie)) +
           "</td><td>" + Html(Proc(m.waga_zamierzona)) + "</td><td>" + HtmlMz(Efektywna(m)) +
           "</td><td>" + Html(m.skutecznosc ? Dziesietnie(*m.skutecznosc, 2) : "-") + "</td>";
}

}  // namespace mtw
