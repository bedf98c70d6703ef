#include "results/arkusz.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "platform/base/mazovia.h"
#include "results/klucz_nazwy.h"
#include "results/linia.h"
#include "results/podejscia_po_kolei.h"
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

// The version of test `t` the run answered, by the checksum of its first
// answer: the test as it is now or another version found (its backup, a
// copy beside an archive); null when none is.
const TestDoStatystyki* Wersja(const ArkuszOdpowiedzi& a, const TestDoStatystyki& t) {
    if (a.odpowiedzi.empty()) return t.jest ? &t : nullptr;
    const uint16_t suma = a.odpowiedzi.front().SumaNaglowka;
    if (t.jest && t.suma == suma) return &t;
    for (const TestDoStatystyki& w : t.inne)
        if (w.suma == suma) return &w;
    return nullptr;
}

// The question of the version the run answered, or null when that version
// is not found (or the answer is not of it).
const PytanieTestu* Pytanie(const TestDoStatystyki* t, const RDziennik& d) {
    if (!t || t->suma != d.SumaNaglowka) return nullptr;
    if (d.NrPytania == 0 || d.NrPytania > t->pytania.size()) return nullptr;
    return &t->pytania[d.NrPytania - 1u];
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

// "ukończony: tak, ocena: 5", judged against the version the run answered.
std::string Stan(const ArkuszOdpowiedzi& a, const SkalaTestu& s) {
    PodejscieWDzienniku d;
    if (!a.odpowiedzi.empty()) {
        d.suma = a.odpowiedzi.front().SumaNaglowka;
        d.odpowiedzi =
            static_cast<uint16_t>(std::min<std::size_t>(a.odpowiedzi.size(), UINT16_MAX));
        d.ostatnie = a.odpowiedzi.back().NrPytania;
    }
    const Osad o = OsadzPodejscie(a.r, s, a.odpowiedzi.empty() ? nullptr : &d);
    switch (o.stan) {
        case Ukonczenie::kTak:
            return MZ("ukończony: tak, ocena: ") +
                   std::string(1, o.wersja->Ocena(a.r.Pkt, a.r.AllPkt));
        case Ukonczenie::kNie:
            return MZ("ukończony: nie (bez oceny)");
        case Ukonczenie::kNieWiadomo:
            break;
    }
    return s.Wersje() > 0 ? MZ("ukończony: ? (brak wersji testu, na którą odpowiadał)")
                          : MZ("ukończony: ? (brak pliku testu)");
}

std::string Naglowek(const ArkuszOdpowiedzi& a) {
    return MZ("Podejście ") + std::to_string(a.numer) + ": " + a.r.Imie + " " + a.r.Nazwisko +
           MZ(", klasa ") + a.r.Klasa + ", nr " + std::to_string(a.r.NrDziennik) + ", " +
           Utf8ToMazovia(DataTekst(a.r.DataSystemowa)) + ", " + a.r.NazwaPliku + ", " +
           std::to_string(a.r.Pkt) + " z " + std::to_string(a.r.AllPkt) + " pkt";
}

// The test changed since the run, and the version it answered is not found.
bool InnaWersja(const ArkuszOdpowiedzi& a, const TestDoStatystyki& t, const TestDoStatystyki* w) {
    const uint16_t suma = w ? w->suma : t.suma;
    return t.jest && std::any_of(a.odpowiedzi.begin(), a.odpowiedzi.end(),
                                 [&](const RDziennik& d) { return d.SumaNaglowka != suma; });
}

// "według wersji z T.BAK, zmienionej 2024-03-01" for a run of an older
// version found; empty for the test as it is now.
std::string OpisWersji(const TestDoStatystyki& t, const TestDoStatystyki* w) {
    if (!w || w == &t) return {};
    return MZ("według wersji z ") + w->plik + MZ(", zmienionej ") +
           Utf8ToMazovia(DzienTekst(static_cast<uint16_t>(w->zmieniony >> 16)));
}

}  // namespace

