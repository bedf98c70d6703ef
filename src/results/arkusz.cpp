/*
 * Builds answer sheets: chosen result records are paired with their logged answers, then rendered
 * as console text or as an HTML fragment. The results source is read to its end first, then the
 * answer log once, each entry joined to its sheet by record position and start stamp. Both
 * renderers share the helpers for heading, state and answers, which produce Mazovia text converted
 * only on output. Question texts and correct answers are shown only while the test's sum still
 * equals the one logged with the answer.
 */
#include "results/arkusz.h"

#include <algorithm>

#include "platform/base/ascii.h"
#include "platform/base/mazovia.h"
#include "results/linia.h"
#include "results/podsumowanie.h"
#include "results/wyniki_eksport.h"

namespace mtw {
namespace {

// Nine digits at most keep the value below 10^9, so std::stoul cannot overflow; a longer run of
// digits is compared as a name.
bool SameCyfry(const std::string& s) {
    return !s.empty() && s.size() <= 9 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Position in the upper 32 bits, start stamp in the lower. Position alone would not do: a results
// file begun anew hands out the same offsets again.
uint64_t Klucz(uint32_t pos, uint32_t data) {
    return static_cast<uint64_t>(pos) << 32 | data;
}

// The question of the sheet's test as it is now, or null when the run
// answered another version of it (or the test is gone).
const PytanieTestu* Pytanie(const TestDoStatystyki& t, const RDziennik& d) {
    if (!t.jest || t.suma != d.SumaNaglowka) return nullptr;
    // Question numbers start at 1, so 0 or a number past the list has no question to show.
    if (d.NrPytania == 0 || d.NrPytania > t.pytania.size()) return nullptr;
    return &t.pytania[d.NrPytania - 1u];
}

// What was answered, in Mazovia: the label with its answer's text, or the
// text typed.
std::string Udzielona(const RDziennik& d, const PytanieTestu* q) {
    if (d.Rodzaj == kOdpWpis) return "\"" + d.Odpowiedz + "\"";
    // Has to return before the lookup below, which subtracts 1 from the answer number.
    if (d.NrOdp == 0) return MZ("(brak odpowiedzi do wyboru)");
    std::string s = d.Odpowiedz + ")";
    if (q) s += " " + q->odpowiedzi[d.NrOdp - 1u];
    return s;
}

// The answers that give points, in Mazovia.
std::string Poprawne(const PytanieTestu& q) {
    // For a choice question with points 2, 0, 1 the result has the form "a) first (2); c) third
    // (1)": answers worth nothing are left out, and typed answers are quoted instead of labelled.
    std::string s;
    for (int k = 0; k < q.ile_odp && k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (q.pkt[i] == 0) continue;
        if (!s.empty()) s += "; ";
        s += q.wybor ? std::string(1, q.etykiety[i]) + ") " + q.odpowiedzi[i]
                     : "\"" + q.odpowiedzi[i] + "\"";
        s += " (" + std::to_string(q.pkt[i]) + ")";
    }
    return s.empty() ? MZ("(żadna)") : s;
}

std::string Stan(const ArkuszOdpowiedzi& a, const TestDoStatystyki& t) {
    // Completion is judged against the test's maximum, so without the test file it stays unknown
    // rather than "nie".
    if (!t.jest) return MZ("ukończony: ? (brak pliku testu)");
    return PodejscieUkonczone(a.r, t.Max()) ? MZ("ukończony: tak") : MZ("ukończony: nie");
}

std::string Naglowek(const ArkuszOdpowiedzi& a) {
    return MZ("Podejście ") + std::to_string(a.numer) + ": " + a.r.Imie + " " + a.r.Nazwisko +
           MZ(", klasa ") + a.r.Klasa + ", nr " + std::to_string(a.r.NrDziennik) + ", " +
           Utf8ToMazovia(DataTekst(a.r.DataSystemowa)) + ", " + a.r.NazwaPliku + ", " +
           std::to_string(a.r.Pkt) + " z " + std::to_string(a.r.AllPkt) + " pkt";
}

// One answer with a differing sum is enough. A missing test is not reported here, as Stan already
// tells it, and a sheet without answers has nothing to compare.
bool InnaWersja(const ArkuszOdpowiedzi& a, const TestDoStatystyki& t) {
    return t.jest && std::any_of(a.odpowiedzi.begin(), a.odpowiedzi.end(),
                                 [&](const RDziennik& d) { return d.SumaNaglowka != t.suma; });
}

}  // namespace

bool PasujeDoArkusza(const std::string& kto, std::size_t numer, const RUczen& r) {
    // Digits alone are a sheet number counted from 1 ("007" also picks sheet 7) and are never
    // tried as a name.
    if (SameCyfry(kto)) return std::stoul(kto) == numer;
    // The record's texts are Mazovia bytes, so the query is converted before both sides are
    // lowered and compared whole; part of a name does not match.
    const std::string k = AsciiLowered(Utf8ToMazovia(kto));
    const std::string imie = AsciiLowered(r.Imie), nazwisko = AsciiLowered(r.Nazwisko);
    return k == imie || k == nazwisko || k == imie + " " + nazwisko || k == nazwisko + " " + imie;
}

std::vector<ArkuszOdpowiedzi> ZbierzArkusze(const std::string& kto, const ZrodloWynikow& wyniki,
                                            const std::function<bool(RDziennik*)>& dziennik) {
    std::vector<ArkuszOdpowiedzi> out;
    RUczen r;
    uint32_t dzien = 0;  // the latest day met, as the packed date's upper half
    // The counter advances over damaged records too, so the number stays the record's place in the
    // file: with the second record damaged, the third is still number 3, at offset (3 - 1) * 95 =
    // 190.
    for (std::size_t i = 0; true; ++i) {
        const Wpis w = wyniki(&r);
        if (w == Wpis::kKoniec) break;
        if (w == Wpis::kUszkodzony) continue;
        if (kto.empty()) {
            // Only the last day's runs are kept while the file streams by.
            const uint32_t d = r.DataSystemowa >> 16;
            // The upper half holds year, month and day from high to low bits, so numeric order is
            // date order: 29 February 2024 gives 44 * 512 + 2 * 32 + 29 = 22621, 1 March 22625.
            // Records may come in any date order; an earlier day is skipped and a later one
            // discards the sheets gathered so far.
            if (d < dzien) continue;
            if (d > dzien) out.clear();
            dzien = d;
        } else if (!PasujeDoArkusza(kto, i + 1, r)) {
            continue;
        }
        ArkuszOdpowiedzi a;
        a.numer = i + 1;
        a.r = r;
        out.push_back(std::move(a));
    }
    // With no sheet chosen the answer log is not read at all.
    if (out.empty()) return out;
    RDziennik d;
    // A single pass: entries that belong to no chosen sheet are dropped, and each sheet keeps its
    // answers in log order.
    while (dziennik(&d)) {
        const uint64_t k = Klucz(static_cast<uint32_t>(d.PozWyniku), d.DataStartu);
        for (ArkuszOdpowiedzi& a : out)
            if (Klucz(static_cast<uint32_t>((a.numer - 1) * kRUczenSize), a.r.DataSystemowa) == k)
                a.odpowiedzi.push_back(d);
    }
    return out;
}

std::string ArkuszTekst(const ArkuszOdpowiedzi& a, const TestyStatystyki& testy, bool ascii) {
    const TestDoStatystyki& t = testy(a.r.NazwaPliku);
    std::string out;
    auto line = [&](const std::string& mz) { out += DoKonsoli(mz, ascii) + "\n"; };
    line(Naglowek(a));
    line("  " + Stan(a, t));
    if (InnaWersja(a, t))
        line(MZ("  test zmieniono od tego podejścia: treści pytań i poprawnych odpowiedzi brak"));
    if (a.odpowiedzi.empty()) line(MZ("  (brak odpowiedzi w dzienniku)"));
    std::size_t k = 0;
    for (const RDziennik& d : a.odpowiedzi) {
        const PytanieTestu* q = Pytanie(t, d);
        // The leading counter is the order of answering in the log; the question's number in the
        // test follows separately.
        std::string l =
            "  " + std::to_string(++k) + ". " + MZ("Pytanie ") + std::to_string(d.NrPytania);
        if (q) l += ": " + q->tekst;
        line(l);
        line(MZ("     odpowiedź: ") + Udzielona(d, q));
        line(MZ("     punkty: ") + std::to_string(d.Pkt) + " z " + std::to_string(d.MaxPkt) +
             MZ(", czas: ") + std::to_string(d.Sekundy) + " s");
        if (q) line(MZ("     poprawne: ") + Poprawne(*q));
    }
    return out;
}

std::string ArkuszeHtml(const std::vector<ArkuszOdpowiedzi>& arkusze,
                        const TestyStatystyki& testy) {
    // No sheets give an empty string, so the caller gets no heading with nothing under it.
    if (arkusze.empty()) return {};
    std::string out = "<h2>Karty odpowiedzi</h2>\n";
    for (const ArkuszOdpowiedzi& a : arkusze) {
        const TestDoStatystyki& t = testy(a.r.NazwaPliku);
        out += "<section class=\"arkusz\">\n<h3>" + HtmlMz(Naglowek(a)) + "</h3>\n<p>" +
               HtmlMz(Stan(a, t)) + "</p>\n";
        if (InnaWersja(a, t))
            out += "<p class=\"uwaga\">" +
                   Html(
                       "Test zmieniono od tego podejścia: treści pytań i poprawnych odpowiedzi "
                       "brak.") +
                   "</p>\n";
        // This branch closes the section itself, because `continue` skips the closing tags at the
        // end of the loop.
        if (a.odpowiedzi.empty()) {
            out += "<p>" + Html("Brak odpowiedzi w dzienniku.") + "</p>\n</section>\n";
            continue;
        }
        out +=
            "<table>\n<thead><tr><th>Nr</th><th class=\"tekst\">Pytanie</th>"
            "<th class=\"tekst\">" +
            Html("Odpowiedź") +
            "</th><th>Punkty</th>"
            "<th class=\"tekst\">Poprawne</th><th>Czas [s]</th></tr></thead>\n<tbody>\n";
        for (const RDziennik& d : a.odpowiedzi) {
            const PytanieTestu* q = Pytanie(t, d);
            // Without a matching question its text and the correct answers become empty cells, so
            // the row still has the six columns of the header.
            out += "<tr><td>" + std::to_string(d.NrPytania) + "</td><td class=\"tekst\">" +
                   (q ? HtmlMz(q->tekst) : "") + "</td><td class=\"tekst\">" +
                   HtmlMz(Udzielona(d, q)) + "</td><td>" + std::to_string(d.Pkt) + " z " +
                   std::to_string(d.MaxPkt) + "</td><td class=\"tekst\">" +
                   (q ? HtmlMz(Poprawne(*q)) : "") + "</td><td>" + std::to_string(d.Sekundy) +
                   "</td></tr>\n";
        }
        out += "</tbody>\n</table>\n</section>\n";
    }
    return out;
}

}  // namespace mtw
