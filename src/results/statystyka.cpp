#include "results/statystyka.h"

#include <algorithm>
#include <cmath>
#include <deque>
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
#include "results/podejscia_po_kolei.h"
#include "results/podsumowanie.h"
#include "results/wykresy.h"

namespace mtw {
namespace {

// The share of the runs in each of the upper and the lower group.
constexpr double kGrupa = 0.27;

TestDoStatystyki ZTestu(const TTest& r, const std::string& sciezka) {
    TestDoStatystyki t;
    t.jest = true;
    t.suma = r.TstNag->Nag.CrcCheck.Hi;
    t.zmieniony = r.TstNag->Nag.DataM;
    t.plik = Utf8ToMazovia(BaseName(sciezka));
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

TestDoStatystyki Wczytaj(const std::vector<std::string>& dirs, const std::vector<std::string>& inne,
                         const std::string& nazwa) {
    // A test that cannot be read only means that its runs cannot be
    // counted, as the listing says.
    TestDoStatystyki t;
    std::string sciezka;
    std::optional<Result<TTest>> odczyt = CzytajTestWyniku(dirs, nazwa, &sciezka);
    if (odczyt && *odczyt) t = ZTestu(odczyt->value(), sciezka);
    for (const std::string& path : PlikiInnychWersji(dirs, inne, nazwa, sciezka)) {
        Result<TTest> r = OdczytajTest(path, SprawdzanieHasla::kPomin);
        if (!r) continue;
        const uint16_t suma = r.value().TstNag->Nag.CrcCheck.Hi;
        // The journal tells versions by their checksum only.
        const bool znana = (t.jest && t.suma == suma) ||
                           std::any_of(t.inne.begin(), t.inne.end(),
                                       [&](const TestDoStatystyki& w) { return w.suma == suma; });
        if (!znana) t.inne.push_back(ZTestu(r.value(), path));
    }
    return t;
}

// One run of a known test, while the journal is read.
struct Podejscie {
    std::size_t test = 0;   // index into the tests
    int v = -1;             // its version by the checksum of its first answer, if found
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
    uint16_t dzien = 0;  // the day it was taken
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
    const TestDoStatystyki* test = nullptr;
    RozkladSum sumy_testu;  // the totals of the runs counted
    std::vector<Sumy> sumy;
    double grupa = 0;  // weight of each group: 27 % of the counted runs
    // Each total's weight in the lower and in the upper group.
    std::map<uint32_t, std::pair<double, double>> wagi;
};

// Gives each total its weight in the lower and the upper 27 %: whole runs
// by their totals, and runs tied at a group's edge sharing the place that is
// left, so that the groups never depend on the order of equal totals.
void Grupy(Zbior& z) {
    z.grupa = kGrupa * static_cast<double>(z.t.ukonczone);
    auto przydziel = [&](auto begin, auto end, double std::pair<double, double>::*w) {
        double zostalo = z.grupa;
        for (auto it = begin; it != end && zostalo > 0; ++it) {
            const double blok = static_cast<double>(it->second);
            const double kazdy = std::min(1.0, zostalo / blok);
            z.wagi[it->first].*w = kazdy;
            zostalo -= kazdy * blok;
            if (zostalo < 1e-9) break;  // what rounding leaves is no place
        }
    };
    przydziel(z.sumy_testu.begin(), z.sumy_testu.end(), &std::pair<double, double>::first);
    przydziel(z.sumy_testu.rbegin(), z.sumy_testu.rend(), &std::pair<double, double>::second);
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
    const RozkladSum& sumy = z.sumy_testu;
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
        if (z.t.ukonczone >= 2 && max > 0) p.moc = (s.gorna - s.dolna) / z.grupa / max;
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
    auto wersja = [](const TestDoStatystyki& t) {
        WersjaTestu w;
        w.max_pkt = t.Max();
        w.pytania = static_cast<uint16_t>(t.pytania.size());
        w.suma = t.suma;
        w.zmieniony = t.zmieniony;
        return w;
    };
    if (jest) {
        s.zrodlo = ZrodloSkali::kPlikTestu;
        static_cast<WersjaTestu&>(s) = wersja(*this);
    }
    for (const TestDoStatystyki& t : inne) s.inne.push_back(wersja(t));
    return s;
}

TestyStatystyki TestyStatystykiWKatalogach(std::vector<std::string> dirs,
                                           std::vector<std::string> inne) {
    auto cache = std::make_shared<std::map<std::string, TestDoStatystyki>>();
    return [dirs = std::move(dirs), inne = std::move(inne),
            cache](const std::string& nazwa) -> const TestDoStatystyki& {
        auto it = cache->find(nazwa);
        if (it == cache->end()) {
            RegisterTestTypes();
            it = cache->emplace(nazwa, Wczytaj(dirs, inne, nazwa)).first;
        }
        return it->second;
    };
}

namespace {

// One count of the question figures, file by file, in bounded room: each
// file's journal is read once for how far back a record reaches from the
// furthest run it has met (the runs of one lesson interleave, those of
// different lessons do not), then twice beside the results: a run whose
// place the journal has passed by more than that is complete. The first
// pass judges the runs and counts the totals, from which the 27 % groups
// follow; the second adds each counted run's answers, kept only while its
// run is open. What is kept is the open runs and a bounded entry per test,
// question and day, whatever the size of the files.
class Liczenie {
  public:
    explicit Liczenie(const TestyStatystyki& testy) : testy_(testy) {}

    // How far back a journal record of `plik` reaches.
    static std::size_t Odstep(const ZrodloPliku& plik);
    // One pass over the file: `pytania` false judges and counts the runs,
    // true adds the answers of those that count.
    void Przejdz(const ZrodloPliku& plik, std::size_t odstep, bool pytania);
    void Grupuj();
    StatystykaPytan Wynik();

  private:
    struct Otwarty {
        bool jest = false;  // a sound record of a known test
        Podejscie p;
        std::vector<RDziennik> odpowiedzi;  // second pass: its answers
    };
    enum class Stan { kLiczy, kInnaWersja, kNieukonczony, kNiepelny };
    // A test by its name, with its versions: [0] the test file (found or
    // not), then the others; each version's runs are counted apart.
    struct Grupa {
        std::vector<const TestDoStatystyki*> wersje;
        SkalaTestu skala;            // the same versions, for the rule of a run's end
        std::vector<Zbior*> zbiory;  // each version's, once a run of it is met
        // The version whose checksum is `suma`, as the rule finds it.
        int Wersja(uint16_t suma) const;
        bool Znana() const;
    };

    Grupa& GrupaTestu(const std::string& nazwa);
    Zbior& ZbiorWersji(std::size_t grupa, std::size_t v);
    void Otworz(Otwarty& o, Wpis w, const RUczen& r);
    void Dodaj(Otwarty& o, const RDziennik& d, bool pytania);
    std::pair<Stan, std::size_t> Osadz(const Podejscie& p) const;
    void Zamknij(Otwarty& o, bool pytania);
    static void DodajOdpowiedz(Zbior& z, const Podejscie& p, const RDziennik& d);

    const TestyStatystyki& testy_;
    std::map<std::string, std::size_t> nazwy_;    // the index of each test's group
    std::vector<std::string> nazwy_grup_;
    std::vector<Grupa> grupy_;                      // the index a run keeps
    std::map<std::pair<std::string, std::size_t>, Zbior> zbiory_;  // by name and version
};

int Liczenie::Grupa::Wersja(uint16_t suma) const {
    for (std::size_t v = 0; v < wersje.size(); ++v)
        if (wersje[v]->jest && wersje[v]->suma == suma) return static_cast<int>(v);
    return -1;
}

bool Liczenie::Grupa::Znana() const {
    return std::any_of(wersje.begin(), wersje.end(),
                       [](const TestDoStatystyki* t) { return t->jest; });
}

Liczenie::Grupa& Liczenie::GrupaTestu(const std::string& nazwa) {
    auto [it, nowa] = nazwy_.try_emplace(nazwa, grupy_.size());
    if (nowa) {
        Grupa g;
        const TestDoStatystyki& test = testy_(nazwa);
        g.wersje.push_back(&test);
        for (const TestDoStatystyki& w : test.inne) g.wersje.push_back(&w);
        g.skala = test.Skala();
        g.zbiory.resize(g.wersje.size());
        grupy_.push_back(std::move(g));
        nazwy_grup_.push_back(nazwa);
        // The test file's figures are there even when no run counts.
        ZbiorWersji(it->second, 0);
    }
    return grupy_[it->second];
}

Zbior& Liczenie::ZbiorWersji(std::size_t grupa, std::size_t v) {
    Grupa& g = grupy_[grupa];
    if (!g.zbiory[v]) {
        Zbior& z = zbiory_[{nazwy_grup_[grupa], v}];
        z.t.nazwa = nazwy_grup_[grupa];
        z.test = g.wersje[v];
        z.t.jest = z.test->jest;
        z.sumy.resize(z.test->pytania.size());
        g.zbiory[v] = &z;
    }
    return *g.zbiory[v];
}

std::size_t Liczenie::Odstep(const ZrodloPliku& plik) {
    if (!plik.dziennik.OdPoczatku()) return 0;
    return ZasiegDziennika(plik.dziennik.Nastepny);
}

void Liczenie::Otworz(Otwarty& o, Wpis w, const RUczen& r) {
    if (w != Wpis::kDobry) return;
    const Grupa& g = GrupaTestu(r.NazwaPliku);
    // Whether a run counts, and of which version, is told once its answers
    // name the version it answered; only the runs of a known test are
    // followed, with no more of their record than the rule needs.
    if (!g.Znana()) return;
    o.jest = true;
    o.p.test = nazwy_[r.NazwaPliku];
    o.p.r.DataSystemowa = r.DataSystemowa;
    o.p.r.Pkt = r.Pkt;
    o.p.r.AllPkt = r.AllPkt;
    o.p.dzien = static_cast<uint16_t>(r.DataSystemowa >> 16);
}

// Each run's total and whether its answers are all there.
void Liczenie::Dodaj(Otwarty& o, const RDziennik& d, bool pytania) {
    Podejscie& p = o.p;
    if (!o.jest || d.DataStartu != p.r.DataSystemowa) return;
    const Grupa& g = grupy_[p.test];
    if (p.ile == 0) {
        p.wersja = d.SumaNaglowka;
        p.v = g.Wersja(d.SumaNaglowka);
    }
    p.suma += d.Pkt;
    ++p.ile;
    p.numery += d.NrPytania;
    p.kwadraty += uint64_t{d.NrPytania} * d.NrPytania;
    // Answers of two versions in one run are of neither.
    if (d.SumaNaglowka != p.wersja || p.v < 0) p.inna_wersja = true;
    if (p.inna_wersja) return;
    const TestDoStatystyki& test = *g.wersje[static_cast<std::size_t>(p.v)];
    if (d.NrPytania == 0 || d.NrPytania > test.pytania.size()) p.zly_numer = true;
    // A run cannot count with more answers than its test has questions.
    if (pytania && !p.zly_numer && p.ile <= test.pytania.size()) o.odpowiedzi.push_back(d);
}

// A run counts, with the version it was taken on, when its journal has
// every question of that version once; the others are counted apart, a run
// of a version not found with the test file's figures.
std::pair<Liczenie::Stan, std::size_t> Liczenie::Osadz(const Podejscie& p) const {
    const Grupa& g = grupy_[p.test];
    // The rule of every view, against the versions found.
    PodejscieWDzienniku d;
    d.suma = p.wersja;
    d.odpowiedzi = static_cast<uint16_t>(std::min<uint32_t>(p.ile, UINT16_MAX));
    const Osad o = OsadzPodejscie(p.r, g.skala, p.ile ? &d : nullptr);
    if (p.ile && (!o.wersja || p.inna_wersja)) return {Stan::kInnaWersja, 0};
    // Without answers the version is the one the dates give.
    std::size_t v = 0;
    if (o.wersja && o.wersja != &g.skala)
        v = 1 + static_cast<std::size_t>(o.wersja - g.skala.inne.data());
    if (o.stan != Ukonczenie::kTak) return {Stan::kNieukonczony, v};
    const uint64_t n = g.wersje[v]->pytania.size();
    if (p.zly_numer || p.ile != n || p.numery != n * (n + 1) / 2 ||
        p.kwadraty != n * (n + 1) * (2 * n + 1) / 6)
        return {Stan::kNiepelny, v};
    return {Stan::kLiczy, v};
}

void Liczenie::Zamknij(Otwarty& o, bool pytania) {
    if (!o.jest) return;
    const Podejscie& p = o.p;
    const auto [stan, v] = Osadz(p);
    Zbior& z = ZbiorWersji(p.test, v);
    if (pytania) {
        if (stan == Stan::kLiczy)
            for (const RDziennik& d : o.odpowiedzi) DodajOdpowiedz(z, p, d);
        return;
    }
    switch (stan) {
        case Stan::kInnaWersja: ++z.t.inna_wersja; return;
        case Stan::kNieukonczony: ++z.t.nieukonczone; return;
        case Stan::kNiepelny: ++z.t.niepelne; return;
        case Stan::kLiczy: break;
    }
    ++z.t.ukonczone;
    ++z.sumy_testu[p.suma];
    SumyDnia& dzien = z.dni[p.dzien];
    ++dzien.n;
    dzien.suma += p.suma;
    dzien.pytania.resize(z.test->pytania.size());
}

void Liczenie::Przejdz(const ZrodloPliku& plik, std::size_t odstep, bool pytania) {
    const ZrodloWynikow wyniki = plik.wyniki();
    if (!plik.dziennik.OdPoczatku()) return;
    // The runs read and not yet closed: okno[k] is run poczatek + k.
    std::deque<Otwarty> okno;
    std::size_t poczatek = 0, przeczytane = 0;
    bool koniec = false;
    RUczen r;
    auto wczytaj = [&] {
        const Wpis w = koniec ? Wpis::kKoniec : wyniki(&r);
        if (w == Wpis::kKoniec) return !(koniec = true);
        Otworz(okno.emplace_back(), w, r);
        ++przeczytane;
        return true;
    };
    // Closes every run before run `granica`.
    auto zamknij_do = [&](std::size_t granica) {
        while (poczatek < granica && (!okno.empty() || wczytaj())) {
            Zamknij(okno.front(), pytania);
            okno.pop_front();
            ++poczatek;
        }
    };
    RDziennik d;
    while (plik.dziennik.Nastepny(&d)) {
        const std::optional<std::size_t> i = MiejsceWyniku(d);
        if (!i || *i < poczatek) continue;
        // No later record reaches back beyond `granica`: the runs before it
        // are closed as they are read, so a stretch of runs without answers
        // never fills the window.
        const std::size_t granica = *i > odstep ? *i - odstep : 0;
        while (przeczytane <= *i && wczytaj()) zamknij_do(std::min(granica, przeczytane - 1));
        if (*i >= przeczytane) continue;  // beyond the results' last record
        Dodaj(okno[*i - poczatek], d, pytania);
        zamknij_do(granica);
    }
    // The journal is done: every run left is complete.
    zamknij_do(przeczytane);
    while (wczytaj()) zamknij_do(przeczytane);
}

void Liczenie::Grupuj() {
    for (auto& [klucz, z] : zbiory_) Grupy(z);
}

void Liczenie::DodajOdpowiedz(Zbior& z, const Podejscie& p, const RDziennik& d) {
    Sumy& s = z.sumy[d.NrPytania - 1u];
    const double x = d.Pkt;
    s.m.Dodaj(d.Pkt, p.suma - d.Pkt);
    const auto w = z.wagi.find(p.suma);
    if (w != z.wagi.end()) {
        s.dolna += w->second.first * x;
        s.gorna += w->second.second * x;
    }
    const PytanieTestu& q = z.test->pytania[d.NrPytania - 1u];
    if (q.wybor && d.NrOdp >= 1 && d.NrOdp <= 4) ++s.wybrane[d.NrOdp - 1u];
    if (!q.wybor && d.Pkt == 0) s.bledne.Dodaj(d.Odpowiedz);
    z.dni[p.dzien].pytania[d.NrPytania - 1u] += x;
}

StatystykaPytan Liczenie::Wynik() {
    StatystykaPytan out;
    for (auto& [klucz, z] : zbiory_) {
        // A test with runs of more than one version says which each is.
        const Grupa& g = grupy_[nazwy_[klucz.first]];
        const auto ile = std::count_if(g.zbiory.begin(), g.zbiory.end(),
                                       [](const Zbior* w) { return w != nullptr; });
        if (ile > 1 && z.test->jest)
            z.t.wersja = (klucz.second == 0 ? MZ("wersja bieżąca z ") : MZ("wersja z ")) +
                         z.test->plik + MZ(", zmieniona ") +
                         Utf8ToMazovia(DzienTekst(static_cast<uint16_t>(z.test->zmieniony >> 16)));
        mtw::Zamknij(z);
        out.testy.push_back(std::move(z.t));
    }
    return out;
}

}  // namespace

StatystykaPytan LiczStatystyke(const ZrodloWynikow& wyniki, const ZrodloDziennika& dziennik,
                               const TestyStatystyki& testy) {
    // A source read once is kept for the passes; small inputs only come
    // this way (the whole files go through the readings below).
    auto rekordy = std::make_shared<std::vector<std::pair<Wpis, RUczen>>>();
    RUczen r;
    for (Wpis w; (w = wyniki(&r)) != Wpis::kKoniec;) rekordy->emplace_back(w, r);
    ZrodloPliku plik{[rekordy] {
                         return ZrodloWynikow([rekordy, i = std::size_t{0}](RUczen* out) mutable {
                             if (i >= rekordy->size()) return Wpis::kKoniec;
                             *out = (*rekordy)[i].second;
                             return (*rekordy)[i++].first;
                         });
                     },
                     dziennik};
    return LiczStatystyke(std::vector<ZrodloPliku>{plik}, testy);
}

StatystykaPytan LiczStatystyke(const std::vector<ZrodloPliku>& pliki, const TestyStatystyki& testy) {
    Liczenie l(testy);
    std::vector<std::size_t> odstepy;
    for (const ZrodloPliku& p : pliki) {
        odstepy.push_back(Liczenie::Odstep(p));
        l.Przejdz(p, odstepy.back(), false);
    }
    l.Grupuj();
    for (std::size_t i = 0; i < pliki.size(); ++i) l.Przejdz(pliki[i], odstepy[i], true);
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
        line(t.Tytul() + MZ(": podejść policzonych ") + std::to_string(t.ukonczone));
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
           LiniaRokuHtml("Średnia testu " + MazoviaToUtf8(t.Tytul()) + " dzień po dniu", dni) +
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
        out += "<h3>" + HtmlMz(t.Tytul()) + "</h3>\n<p>" +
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