bool PasujeDoArkusza(const std::string& kto, std::size_t numer, const RUczen& r) {
    if (SameCyfry(kto)) return std::stoul(kto) == numer;
    const std::string k = KluczNazwy(Utf8ToMazovia(kto));
    if (k.empty()) return false;
    const std::string imie = KluczNazwy(r.Imie), nazwisko = KluczNazwy(r.Nazwisko);
    return k == imie || k == nazwisko || k == imie + nazwisko || k == nazwisko + imie;
}

ZbieraczArkuszy::ZbieraczArkuszy(std::string kto, ZrodloArkuszy zrodlo)
    : kto_(std::move(kto)), zrodlo_(std::move(zrodlo)) {}

bool ZbieraczArkuszy::Wybrany(std::size_t i, const RUczen& r) const {
    if (kto_.empty()) return r.DataSystemowa >> 16 == dzien_;
    return PasujeDoArkusza(kto_, i + 1, r);
}

std::size_t ZbieraczArkuszy::Przejrzyj() {
    rekordy_ = wpisy_ = wybrane_ = odstep_ = 0;
    dzien_ = 0;
    const ZrodloWynikow wyniki = zrodlo_.wyniki();
    RUczen r;
    for (std::size_t i = 0;; ++i) {
        const Wpis w = wyniki(&r);
        if (w == Wpis::kKoniec) break;
        rekordy_ = i + 1;
        if (w == Wpis::kUszkodzony) continue;
        if (kto_.empty()) {
            // Only the runs of the latest day are picked.
            const uint32_t d = r.DataSystemowa >> 16;
            if (d < dzien_) continue;
            if (d > dzien_) wybrane_ = 0;
            dzien_ = d;
        } else if (!PasujeDoArkusza(kto_, i + 1, r)) {
            continue;
        }
        if (wybrane_++ == 0) pierwszy_ = i;
        ostatni_ = i;
    }
    if (wybrane_ == 0) return 0;
    // How far behind the furthest run met so far a journal record can be:
    // the runs that far behind are complete.
    RDziennik d;
    std::size_t najdalej = 0;
    while (zrodlo_.dziennik.Nastepny(&d)) {
        ++wpisy_;
        const std::optional<std::size_t> i = MiejsceWyniku(d);
        if (!i || *i < pierwszy_ || *i > ostatni_) continue;
        najdalej = std::max(najdalej, *i);
        odstep_ = std::max(odstep_, najdalej - *i);
    }
    return wybrane_;
}

void ZbieraczArkuszy::Oddaj(const OddajArkusz& oddaj) {
    if (wybrane_ == 0) return;
    const ZrodloWynikow wyniki = zrodlo_.wyniki();
    if (!zrodlo_.dziennik.OdPoczatku()) return;
    // The runs read and not yet handed on: okno[k] is run poczatek + k (a run
    // not picked is kept as none).
    std::deque<std::optional<ArkuszOdpowiedzi>> okno;
    std::size_t poczatek = 0, przeczytane = 0, rekordy = rekordy_;
    RUczen r;
    auto wczytaj = [&] {
        const Wpis w = przeczytane < rekordy ? wyniki(&r) : Wpis::kKoniec;
        if (w == Wpis::kKoniec) {
            rekordy = przeczytane;
            return false;
        }
        std::optional<ArkuszOdpowiedzi>& a = okno.emplace_back();
        if (w == Wpis::kDobry && Wybrany(przeczytane, r)) {
            a.emplace();
            a->numer = przeczytane + 1;
            a->r = r;
        }
        ++przeczytane;
        return true;
    };
    // Hands on every run before run `granica`.
    auto oddaj_do = [&](std::size_t granica) {
        while (poczatek < granica && (!okno.empty() || wczytaj())) {
            if (okno.front()) oddaj(*okno.front());
            okno.pop_front();
            ++poczatek;
        }
    };
    RDziennik d;
    std::size_t najdalej = 0;
    for (std::size_t k = 0; k < wpisy_ && zrodlo_.dziennik.Nastepny(&d); ++k) {
        const std::optional<std::size_t> i = MiejsceWyniku(d);
        if (!i || *i < pierwszy_ || *i > ostatni_ || *i < poczatek) continue;
        najdalej = std::max(najdalej, *i);
        // No later record reaches back beyond `granica`: the runs before it
        // are handed on as they are read, so the runs before the first
        // picked one (the year before the last day) never fill the window.
        const std::size_t granica = najdalej > odstep_ ? najdalej - odstep_ : 0;
        while (przeczytane <= *i && wczytaj()) oddaj_do(std::min(granica, przeczytane - 1));
        if (*i >= przeczytane) continue;
        std::optional<ArkuszOdpowiedzi>& a = okno[*i - poczatek];
        if (a && a->r.DataSystemowa == d.DataStartu) a->odpowiedzi.push_back(d);
        oddaj_do(granica);
    }
    oddaj_do(ostatni_ + 1);
}

