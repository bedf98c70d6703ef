#include "results/statystyka.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

#include "model/plik_testu.h"
#include "model/pyt_dane.h"
#include "model/pyt_wpis.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "results/linia.h"
#include "results/miary_opis.h"
#include "results/podsumowanie.h"
#include "results/wykresy.h"

namespace mtw {
namespace {

// The share of the runs in each of the upper and the lower group.
constexpr double kGrupa = 0.27;

TestDoStatystyki Wczytaj(const std::vector<std::string>& dirs, const std::string& nazwa) {
    // A test that cannot be read only means that its runs cannot be
    // counted, as the listing says.
    TestDoStatystyki t;
    std::string sciezka;
    std::optional<Result<TTest>> odczyt = CzytajTestWyniku(dirs, nazwa, &sciezka);
    if (!odczyt || !*odczyt) return t;
    const TTest& r = odczyt->value();
    t.jest = true;
    t.suma = r.TstNag->Nag.CrcCheck.Hi;
    t.zmieniony = r.TstNag->Nag.DataM;
    for (int i = 0; i < r.TestKol->Count(); ++i) {
        PytanieTestu p;
        if (auto* q = r.TestKol->AtAs<TPyt_Dane>(i)) {
            q->UstawEtykiety(r.PytNag->CzyLitera(), r.PytNag->CzyDLitera());
            p.tekst = std::string(q->Pyt.Tekst());
            p.wybor = dynamic_cast<const TPyt_Wpis*>(q) == nullptr;
            p.max = q->MaxPkt();
            p.ile_odp = q->IleOdp;
            for (int k = 0; k < 4; ++k) {
                p.odpowiedzi[static_cast<std::size_t>(k)] = std::string(q->Pyt.Odpowiedz(k));
                p.pkt[static_cast<std::size_t>(k)] = q->Pyt.Pkt(k);
                p.etykiety[static_cast<std::size_t>(k)] = static_cast<char>(q->Znak + k + q->Kor);
            }
        }
        t.pytania.push_back(std::move(p));
    }
    return t;
}

uint64_t Klucz(uint32_t pos, uint32_t data) {
    return static_cast<uint64_t>(pos) << 32 | data;
}

// One run of a known test, while the journal is read.
struct Podejscie {
    std::size_t test = 0;   // index into the tests
    RUczen r;               // its record, with no texts: what the rule of its end needs
    uint16_t wersja = 0;    // the header checksum of its first answer
    uint32_t suma = 0;      // points over the journal's answers
    uint32_t ile = 0;       // answers in the journal
    uint64_t numery = 0;    // sum of their question numbers, and of their squares:
    uint64_t kwadraty = 0;  // every question once gives n(n+1)/2 and n(n+1)(2n+1)/6
    bool ukonczony = false;
    bool inna_wersja = false;
    bool zly_numer = false;  // a question number the test does not have
    bool liczy_sie = false;
    uint16_t dzien = 0;           // the day it was taken
    double gorna = 0, dolna = 0;  // weight in the upper and in the lower group
};

// The wrong answers of a written question, counted in bounded room: a new
// answer, when the room is full, takes the place of the rarest with its
// count plus one, so a common answer is never lost.
struct Bledne {
    std::vector<std::pair<std::string, int>> v;
    void Dodaj(const std::string& s) {
        for (auto& [t, n] : v)
            if (t == s) {
                ++n;
                return;
            }
        if (v.size() < kBledneSledzone) {
            v.emplace_back(s, 1);
            return;
        }
        auto min = std::min_element(
            v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        *min = {s, min->second + 1};
    }
};

struct Sumy {
    SumyPytania m;  // points beside the rest of the total
    double gorna = 0, dolna = 0;  // weighted points of each group
    std::array<int, 4> wybrane{};
    Bledne bledne;
};

// A day's runs of a test: how many, their points, and each question's.
struct SumyDnia {
    int64_t n = 0;
    double suma = 0;
    std::vector<double> pytania;
};

struct Zbior {
    StatTestu t;
    std::map<uint16_t, SumyDnia> dni;
    std::size_t indeks = 0;  // in the order the tests were met
    const TestDoStatystyki* test = nullptr;
    std::vector<Podejscie*> runs;
    std::vector<Sumy> sumy;
    double grupa = 0;  // weight of each group: 27 % of the counted runs
};

// Gives each run its weight in the upper and the lower 27 %: whole runs by
// their totals, and runs tied at a group's edge sharing the place that is
// left, so that the groups never depend on the order of equal totals.
void Grupy(Zbior& z) {
    std::vector<Podejscie*>& r = z.runs;
    std::sort(r.begin(), r.end(),
              [](const Podejscie* a, const Podejscie* b) { return a->suma < b->suma; });
    z.grupa = kGrupa * static_cast<double>(r.size());
    auto przydziel = [&](auto begin, auto end, double Podejscie::*w) {
        double zostalo = z.grupa;
        for (auto it = begin; it != end && zostalo > 0;) {
            auto koniec = it;
            while (koniec != end && (*koniec)->suma == (*it)->suma) ++koniec;
            const double blok = static_cast<double>(koniec - it);
            const double kazdy = std::min(1.0, zostalo / blok);
            for (auto k = it; k != koniec; ++k) (*k)->*w = kazdy;
            zostalo -= kazdy * blok;
            if (zostalo < 1e-9) break;  // what rounding leaves is no place
            it = koniec;
        }
    };
    przydziel(r.begin(), r.end(), &Podejscie::dolna);
    przydziel(r.rbegin(), r.rend(), &Podejscie::gorna);
}

// A question scored right or wrong: every answer gives nothing or all.
bool ZleDobrze(const PytanieTestu& q) {
    for (int k = 0; k < q.ile_odp && k < 4; ++k) {
        const uint8_t pkt = q.pkt[static_cast<std::size_t>(k)];
        if (pkt != 0 && pkt != q.max) return false;
    }
    return true;
}

// The figures of the test as a whole and those of each question that need
// all the questions (the effective weights).
void DodajMiary(Zbior& z) {
    RozkladSum sumy;
    for (const Podejscie* r : z.runs) ++sumy[r->suma];
    const uint32_t max = z.test->Max();
    std::vector<double> wariancje, kowariancje;
    bool kr20 = true;
    for (std::size_t q = 0; q < z.sumy.size(); ++q) {
        const SumyPytania& m = z.sumy[q].m;
        wariancje.push_back(m.WariancjaPunktow());
        kowariancje.push_back(m.KowariancjaZWynikiem());
        kr20 = kr20 && ZleDobrze(z.test->pytania[q]);
    }
    z.t.caly = LiczMiaryTestu(sumy, max, wariancje, kr20);
    const std::vector<std::optional<double>> wagi = WagiEfektywne(kowariancje);
    for (std::size_t q = 0; q < z.t.pytania.size(); ++q) {
        StatPytania& p = z.t.pytania[q];
        const SumyPytania& m = z.sumy[q].m;
        const PytanieTestu& pt = p.pytanie;
        MiaryPytania& mp = p.miary;
        if (m.n >= 2 && pt.max > 0) mp.odchylenie = std::sqrt(wariancje[q]) / pt.max;
        mp.zgadywanie = Zgadywanie(pt.wybor, pt.ile_odp, pt.pkt, pt.max);
        mp.waga_zamierzona = max ? static_cast<double>(pt.max) / max : 0;
        mp.waga_efektywna = wagi[q];
        mp.ujemna_kowariancja = m.n >= 2 && kowariancje[q] < 0;
        mp.skutecznosc = Skutecznosc(m);
        if (pt.wybor)
            mp.martwe = MartweDystraktory(pt.ile_odp, pt.pkt, pt.max, p.wybrane, p.odpowiedzi);
    }
}

void Zamknij(Zbior& z) {
    for (std::size_t q = 0; q < z.sumy.size(); ++q) {
        const Sumy& s = z.sumy[q];
        const SumyPytania& m = s.m;
        StatPytania p;
        p.nr = static_cast<uint16_t>(q + 1);
        p.pytanie = z.test->pytania[q];
        p.odpowiedzi = static_cast<int>(m.n);
        const double max = p.pytanie.max;
        if (m.n > 0 && max > 0) p.latwosc = m.x / static_cast<double>(m.n) / max;
        if (z.runs.size() >= 2 && max > 0) p.moc = (s.gorna - s.dolna) / z.grupa / max;
        const double n = static_cast<double>(m.n);
        const double vx = n * m.xx - m.x * m.x, vy = n * m.rr - m.r * m.r;
        // Rounding can leave a tiny remainder where there is no spread at all.
        if (m.n >= 2 && vx > 1e-9 && vy > 1e-9)
            p.korelacja = (n * m.xr - m.x * m.r) / std::sqrt(vx * vy);
        p.wybrane = s.wybrane;
        p.bledne = s.bledne.v;
        std::stable_sort(p.bledne.begin(), p.bledne.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        if (p.bledne.size() > kBledneNajczestsze) p.bledne.resize(kBledneNajczestsze);
        z.t.pytania.push_back(std::move(p));
    }
    DodajMiary(z);
    for (const auto& [dzien, d] : z.dni) {
        DzienTestu t{dzien, d.n, d.suma / static_cast<double>(d.n), {}};
        for (std::size_t q = 0; q < d.pytania.size(); ++q) {
            const double max = z.test->pytania[q].max;
            t.latwosc.push_back(max > 0 ? d.pytania[q] / static_cast<double>(d.n) / max : 0);
        }
        z.t.dni.push_back(std::move(t));
    }
}

}  // namespace

uint32_t TestDoStatystyki::Max() const {
    uint32_t m = 0;
    for (const PytanieTestu& p : pytania) m += p.max;
    return m;
}

SkalaTestu TestDoStatystyki::Skala() const {
    SkalaTestu s;
    if (!jest) return s;
    s.zrodlo = ZrodloSkali::kPlikTestu;
    s.max_pkt = Max();
    s.pytania = static_cast<uint16_t>(pytania.size());
    s.suma = suma;
    s.zmieniony = zmieniony;
    return s;
}

TestyStatystyki TestyStatystykiWKatalogach(std::vector<std::string> dirs) {
    auto cache = std::make_shared<std::map<std::string, TestDoStatystyki>>();
    return [dirs = std::move(dirs), cache](const std::string& nazwa) -> const TestDoStatystyki& {
        auto it = cache->find(nazwa);
        if (it == cache->end()) it = cache->emplace(nazwa, Wczytaj(dirs, nazwa)).first;
        return it->second;
    };
}

namespace {

// One count of the question figures, step by step: the runs of the results
// file, the journal read once for each run's total and completeness, the
// runs that count split into groups, the journal read again for the
// questions.
class Liczenie {
  public:
    explicit Liczenie(const TestyStatystyki& testy) : testy_(testy) {}

