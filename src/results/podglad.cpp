#include "results/podglad.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/dostime.h"
#include "platform/base/mazovia.h"
#include "records/plik_wynikow.h"
#include "results/linia.h"
#include "results/wyniki.h"

namespace mtw {
namespace {

int64_t LokalneSekundy(int64_t y, int64_t mo, int64_t d, int64_t h, int64_t mi, int64_t s) {
    return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

bool TenSamDzien(uint32_t packed, const std::array<int, 3>& dzien) {
    const DateTime d = UnpackTime(packed);
    return d.Year == dzien[0] && d.Month == dzien[1] && d.Day == dzien[2];
}

bool TenSamUczen(const RUczen& a, const RUczen& b) {
    return a.Imie == b.Imie && a.Nazwisko == b.Nazwisko && a.Klasa == b.Klasa &&
           a.NrDziennik == b.NrDziennik && a.DataSystemowa == b.DataSystemowa &&
           a.NazwaPliku == b.NazwaPliku;
}

// "m:ss", or "h:mm:ss" from an hour on.
std::string Czas(int64_t s) {
    if (s < 0) s = 0;
    auto two = [](int64_t v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    if (s >= 3600) return std::to_string(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
    return std::to_string(s / 60) + ":" + two(s % 60);
}

void Lewo(std::string& out, const std::string& s, std::size_t w) {
    out += s.substr(0, w);
    if (s.size() < w) out.append(w - s.size(), ' ');
}

void Prawo(std::string& out, const std::string& s, std::size_t w) {
    if (s.size() < w) out.append(w - s.size(), ' ');
    out += s;
}

constexpr std::size_t kTest = 13, kPasek = 20;
// The class column: its title and a blank, at most as wide as a record's class.
constexpr std::size_t kNajwezszaKlasa = 6;
// The answers column: "255 z 255" and a blank.
constexpr std::size_t kPyt = 10;
// The narrowest the bar and the names get; the title of the last column.
constexpr std::size_t kNajwezszyPasek = 4, kNajwezszeKto = 15, kOdOdpowiedzi = 13;

// The columns both lists begin with: who, class, test, points of the
// maximum so far, and the blanks before the next column.
std::string Kolumny(const RUczen& r, std::size_t kto, std::size_t klasa) {
    std::string l;
    Lewo(l, ImieNazwisko(r), kto);
    l += ' ';
    Lewo(l, r.Klasa, klasa);
    l += ' ';
    Lewo(l, r.NazwaPliku, kTest);
    l += ' ';
    Prawo(l, std::to_string(r.Pkt) + " z " + std::to_string(r.AllPkt), 11);
    return l + "  ";
}

std::string TytulyKolumn(std::size_t kto, std::size_t klasa) {
    std::string h;
    // Names narrower than their title (a long class on 80 columns) get a
    // shorter one.
    const std::string kto_tytul = MZ("Imię i nazwisko");
    Lewo(h, kto >= kto_tytul.size() ? kto_tytul : MZ("Uczeń"), kto + 1);
    Lewo(h, MZ("Klasa"), klasa + 1);
    Lewo(h, MZ("Test"), kTest + 1);
    Prawo(h, MZ("Pkt"), 11);
    return h + "  ";
}

// The bar of `w` cells and the percentage; without a bar (w 0) only the
// percentage, or the mark "[?]" of an unknown test in its place.
// How far through its test a run is, as `done` of `all`: the questions
// answered when the journal counts them, else the points of the maximum so
// far; nothing when neither can be told.
std::optional<std::pair<uint32_t, uint32_t>> Postep(const PodgladPracowni::Podejscie& p) {
    if (!p.test_znany) return std::nullopt;
    if (p.odpowiedzi && p.pytania > 0)
        return std::pair<uint32_t, uint32_t>{std::min<uint32_t>(*p.odpowiedzi, p.pytania),
                                             p.pytania};
    if (p.max_testu == 0) return std::nullopt;
    return std::pair<uint32_t, uint32_t>{std::min<uint32_t>(p.r.AllPkt, p.max_testu), p.max_testu};
}

std::string Pasek(const PodgladPracowni::Podejscie& p, std::size_t w) {
    std::string out = w > 0 ? "[" : "";
    const auto postep = Postep(p);
    if (!postep) {
        if (w == 0) return "  [?]";
        out += "?";
        out.append(w - 1, ' ');
        return out + "]     ";
    }
    const auto [done, all] = *postep;
    if (w > 0) {
        const std::size_t fill = static_cast<std::size_t>(done) * w / all;
        out.append(fill, '\xDB');
        out.append(w - fill, '\xFA');  // the middle dot of the video code page
        out += "] ";
    }
    Prawo(out, std::to_string(done * 100 / all) + "%", w > 0 ? 4 : 5);
    return out;
}

// The width of the progress column: the bar with its brackets, a blank and
// the percentage.
std::size_t SzerokoscPostepu(std::size_t pasek) {
    return pasek > 0 ? pasek + 7 : 5;
}

}  // namespace

int64_t SekundyOd(uint32_t packed, const WallTime& teraz) {
    const DateTime d = UnpackTime(packed);
    const int64_t od = LokalneSekundy(d.Year, d.Month, d.Day, d.Hour, d.Min, d.Sec);
    const int64_t now =
        LokalneSekundy(teraz.year, teraz.month, teraz.day, teraz.hour, teraz.minute, teraz.second);
    return std::max<int64_t>(0, now - od);
}

PodgladPracowni::PodgladPracowni(uint32_t key, SzukajTestu szukaj)
    : key_(key), szukaj_(std::move(szukaj)) {}

void PodgladPracowni::UstawDziennik(const OstatniePytania* dziennik) {
    dziennik_ = dziennik;
    odpowiedzi_ = [dziennik](uint32_t pos, uint32_t start) -> std::optional<uint16_t> {
        const PodejscieWDzienniku* d = dziennik->Podejscie(pos, start);
        if (!d) return std::nullopt;
        return d->odpowiedzi;
    };
}

void PodgladPracowni::Przewin(long wiersze) {
    od_wiersza_ = std::max(0L, od_wiersza_ + wiersze);
}

Osad PodgladPracowni::Osadz(const Miejsce& m) const {
    const auto pos = static_cast<uint32_t>(
        (poczatek_ + static_cast<std::size_t>(&m - miejsca_.data())) * kRUczenSize);
    return OsadzPodejscie(m.r, *m.skala,
                          dziennik_ ? dziennik_->Podejscie(pos, m.r.DataSystemowa) : nullptr);
}

void PodgladPracowni::Wez(std::size_t i, Miejsce& m, std::string_view stored, RUczen&& r,
                          bool wazny, uint64_t teraz_ms) {
    if (m.jest && !m.wazny) --uszkodzone_;
    if (!m.jest) ++wziete_;
    // What was there when the view began has no known time of change.
    if (!pierwszy_) m.zmiana_ms = teraz_ms;
    m.bajty.assign(stored);
    m.r = std::move(r);
    m.skala = wazny ? &szukaj_(m.r.NazwaPliku) : nullptr;
    m.wazny = wazny;
    m.jest = true;
    m.odrzucone.clear();
    if (!wazny) ++uszkodzone_;
    if (!dzien_) return;
    // Keep the list of the shown records for the day it was made for.
    const bool pokazany = wazny && (m.zmiana_ms || TenSamDzien(m.r.DataSystemowa, *dzien_));
    auto it = std::lower_bound(pokazane_.begin(), pokazane_.end(), i);
    const bool byl = it != pokazane_.end() && *it == i;
    if (pokazany && !byl) pokazane_.insert(it, i);
    if (!pokazany && byl) pokazane_.erase(it);
}

void PodgladPracowni::OdNowa() {
    miejsca_.clear();
    pokazane_.clear();
    pierwszy_ = true;
    od_ = 0;
    poczatek_ = 0;
    glowa_sprawdzona_ = 0;
    glowa_uszkodzone_ = 0;
    wziete_ = 0;
    uszkodzone_ = 0;
}

void PodgladPracowni::Glowa(std::size_t ile) {
    if (!pierwszy_ || Rekordy() != 0) return;
    poczatek_ = od_ = ile;
}

bool PodgladPracowni::SprawdzGlowe(std::string_view czesc) {
    const int bylo = glowa_uszkodzone_;
    RUczen r;
    for (std::size_t at = 0; at + kRUczenSize <= czesc.size() && glowa_sprawdzona_ < poczatek_;
         at += kRUczenSize, ++glowa_sprawdzona_)
        if (OdczytajWpis(czesc.substr(at, kRUczenSize), key_, &r) != Wpis::kDobry)
            ++glowa_uszkodzone_;
    return glowa_uszkodzone_ != bylo;
}

bool PodgladPracowni::Aktualizuj(std::string_view czesc, std::size_t pierwszy, uint64_t teraz_ms) {
    const std::size_t n = pierwszy + czesc.size() / kRUczenSize;
    bool zmiana = false;
    if (!start_ms_) start_ms_ = teraz_ms;
    if (n < Rekordy()) {
        // The file was emptied or replaced by a shorter one: start afresh,
        // as if the view had just begun.
        OdNowa();
        zmiana = true;
    }
    // Records of the head are never taken again.
    if (pierwszy < poczatek_) {
        czesc.remove_prefix(std::min(czesc.size(), (poczatek_ - pierwszy) * kRUczenSize));
        pierwszy = poczatek_;
    }
    miejsca_.resize(n > poczatek_ ? n - poczatek_ : 0);
    for (std::size_t i = pierwszy; i < n; ++i) {
        Miejsce& m = Na(i);
        const std::string_view stored = czesc.substr((i - pierwszy) * kRUczenSize, kRUczenSize);
        if (m.jest && stored == m.bajty) continue;
        RUczen r;
        const bool wazny = OdczytajWpis(stored, key_, &r) == Wpis::kDobry;
        bool bierz = pierwszy_ || stored == m.odrzucone;
        if (!bierz) {
            bierz =
                wazny && (!m.jest || !m.wazny || (TenSamUczen(r, m.r) && r.AllPkt >= m.r.AllPkt));
        }
        if (!bierz) {
            m.odrzucone.assign(stored);
            continue;
        }
        Wez(i, m, stored, std::move(r), wazny, teraz_ms);
        zmiana = true;
    }
    pierwszy_ = false;
    return zmiana;
}

std::size_t PodgladPracowni::OdRekordu(const WallTime& teraz) {
    auto staly = [&](const Miejsce& m) {
        if (!m.jest || !m.odrzucone.empty()) return false;
        if (!m.wazny) return true;
        if (Osadz(m).stan == Ukonczenie::kTak) return true;
        // A run that began a day ago and has not been seen to move since is
        // over, though its record cannot say so.
        return !m.zmiana_ms && SekundyOd(m.r.DataSystemowa, teraz) >= 86400;
    };
    od_ = std::clamp(od_, poczatek_, Rekordy());
    while (od_ < Rekordy() && staly(Na(od_))) ++od_;
    return od_;
}

const std::vector<std::size_t>& PodgladPracowni::Pokazane(const WallTime& teraz) const {
    const std::array<int, 3> dzien{teraz.year, teraz.month, teraz.day};
    if (dzien_ != dzien) {
        dzien_ = dzien;
        pokazane_.clear();
        for (std::size_t i = poczatek_; i < Rekordy(); ++i)
            if (Pokazany(Na(i), teraz)) pokazane_.push_back(i);
    }
    return pokazane_;
}

bool PodgladPracowni::Pokazany(const Miejsce& m, const WallTime& teraz) const {
    return m.jest && m.wazny &&
           (m.zmiana_ms || TenSamDzien(m.r.DataSystemowa, {teraz.year, teraz.month, teraz.day}));
}

PodgladPracowni::Podejscie PodgladPracowni::Opis(const Miejsce& m) const {
    Podejscie p;
    p.r = m.r;
    p.zmiana_ms = m.zmiana_ms;
    const Osad o = Osadz(m);
    p.test_znany = o.wersja != nullptr;
    if (o.wersja) {
        p.max_testu = o.wersja->max_pkt;
        p.pytania = o.wersja->pytania;
    }
    p.koniec = o.stan == Ukonczenie::kTak;
    p.miejsce = poczatek_ + static_cast<std::size_t>(&m - miejsca_.data());
    if (odpowiedzi_)
        p.odpowiedzi = odpowiedzi_(static_cast<uint32_t>(p.miejsce * kRUczenSize), m.r.DataSystemowa);
    return p;
}

bool PodgladPracowni::Koniec(std::size_t i) const {
    return Osadz(Na(i)).stan == Ukonczenie::kTak;
}

std::vector<PodgladPracowni::Podejscie> PodgladPracowni::WToku(const WallTime& teraz) const {
    std::vector<Podejscie> out;
    for (std::size_t i : Pokazane(teraz))
        if (!Koniec(i)) out.push_back(Opis(Na(i)));
    return out;
}

std::vector<PodgladPracowni::Podejscie> PodgladPracowni::Ukonczone(const WallTime& teraz) const {
    std::vector<Podejscie> out;
    const auto& v = Pokazane(teraz);
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if (Koniec(*it)) out.push_back(Opis(Na(*it)));
    return out;
}

int PodgladPracowni::Starsze(const WallTime& teraz) const {
    // The head's records count as another day's until found damaged.
    const int glowa = static_cast<int>(poczatek_) - glowa_uszkodzone_;
    return glowa + wziete_ - uszkodzone_ - static_cast<int>(Pokazane(teraz).size());
}

std::vector<std::string> PodgladPracowni::Ekran(const std::string& nazwa, int height,
                                                const WallTime& teraz, uint64_t teraz_ms,
                                                bool ascii, int width) const {
    char zegar[16];
    std::snprintf(zegar, sizeof zegar, "%02d:%02d:%02d", teraz.hour, teraz.minute, teraz.second);
    std::vector<std::string> mz{MZ("Podgląd pracowni: ") + Utf8ToMazovia(nazwa) + "  " + zegar +
                                MZ("   (q kończy)")};
    const std::size_t rows = height > 0 ? static_cast<std::size_t>(height) : 0;
    Podzial podzial = Podziel(teraz, teraz_ms);
    podzial.uklad = Rozloz(width, podzial.klasa);
    DopiszWToku(mz, podzial, rows, teraz, teraz_ms);
    DopiszUkonczone(mz, podzial, rows);
    if (int old = Starsze(teraz); old > 0 && mz.size() < rows)
        mz.push_back(MZ("Wpisy z innych dni (nie pokazane): ") + std::to_string(old));
    if (Uszkodzone() > 0 && mz.size() < rows)
        mz.push_back(MZ("Uszkodzone wpisy (nie pokazane): ") + std::to_string(Uszkodzone()));
    return NaKonsole(mz, rows, ascii);
}

// The widest layout whose row of titles of the runs in progress (the
// widest row) fits `width`: the bar first gives way, then the names.
PodgladPracowni::Uklad PodgladPracowni::Rozloz(int width, std::size_t klasa) const {
    Uklad u;
    u.klasa = std::clamp(klasa, kNajwezszaKlasa, kKlasaMax);
    if (width <= 0) return u;
    const auto w = static_cast<std::size_t>(width);
    // Everything before the progress column but the names.
    const std::size_t reszta = 1 + u.klasa + 1 + kTest + 1 + 11 + 2 + (odpowiedzi_ ? kPyt : 0);
    const std::size_t z_paskiem = u.kto + reszta + SzerokoscPostepu(kPasek) + kOdOdpowiedzi;
    if (z_paskiem <= w) return u;
    const std::size_t brak = z_paskiem - w;
    if (brak + kNajwezszyPasek <= kPasek) {
        u.pasek = kPasek - brak;
        return u;
    }
    // Without the bar the title "Postęp" and a blank take the column with
    // the two blanks before the time.
    u.pasek = 0;
    const std::size_t bez_paska = u.kto + reszta + SzerokoscPostepu(0) + 2 + kOdOdpowiedzi;
    // A class wider than the narrowest takes its room from the names.
    const std::size_t najwezsze = kNajwezszeKto - (u.klasa - kNajwezszaKlasa);
    if (bez_paska > w) u.kto = std::max(najwezsze, u.kto - std::min(u.kto, bez_paska - w));
    return u;
}

std::optional<uint64_t> PodgladPracowni::Cisza(const Miejsce& m, const WallTime& teraz,
                                               uint64_t teraz_ms) const {
    if (m.zmiana_ms) return teraz_ms - std::min(teraz_ms, *m.zmiana_ms);
    // No answer yet: silent since its start.
    if (m.r.AllPkt == 0) return static_cast<uint64_t>(SekundyOd(m.r.DataSystemowa, teraz)) * 1000;
    // Its last answer came before the view began: at least since then.
    if (start_ms_) return teraz_ms - std::min(teraz_ms, *start_ms_);
    return std::nullopt;
}

// One pass tells how many runs there are of each kind; rows are made only
// for those that fit. The runs silent past the limit go to the end of the
// runs in progress.
PodgladPracowni::Podzial PodgladPracowni::Podziel(const WallTime& teraz, uint64_t teraz_ms) const {
    Podzial p;
    std::vector<std::size_t> przerwane;
    for (std::size_t i : Pokazane(teraz)) {
        const Miejsce& m = Na(i);
        p.klasa = std::max(p.klasa, m.r.Klasa.size());
        if (Koniec(i)) {
            p.koniec.push_back(i);
            continue;
        }
        const std::optional<uint64_t> cisza = Cisza(m, teraz, teraz_ms);
        if (cisza && *cisza > cisza_ms_) {
            przerwane.push_back(i);
        } else {
            p.trwa.push_back(i);
            p.nieznany_czas = p.nieznany_czas || (!m.zmiana_ms && m.r.AllPkt != 0);
        }
        p.bez_testu = p.bez_testu || !Postep(Opis(m));
    }
    p.przerwane = przerwane.size();
    p.trwa.insert(p.trwa.end(), przerwane.begin(), przerwane.end());
    return p;
}

void PodgladPracowni::DopiszWToku(std::vector<std::string>& mz, const Podzial& p, std::size_t rows,
                                  const WallTime& teraz, uint64_t teraz_ms) const {
    mz.push_back("");
    std::string ile = MZ("W toku: ") + std::to_string(p.trwa.size());
    if (p.przerwane > 0) ile += MZ(" (przerwany?: ") + std::to_string(p.przerwane) + ")";
    mz.push_back(ile);
    std::string h = TytulyKolumn(p.uklad.kto, p.uklad.klasa);
    if (odpowiedzi_) Lewo(h, MZ("Pyt."), kPyt);
    Lewo(h, MZ("Postęp"), SzerokoscPostepu(p.uklad.pasek) + (p.uklad.pasek > 0 ? 0 : 2));
    h += MZ("Od odpowiedzi");
    mz.push_back(h);
    // Rows left for the runs in progress, keeping room for the notes below
    // them and for the finished ones' title and a line of them when there
    // are any.
    const std::size_t notes = p.bez_testu + p.nieznany_czas + (p.przerwane > 0);
    const std::size_t reserve = (p.koniec.empty() ? 2 : 5) + notes;
    const std::size_t n = p.trwa.size();
    std::size_t miejsce = rows > mz.size() + reserve ? rows - mz.size() - reserve : 0;
    // When they do not all fit, one row says what is above and below.
    if (n > miejsce) miejsce = miejsce > 1 ? miejsce - 1 : 1;
    miejsce = std::min(miejsce, n);
    strona_ = miejsce;
    od_wiersza_ = std::min<long>(od_wiersza_, static_cast<long>(n - miejsce));
    const auto od = static_cast<std::size_t>(od_wiersza_);
    for (std::size_t k = od; k < od + miejsce; ++k)
        mz.push_back(LiniaWToku(Opis(Na(p.trwa[k])), p.uklad, teraz, teraz_ms,
                                k + p.przerwane >= n));
    if (miejsce < n) {
        const std::size_t nizej = n - od - miejsce;
        std::string l = nizej > 0 ? MZ("... i jeszcze ") + std::to_string(nizej) : "...";
        if (od > 0) l += (nizej > 0 ? MZ(", wyżej ") : MZ(" wyżej ")) + std::to_string(od);
        mz.push_back(l + MZ("  (strzałki, PgUp, PgDn)"));
    }
    if (p.bez_testu)
        mz.push_back(
            MZ("[?]: brak pliku testu lub jego wersji; nie wiadomo, kiedy test się kończy"));
    if (p.nieznany_czas)
        mz.push_back(MZ("?: ostatnia odpowiedź padła przed uruchomieniem podglądu"));
    if (p.przerwane > 0)
        mz.push_back(MZ("przerwany?: bez odpowiedzi dłużej niż ") +
                     std::to_string(cisza_ms_ / 60000) + MZ(" min"));
}

// The run's columns, how many questions it answered, its progress and the
// time since its last answer.
std::string PodgladPracowni::LiniaWToku(const Podejscie& p, const Uklad& u, const WallTime& teraz,
                                        uint64_t teraz_ms, bool przerwany) const {
    std::string l = Kolumny(p.r, u.kto, u.klasa);
    if (odpowiedzi_) {
        std::string pyt = "-";
        if (p.odpowiedzi)
            pyt = std::to_string(*p.odpowiedzi) + " z " +
                  (p.test_znany ? std::to_string(p.pytania) : std::string("?"));
        Lewo(l, pyt, kPyt);
    }
    l += Pasek(p, u.pasek);
    l += "  ";
    // Silent past the limit: the mark in place of the time, which the
    // legend bounds.
    if (przerwany)
        l += MZ("przerwany?");
    else if (p.zmiana_ms)
        l += Czas(static_cast<int64_t>((teraz_ms - std::min(teraz_ms, *p.zmiana_ms)) / 1000));
    else if (p.r.AllPkt == 0)
        l += Czas(SekundyOd(p.r.DataSystemowa, teraz));  // no answer since the start
    else
        l += "?";
    return l;
}

// The finished runs, the latest first, with their grades and start times.
void PodgladPracowni::DopiszUkonczone(std::vector<std::string>& mz, const Podzial& p,
                                      std::size_t rows) const {
    const std::vector<std::size_t>& koniec = p.koniec;
    mz.push_back("");
    mz.push_back(MZ("Ukończone: ") + std::to_string(koniec.size()));
    if (!koniec.empty())
        mz.push_back(TytulyKolumn(p.uklad.kto, p.uklad.klasa) + MZ("Ocena  Początek"));
    for (std::size_t n = 0; n < koniec.size(); ++n) {
        const Miejsce& m = Na(koniec[koniec.size() - 1 - n]);
        if (mz.size() + 2 > rows && n + 1 < koniec.size()) {
            mz.push_back(MZ("... i jeszcze ") + std::to_string(koniec.size() - n));
            break;
        }
        std::string l = Kolumny(m.r, p.uklad.kto, p.uklad.klasa);
        const Osad o = Osadz(m);
        Lewo(l, std::string(1, o.wersja->Ocena(m.r.Pkt, m.r.AllPkt)), 7);
        const DateTime d = UnpackTime(m.r.DataSystemowa);
        char start[8];
        std::snprintf(start, sizeof start, "%02u:%02u", d.Hour % 100u, d.Min % 100u);
        l += start;
        mz.push_back(l);
    }
}

// The lines as the console shows them; until the file is there, a line
// that says the view waits for it.
std::vector<std::string> PodgladPracowni::NaKonsole(const std::vector<std::string>& mz,
                                                    std::size_t rows, bool ascii) const {
    std::vector<std::string> out;
    out.reserve(mz.size() + 2);
    for (const std::string& l : mz) out.push_back(DoKonsoli(l, ascii));
    if (!plik_jest_) {
        // The ellipsis has no place in the letters of the records, so the
        // line is added as the terminal will show it.
        out.insert(out.begin() + 1, "");
        out.insert(out.begin() + 2,
                   ascii ? "Czekam na pierwszy wynik..." : "Czekam na pierwszy wynik…");
        if (out.size() > rows) out.resize(std::max<std::size_t>(rows, 3));
    }
    return out;
}

}  // namespace mtw
