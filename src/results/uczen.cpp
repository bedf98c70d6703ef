/*
 * Gathers one pupil's runs from several results files and shows them as terminal text or as an
 * HTML section with a chart and a table. Dodaj is called for each record, keeps those matching the
 * name and grades them at once; Podejscia then returns them sorted. Both renderers take that list
 * and rely on its order and on `pliki` being indexed by each run's `plik`.
 */
#include "results/uczen.h"

#include <algorithm>

#include "platform/base/mazovia.h"
#include "results/arkusz.h"
#include "results/linia.h"
#include "results/miary_testu.h"
#include "results/podsumowanie.h"
#include "results/wykresy.h"
#include "results/wyniki_eksport.h"

namespace mtw {
namespace {

// The 100.0 keeps the division fractional, so 7 points of 8 give 87.5; a run with a maximum of
// zero counts as 0 %.
double Procent(const RUczen& r) {
    return r.AllPkt ? 100.0 * r.Pkt / r.AllPkt : 0;
}

// Mazovia: the percentage and the grade, or why there is none.
std::string Ocena(const PodejscieUcznia& p) {
    // Tested before the missing grade, because an unfinished run has no grade either and would
    // otherwise be given the wrong reason.
    if (p.u == Ukonczenie::kNie) return MZ("nieukończone, bez oceny");
    if (p.ocena == 0) return MZ("bez oceny (nie ma jego wersji testu)");
    std::string s = MZ("ocena ") + std::string(1, p.ocena);
    if (p.u == Ukonczenie::kNieWiadomo) s += MZ(" (nie wiadomo, czy ukończone)");
    return s;
}

std::string Wynik(const RUczen& r) {
    return std::to_string(r.Pkt) + " z " + std::to_string(r.AllPkt) + " pkt, " +
           Dziesietnie(Procent(r), 1) + " %";
}

// Returns Mazovia on both paths; with no runs to take the name from, the text searched for is
// shown as it was typed.
std::string Kto(const std::string& kto, const std::vector<PodejscieUcznia>& p) {
    // As the records spell the name, when any does.
    return p.empty() ? Utf8ToMazovia(kto) : ImieNazwisko(p.front().r);
}

}  // namespace

RokUcznia::RokUcznia(std::string kto) : kto_(std::move(kto)) {}

void RokUcznia::Dodaj(std::size_t plik, std::size_t numer, const RUczen& r, const Sedzia& sedzia) {
    // Names only: a run's number means nothing across a year's files.
    if (!PasujeDoArkusza(kto_, 0, r)) return;
    // The grade starts at 0, which Ocena reads as "not graded"; it stays so unless the condition
    // below holds.
    PodejscieUcznia p{plik, numer, r, Ukonczenie::kNieWiadomo, 0};
    const SkalaTestu& skala = sedzia.Test(r.NazwaPliku);
    // `numer` counts from 1 while the judge takes a position from 0, so it must not be 0 here.
    const Osad o = sedzia(r, numer - 1);
    p.u = o.stan;
    // Graded as the summary grades: by its own version's scale; a run
    // whose version is not to be found is not graded.
    if (o.stan == Ukonczenie::kTak || (o.stan == Ukonczenie::kNieWiadomo && skala.Wersje() == 0))
        p.ocena = (o.wersja ? *o.wersja : skala).Ocena(r.Pkt, r.AllPkt);
    p_.push_back(std::move(p));
}

std::vector<PodejscieUcznia> RokUcznia::Podejscia() const {
    std::vector<PodejscieUcznia> out = p_;
    // By test, then by time: the packed date has the day in its upper half, so comparing it as a
    // number is chronological. The stable sort leaves runs with equal keys in the order they were
    // added.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        if (a.r.NazwaPliku != b.r.NazwaPliku) return a.r.NazwaPliku < b.r.NazwaPliku;
        return a.r.DataSystemowa < b.r.DataSystemowa;
    });
    return out;
}

std::string RokUczniaTekst(const std::string& kto, const std::vector<PodejscieUcznia>& p,
                           const std::vector<std::string>& pliki, bool ascii) {
    std::string out;
    auto line = [&](const std::string& mz) { out += DoKonsoli(mz, ascii) + "\n"; };
    line(MZ("Uczeń: ") + Kto(kto, p) + MZ(", podejść: ") + std::to_string(p.size()));
    const std::string* test = nullptr;
    for (const PodejscieUcznia& k : p) {
        // A heading is printed whenever the test name changes, so the runs of a test must be
        // adjacent in `p`, or its heading would be repeated.
        if (!test || *test != k.r.NazwaPliku) {
            line(MZ("  Test ") + k.r.NazwaPliku);
            test = &k.r.NazwaPliku;
        }
        std::string l = "    " + Utf8ToMazovia(DataTekst(k.r.DataSystemowa)) + "  " + Wynik(k.r) +
                        ", " + Ocena(k) + MZ(", klasa ") + k.r.Klasa;
        // The file and run number are needed only when several files were read; `pliki` holds
        // UTF-8, hence the conversion before the line is joined.
        if (pliki.size() > 1)
            l += " (" + Utf8ToMazovia(pliki[k.plik]) + MZ(", podejście ") +
                 std::to_string(k.numer) + ")";
        line(l);
    }
    return out;
}

std::string RokUczniaHtml(const std::string& kto, const std::vector<PodejscieUcznia>& p,
                          const std::vector<std::string>& pliki) {
    const std::string nazwa = Kto(kto, p);
    std::string out = "<h2>" + HtmlMz(MZ("Uczeń: ") + nazwa) + "</h2>\n";
    if (p.empty()) return out + "<p>" + Html("Żadne podejście nie pasuje.") + "</p>\n";
    std::vector<PunktRoku> linia;
    // Only the day goes to the chart, so runs of the same day share a date and are told apart by
    // their labels, which are in Mazovia.
    for (const PodejscieUcznia& k : p)
        linia.push_back({static_cast<uint16_t>(k.r.DataSystemowa >> 16), Procent(k.r),
                         k.r.NazwaPliku + ": " + Wynik(k.r) + ", " + Ocena(k)});
    out += LiniaRokuHtml("Wyniki ucznia " + MazoviaToUtf8(nazwa) + " przez rok", linia);
    out += "<table>\n<thead><tr><th class=\"tekst\">Test</th><th>Data</th><th>Punkty</th>"
           "<th>Procent</th><th class=\"tekst\">Ocena</th><th class=\"tekst\">Klasa</th>"
           "<th class=\"tekst\">Plik</th></tr></thead>\n<tbody>\n";
    for (const PodejscieUcznia& k : p)
        out += "<tr><td class=\"tekst\">" + HtmlMz(k.r.NazwaPliku) + "</td><td>" +
               Html(DataTekst(k.r.DataSystemowa)) + "</td><td>" + std::to_string(k.r.Pkt) +
               " z " + std::to_string(k.r.AllPkt) + "</td><td>" +
               Html(Dziesietnie(Procent(k.r), 1) + " %") + "</td><td class=\"tekst\">" +
               HtmlMz(Ocena(k)) + "</td><td class=\"tekst\">" + HtmlMz(k.r.Klasa) +
               "</td><td class=\"tekst\">" + Html(pliki[k.plik]) + "</td></tr>\n";
    return out + "</tbody>\n</table>\n";
}

}  // namespace mtw