std::string ArkuszTekst(const ArkuszOdpowiedzi& a, const TestyStatystyki& testy,
                        const SzukajTestu& skale, bool ascii) {
    const TestDoStatystyki& t = testy(a.r.NazwaPliku);
    std::string out;
    auto line = [&](const std::string& mz) { out += DoKonsoli(mz, ascii) + "\n"; };
    line(Naglowek(a));
    line("  " + Stan(a, skale(a.r.NazwaPliku)));
    const TestDoStatystyki* w = Wersja(a, t);
    if (InnaWersja(a, t, w))
        line(MZ("  test zmieniono od tego podejścia: treści pytań i poprawnych odpowiedzi brak"));
    else if (const std::string o = OpisWersji(t, w); !o.empty())
        line(MZ("  pytania ") + o);
    if (a.odpowiedzi.empty()) line(MZ("  (brak odpowiedzi w dzienniku)"));
    std::size_t k = 0;
    for (const RDziennik& d : a.odpowiedzi) {
        const PytanieTestu* q = Pytanie(w, d);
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

std::string NaglowekArkuszyHtml() {
    return "<h2 class=\"arkusze\">Karty odpowiedzi</h2>\n";
}

std::string ArkuszHtml(const ArkuszOdpowiedzi& a, const TestyStatystyki& testy,
                       const SzukajTestu& skale) {
    const TestDoStatystyki& t = testy(a.r.NazwaPliku);
    std::string out = "<section class=\"arkusz\">\n<h3>" + HtmlMz(Naglowek(a)) + "</h3>\n<p class=\"stan\">" +
                      HtmlMz(Stan(a, skale(a.r.NazwaPliku))) + "</p>\n";
    const TestDoStatystyki* w = Wersja(a, t);
    if (InnaWersja(a, t, w))
        out += "<p class=\"uwaga\">" +
               Html("Test zmieniono od tego podejścia: treści pytań i poprawnych odpowiedzi brak.") +
               "</p>\n";
    else if (const std::string o = OpisWersji(t, w); !o.empty())
        out += "<p>" + HtmlMz(MZ("Pytania ") + o + ".") + "</p>\n";
    if (a.odpowiedzi.empty()) return out + "<p>" + Html("Brak odpowiedzi w dzienniku.") + "</p>\n</section>\n";
    out +=
        "<table>\n<thead><tr><th>Nr</th><th class=\"tekst\">Pytanie</th>"
        "<th class=\"tekst\">" +
        Html("Odpowiedź") +
        "</th><th>Punkty</th>"
        "<th class=\"tekst\">Poprawne</th><th>Czas [s]</th></tr></thead>\n<tbody>\n";
    // Each row appended in place: a day's sheets are a million rows.
    for (const RDziennik& d : a.odpowiedzi) {
        const PytanieTestu* q = Pytanie(w, d);
        out += "<tr><td>";
        out += std::to_string(d.NrPytania);
        out += "</td><td class=\"tekst\">";
        if (q) DopiszHtmlMz(out, q->tekst);
        out += "</td><td class=\"tekst\">";
        DopiszHtmlMz(out, Udzielona(d, q));
        out += "</td><td>";
        out += std::to_string(d.Pkt);
        out += " z ";
        out += std::to_string(d.MaxPkt);
        out += "</td><td class=\"tekst\">";
        if (q) DopiszHtmlMz(out, Poprawne(*q));
        out += "</td><td>";
        out += std::to_string(d.Sekundy);
        out += "</td></tr>\n";
    }
    return out + "</tbody>\n</table>\n</section>\n";
}

}  // namespace mtw