    // The file whose records and journal are read next.
    void Plik(std::size_t i);
    void ZbierzPodejscia(const ZrodloWynikow& wyniki);
    void Zsumuj(const ZrodloDziennika& dziennik);
    void WybierzLiczace();
    void Wybierz(Podejscie& p);
    void DodajPytania(const ZrodloDziennika& dziennik);
    StatystykaPytan Wynik();

  private:
    Zbior& ZbiorTestu(const std::string& nazwa);
    // The run a journal entry belongs to, if it is kept.
    Podejscie* Run(const RDziennik& d);
    static void DodajOdpowiedz(Zbior& z, const Podejscie& p, const RDziennik& d);

    const TestyStatystyki& testy_;
    std::map<std::string, Zbior> zbiory_;
    std::vector<Zbior*> po_kolei_;  // the index a run keeps
    // Per file: the runs that may count, by place and start.
    std::vector<std::unordered_map<uint64_t, Podejscie>> pliki_;
    std::unordered_map<uint64_t, Podejscie>* runs_ = nullptr;
};

Zbior& Liczenie::ZbiorTestu(const std::string& nazwa) {
    auto [it, nowy] = zbiory_.try_emplace(nazwa);
    Zbior& z = it->second;
    if (nowy) {
        z.t.nazwa = nazwa;
        z.test = &testy_(nazwa);
        z.t.jest = z.test->jest;
        z.sumy.resize(z.test->pytania.size());
        z.indeks = po_kolei_.size();
        po_kolei_.push_back(&z);
    }
    return z;
}

Podejscie* Liczenie::Run(const RDziennik& d) {
    auto it = runs_->find(Klucz(static_cast<uint32_t>(d.PozWyniku), d.DataStartu));
    return it == runs_->end() ? nullptr : &it->second;
}

void Liczenie::Plik(std::size_t i) {
    if (pliki_.size() <= i) pliki_.resize(i + 1);
    runs_ = &pliki_[i];
}

void Liczenie::ZbierzPodejscia(const ZrodloWynikow& wyniki) {
    RUczen r;
    uint64_t pos = 0;
    for (Wpis w; (w = wyniki(&r)) != Wpis::kKoniec; pos += kRUczenSize) {
        if (w == Wpis::kUszkodzony) continue;
        Zbior& z = ZbiorTestu(r.NazwaPliku);
        // Whether a run counts is told once its answers name the version
        // it answered; every run of a known test is kept till then, with
        // no more of its record than the rule needs.
        if (!z.test->jest) continue;
        Podejscie p;
        p.test = z.indeks;
        p.r.DataSystemowa = r.DataSystemowa;
        p.r.Pkt = r.Pkt;
        p.r.AllPkt = r.AllPkt;
        p.dzien = static_cast<uint16_t>(r.DataSystemowa >> 16);
        (*runs_)[Klucz(static_cast<uint32_t>(pos), r.DataSystemowa)] = p;
    }
}

// First reading: each run's total and whether its answers are all there.
void Liczenie::Zsumuj(const ZrodloDziennika& dziennik) {
    RDziennik d;
    while (dziennik.Nastepny(&d)) {
        Podejscie* p = Run(d);
        if (!p) continue;
        const TestDoStatystyki& test = *po_kolei_[p->test]->test;
        if (p->ile == 0) p->wersja = d.SumaNaglowka;
        if (d.NrPytania > test.pytania.size()) p->zly_numer = true;
        if (d.SumaNaglowka != test.suma) p->inna_wersja = true;
        p->suma += d.Pkt;
        ++p->ile;
        p->numery += d.NrPytania;
        p->kwadraty += uint64_t{d.NrPytania} * d.NrPytania;
    }
}

// A run counts when it was taken on this version of the test and its
// journal has every question once; the others are counted apart.
void Liczenie::WybierzLiczace() {
    for (auto& runs : pliki_)
        for (auto& [klucz, p] : runs) Wybierz(p);
    for (Zbior* z : po_kolei_) {
        z->t.ukonczone = static_cast<int>(z->runs.size());
        Grupy(*z);
    }
}

void Liczenie::Wybierz(Podejscie& p) {
    Zbior& z = *po_kolei_[p.test];
    const uint64_t n = z.test->pytania.size();
    // The rule of every view, against the test as it is now: a run of
    // another version has no version found here.
    PodejscieWDzienniku d;
    d.suma = p.wersja;
    d.odpowiedzi = static_cast<uint16_t>(std::min<uint32_t>(p.ile, UINT16_MAX));
    const SkalaTestu teraz = z.test->Skala();
    const Osad o = OsadzPodejscie(p.r, teraz, p.ile ? &d : nullptr);
    p.ukonczony = o.stan == Ukonczenie::kTak;
    if (p.ile && (!o.wersja || p.inna_wersja)) {
        ++z.t.inna_wersja;
    } else if (!p.ukonczony) {
        ++z.t.nieukonczone;
    } else if (p.zly_numer || p.ile != n || p.numery != n * (n + 1) / 2 ||
               p.kwadraty != n * (n + 1) * (2 * n + 1) / 6) {
        ++z.t.niepelne;
    } else {
        p.liczy_sie = true;
        z.runs.push_back(&p);
        SumyDnia& dzien = z.dni[p.dzien];
        ++dzien.n;
        dzien.suma += p.suma;
        dzien.pytania.resize(n);
    }
}

// Second reading: the questions.
void Liczenie::DodajPytania(const ZrodloDziennika& dziennik) {
    if (!dziennik.OdPoczatku()) return;
    RDziennik d;
    while (dziennik.Nastepny(&d)) {
        const Podejscie* p = Run(d);
        if (!p || !p->liczy_sie) continue;
        DodajOdpowiedz(*po_kolei_[p->test], *p, d);
    }
}

void Liczenie::DodajOdpowiedz(Zbior& z, const Podejscie& p, const RDziennik& d) {
    Sumy& s = z.sumy[d.NrPytania - 1u];
    const double x = d.Pkt;
    s.m.Dodaj(d.Pkt, p.suma - d.Pkt);
    s.gorna += p.gorna * x;
    s.dolna += p.dolna * x;
    const PytanieTestu& q = z.test->pytania[d.NrPytania - 1u];
    if (q.wybor && d.NrOdp >= 1 && d.NrOdp <= 4) ++s.wybrane[d.NrOdp - 1u];
    if (!q.wybor && d.Pkt == 0) s.bledne.Dodaj(d.Odpowiedz);
    z.dni[p.dzien].pytania[d.NrPytania - 1u] += x;
}

StatystykaPytan Liczenie::Wynik() {
    StatystykaPytan out;
    for (auto& [nazwa, z] : zbiory_) {
        Zamknij(z);
        out.testy.push_back(std::move(z.t));
    }
    return out;
}

}  // namespace

StatystykaPytan LiczStatystyke(const ZrodloWynikow& wyniki, const ZrodloDziennika& dziennik,
                               const TestyStatystyki& testy) {
    return LiczStatystyke(std::vector<ZrodloPliku>{{wyniki, dziennik}}, testy);
}

StatystykaPytan LiczStatystyke(const std::vector<ZrodloPliku>& pliki, const TestyStatystyki& testy) {
    Liczenie l(testy);
    for (std::size_t i = 0; i < pliki.size(); ++i) {
        l.Plik(i);
        l.ZbierzPodejscia(pliki[i].wyniki);
        l.Zsumuj(pliki[i].dziennik);
    }
    l.WybierzLiczace();
    for (std::size_t i = 0; i < pliki.size(); ++i) {
        l.Plik(i);
        l.DodajPytania(pliki[i].dziennik);
    }
    return l.Wynik();
}

// ---- text -----------------------------------------------------------------

namespace {

// A share as a whole percentage.
std::string Proc(double v) {
    return std::to_string(std::lround(v * 100)) + "%";
}

// A number of -1..1 with two decimals and a decimal comma; "-" when none.
std::string Liczba(const std::optional<double>& v) {
    return v ? Dziesietnie(*v, 2) : "-";
}

// The start of a text, cut at `n` characters with "..." when longer.
std::string Poczatek(const std::string& mz, std::size_t n) {
    std::string s;
    for (char c : mz) s += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
    if (s.size() <= n) return s;
    return s.substr(0, n - 3) + "...";
}

void Pole(std::string& out, const std::string& s, std::size_t w, bool prawo) {
    if (prawo && s.size() < w) out.append(w - s.size(), ' ');
    out += s;
    if (!prawo && s.size() < w) out.append(w - s.size(), ' ');
}

std::vector<std::string> Uwagi(const StatPytania& p) {
    std::vector<std::string> u;
    if (p.SprawdzKlucz()) u.push_back(MZ("sprawdź klucz odpowiedzi"));
    if (p.ZaLatwe()) u.push_back(MZ("za łatwe"));
    if (p.ZaTrudne()) u.push_back(MZ("za trudne"));
    if (p.WagaDaleka()) u.push_back(MZ("waga daleka od zamierzonej"));
    return u;
}

std::string Pominiete(const StatTestu& t) {
    std::vector<std::string> czesci;
    if (t.nieukonczone) czesci.push_back(std::to_string(t.nieukonczone) + MZ(" nieukończonych"));
    if (t.inna_wersja)
        czesci.push_back(std::to_string(t.inna_wersja) +
                         MZ(" do innej wersji testu (zmienionego od tamtej pory)"));
    if (t.niepelne)
        czesci.push_back(std::to_string(t.niepelne) + MZ(" bez pełnego zapisu w dzienniku"));
    std::string s;
    for (const std::string& c : czesci) s += (s.empty() ? "" : ", ") + c;
    return s;
}

}  // namespace

std::string StatystykaTekst(const StatystykaPytan& s, bool ascii) {
    std::string out;
    auto line = [&](const std::string& mz) { out += DoKonsoli(mz, ascii) + "\n"; };
    for (const StatTestu& t : s.testy) {
        line(t.nazwa + MZ(": podejść policzonych ") + std::to_string(t.ukonczone));
        if (!t.jest) line(MZ("  brak pliku testu (lub nieczytelny): nic nie policzono"));
        if (const std::string p = Pominiete(t); !p.empty()) line(MZ("  pominięto: ") + p);
        if (!t.jest || t.pytania.empty()) {
            line("");
            continue;
        }
        for (const std::string& l : MiaryTestuLinie(t.caly)) line("  " + l);
        line("");
        std::string h;
        Pole(h, "Nr", 4, true);
        h += "  ";
        Pole(h, MZ("Pytanie"), 32, false);
        Pole(h, MZ("Odp."), 6, true);
        Pole(h, MZ("Łatwość"), 9, true);
        Pole(h, MZ("Moc 27%"), 9, true);
        Pole(h, MZ("Korelacja"), 11, true);
        line(h);
        for (const StatPytania& p : t.pytania) {
            std::string l;
            Pole(l, std::to_string(p.nr), 4, true);
            l += "  ";
            Pole(l, Poczatek(p.pytanie.tekst, 30), 32, false);
            Pole(l, std::to_string(p.odpowiedzi), 6, true);
            Pole(l, p.odpowiedzi ? Proc(p.latwosc) : "-", 9, true);
            Pole(l, Liczba(p.moc), 9, true);
            Pole(l, Liczba(p.korelacja), 11, true);
            for (const std::string& u : Uwagi(p)) l += "  " + u;
            line(l);
            if (p.odpowiedzi > 0) line(MZ("        ") + MiaryPytaniaLinia(p));
            if (p.pytanie.wybor && p.odpowiedzi > 0) {
                std::string o = MZ("        odpowiedzi:");
                for (int k = 0; k < p.pytanie.ile_odp && k < 4; ++k) {
                    const auto i = static_cast<std::size_t>(k);
                    o += std::string("  ") + p.pytanie.etykiety[i] + " " +
                         Proc(static_cast<double>(p.wybrane[i]) / p.odpowiedzi);
                }
                line(o);
                if (const std::string m = MartweLinia(p); !m.empty()) line("        " + m);
            }
            if (!p.pytanie.wybor && !p.bledne.empty()) {
                std::string o = MZ("        najczęstsze błędne:");
                for (std::size_t k = 0; k < p.bledne.size(); ++k)
                    o += (k ? ", \"" : " \"") + Poczatek(p.bledne[k].first, 30) + "\" " +
                         std::to_string(p.bledne[k].second);
                line(o);
            }
        }
        line("");
    }
    if (s.testy.empty()) line(MZ("(brak wpisów)"));
    return out;
}

namespace {

// A bar of `v` (0..1) of the full width, with its figure beside it.
std::string Pasek(double v, const std::string& opis) {
    constexpr int kSzer = 100, kWys = 12;
    const long w = std::lround(std::clamp(v, 0.0, 1.0) * kSzer);
    return "<svg role=\"img\" width=\"" + std::to_string(kSzer) + "\" height=\"" +
           std::to_string(kWys) + "\"><title>" + Html(opis) +
           "</title><rect class=\"tlo\" width=\"" + std::to_string(kSzer) + "\" height=\"" +
           std::to_string(kWys) + "\"/><rect class=\"pasek\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(kWys) + "\"/></svg> " + Html(opis);
}

// The questions by difficulty and discrimination, and the test's mean day
// by day.
std::string Wykresy(const StatTestu& t) {
    std::vector<bool> flagi;
    for (const StatPytania& p : t.pytania) flagi.push_back(!Uwagi(p).empty());
    std::vector<PunktRoku> dni;
    for (const DzienTestu& d : t.dni)
        if (t.caly.max > 0)
            dni.push_back({d.dzien, 100 * d.srednia / t.caly.max,
                           Utf8ToMazovia(DzienTekst(d.dzien)) + ": " +
                               Dziesietnie(100 * d.srednia / t.caly.max, 1) + " %, " +
                               std::to_string(d.podejscia) + MZ(" podejść")});
    return "<div>" + WykresTrudnosciHtml(t, flagi) +
           LiniaRokuHtml("Średnia testu " + MazoviaToUtf8(t.nazwa) + " dzień po dniu", dni) +
           "</div>\n";
}

// The cells of MiaryPytaniaKomorki for a question nobody answered.
std::string BezMiar() {
    std::string out;
    for (int i = 0; i < 5; ++i) out += "<td>-</td>";
    return out;
}

}  // namespace

std::string StatystykaHtml(const StatystykaPytan& s) {
    std::string out = "<h2>" + Html("Pytania") + "</h2>\n";
    if (s.testy.empty()) out += "<p>" + Html("(brak wpisów)") + "</p>\n";
    for (const StatTestu& t : s.testy) {
        out += "<h3>" + HtmlMz(t.nazwa) + "</h3>\n<p>" +
               Html("Podejść policzonych: " + std::to_string(t.ukonczone) + ".");
        if (!t.jest) out += " " + Html("Brak pliku testu (lub nieczytelny): nic nie policzono.");
        if (const std::string p = Pominiete(t); !p.empty())
            out += " " + HtmlMz(MZ("Pominięto: ") + p + ".");
        out += "</p>\n";
        if (!t.jest || t.pytania.empty()) continue;
        out += MiaryTestuHtml(t.caly);
        out += Wykresy(t);
        out += "<table>\n<thead><tr><th>Nr</th><th class=\"tekst\">Pytanie</th><th>Odp.</th><th>" +
               Html("Łatwość") + "</th><th>Moc 27%</th><th>Korelacja</th>" +
               MiaryPytaniaNaglowek() + "<th class=\"tekst\">" +
               Html("Odpowiedzi") + "</th><th class=\"tekst\">Uwagi</th></tr></thead>\n<tbody>\n";
        for (const StatPytania& p : t.pytania) {
            out += "<tr><td>" + std::to_string(p.nr) + "</td><td class=\"tekst\">" +
                   HtmlMz(Poczatek(p.pytanie.tekst, 60)) + "</td><td>" +
                   std::to_string(p.odpowiedzi) + "</td><td class=\"slupki\">" +
                   (p.odpowiedzi ? Pasek(p.latwosc, Proc(p.latwosc)) : "-") + "</td><td>" +
                   Html(Liczba(p.moc)) + "</td><td>" + Html(Liczba(p.korelacja)) + "</td>" +
                   (p.odpowiedzi ? MiaryPytaniaKomorki(p) : BezMiar()) +
                   "<td class=\"slupki\">";
            if (p.pytanie.wybor && p.odpowiedzi > 0) {
                for (int k = 0; k < p.pytanie.ile_odp && k < 4; ++k) {
                    const auto i = static_cast<std::size_t>(k);
                    const double udzial = static_cast<double>(p.wybrane[i]) / p.odpowiedzi;
                    out += "<div>" + HtmlMz(std::string(1, p.pytanie.etykiety[i]) + ") ") +
                           Pasek(udzial, Proc(udzial)) + "</div>";
                }
            }
            if (!p.pytanie.wybor && !p.bledne.empty()) {
                out += Html("Najczęstsze błędne:");
                for (const auto& [tekst, n] : p.bledne)
                    out += "<div>&quot;" + HtmlMz(Poczatek(tekst, 40)) + "&quot; " +
                           std::to_string(n) + "</div>";
            }
            out += "</td><td class=\"tekst uwaga\">";
            std::vector<std::string> u = Uwagi(p);
            if (const std::string m = MartweLinia(p); !m.empty()) u.push_back(m);
            for (std::size_t k = 0; k < u.size(); ++k) out += (k ? ", " : "") + HtmlMz(u[k]);
            out += "</td></tr>\n";
        }
        out += "</tbody>\n</table>\n";
    }
    return out;
}

}  // namespace mtw
