#include "odpowiedzi.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include "commands.h"
#include "platform/base/file.h"
#include "platform/base/settings.h"
#include "records/dziennik.h"
#include "results/arkusz.h"
#include "results/podsumowanie.h"
#include "results/skala_testu.h"
#include "results/uczen.h"
#include "results/ukonczenie.h"
#include "results/statystyka.h"
#include "results/wyniki.h"

namespace mtw::tool {
namespace {

[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw results: " + utf8};
}

// The tests of results file `path` (KatalogiTestow), their other versions
// looked for beside every file of `pliki` too (an archive keeps the tests
// it was taken on beside its results).
TestyStatystyki Testy(const std::string& path, const std::string& testy,
                      const std::vector<std::string>& pliki = {}) {
    std::vector<std::string> obok{DirName(path)};
    for (const std::string& p : pliki) obok.push_back(DirName(p));
    return TestyStatystykiWKatalogach(KatalogiTestow(path, testy), std::move(obok));
}

// The results file and the journal read together; a read error of either
// refuses the whole command, so no figure rests on half a file. Damage in
// the journal is passed over by its reader and told (Zglos): the answers of
// the runs around it stay in the reports. A journal with no record at all
// among its damage (another MTW_ANSWERS_KEY, say) is refused.
class Odczyt {
  public:
    Odczyt(const std::string& path, const std::string& dziennik) : path_(path), dz_path_(dziennik) {
        OtworzWyniki();
        if (const Result<void> o = dziennik_.Otworz(dziennik); !o)
            Fail(dziennik + ": " + ErrorText(o.error().err));
    }
    ZrodloWynikow Wyniki() {
        return [this](RUczen* r) { return wyniki_->Nastepny(r, CurrentSettings().results_key); };
    }
    // The results and the journal, the results read again from the start
    // for each reading asked for.
    ZrodloArkuszy Arkusze() {
        return {[this] {
                    Sprawdz();
                    OtworzWyniki();
                    return Wyniki();
                },
                Dziennik()};
    }
    std::function<bool(RDziennik*)> Nastepny() {
        return
            [this](RDziennik* r) { return dziennik_.Nastepny(r, CurrentSettings().answers_key); };
    }
    ZrodloDziennika Dziennik() {
        return {Nastepny(), [this] {
                    Sprawdz();
                    return dziennik_.OdPoczatku().ok();
                }};
    }
    // Refuses a read error met so far, and a journal that is damage only;
    // keeps the damage of the reading for Zglos.
    void Sprawdz() {
        if (!wyniki_->Stan()) Fail(BladPlikuWynikow(wyniki_->Stan().error()));
        if (!dziennik_.Stan()) Fail(dz_path_ + ": " + ErrorText(dziennik_.Stan().error().err));
        if (dziennik_.Uszkodzenia().miejsca >= uszkodzenia_.miejsca)
            uszkodzenia_ = dziennik_.Uszkodzenia();
        przeczytane_ = std::max(przeczytane_, dziennik_.Przeczytane());
        if (uszkodzenia_.miejsca > 0 && przeczytane_ == 0)
            Fail(dz_path_ +
                 ": dziennik odpowiedzi uszkodzony (albo zapisany innym kluczem "
                 "MTW_ANSWERS_KEY) od bajtu " +
                 std::to_string(uszkodzenia_.pierwsze));
    }
    // The damage passed over, in one line ("" when there was none).
    std::string Uszkodzenia() const {
        if (uszkodzenia_.miejsca == 0) return "";
        return dz_path_ + ": uszkodzonych miejsc dziennika odpowiedzi: " +
               std::to_string(uszkodzenia_.miejsca) + " (" + std::to_string(uszkodzenia_.bajty) +
               " bajtów, pierwsze od bajtu " + std::to_string(uszkodzenia_.pierwsze) +
               "); pominięte, odpowiedzi pozostałych podejść są w raporcie";
    }
    // Tells the damage passed over on the error output.
    void Zglos() const {
        if (const std::string u = Uszkodzenia(); !u.empty()) std::cerr << "mtw results: " << u << "\n";
    }

  private:
    void OtworzWyniki() {
        wyniki_.emplace();
        if (const Result<void> o = wyniki_->Otworz(path_); !o) Fail(BladPlikuWynikow(o.error()));
    }
    std::string path_, dz_path_;
    std::optional<CzytnikWynikow> wyniki_;
    CzytnikDziennika dziennik_;
    UszkodzeniaDziennika uszkodzenia_;
    std::size_t przeczytane_ = 0;
};

std::string Wymagany(const std::string& path) {
    auto d = DziennikObok(path);
    // A results file moved without its journal is the usual cause: the
    // teacher is told where the journal should lie.
    if (!d)
        Fail(std::string("brak dziennika odpowiedzi: powinien leżeć w ") +
             JoinPath(DirName(path), kNazwaDziennika) +
             ", obok pliku wyników (plik wyników przeniesiony bez niego? wtedy przenieś go "
             "tam; testy nie zapisują go, gdy MTW_JOURNAL=0)");
    return *d;
}

// Every file with its journal, opened together; the journal of each is
// required.
using Odczyty = std::vector<std::unique_ptr<Odczyt>>;
Odczyty Otworz(const std::vector<std::string>& paths) {
    Odczyty o;
    for (const std::string& p : paths) o.push_back(std::make_unique<Odczyt>(p, Wymagany(p)));
    return o;
}

std::vector<ZrodloPliku> Zrodla(Odczyty& o) {
    std::vector<ZrodloPliku> z;
    for (auto& k : o) {
        ZrodloArkuszy a = k->Arkusze();
        z.push_back({std::move(a.wyniki), std::move(a.dziennik)});
    }
    return z;
}

void Sprawdz(Odczyty& o) {
    for (auto& k : o) k->Sprawdz();
}

void Zglos(const Odczyty& o) {
    for (const auto& k : o) k->Zglos();
}

// How many records each file held when the table was made, so that a
// run's number in the table of all the files can be found in its own.
std::size_t Rekordy(const std::string& path) {
    CzytnikWynikow c;
    if (const Result<void> r = c.Otworz(path); !r) Fail(BladPlikuWynikow(r.error()));
    return c.Ile();
}

bool SameCyfry(const std::string& s) {
    return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

// The sheets `kto` picks from one file, the numbers those of the table of
// all the files (`przed` records lie in the files before it).
std::size_t ArkuszePliku(const std::string& path, const std::string& kto, std::size_t przed,
                         const std::function<void(const ArkuszOdpowiedzi&)>& oddaj) {
    std::string wlasny = kto;
    if (SameCyfry(kto)) {
        const std::size_t nr = std::stoul(kto);
        if (nr <= przed) return 0;
        wlasny = std::to_string(nr - przed);
    }
    Odczyt o(path, Wymagany(path));
    ZbieraczArkuszy z(wlasny, o.Arkusze());
    const std::size_t ile = z.Przejrzyj();
    o.Sprawdz();
    z.Oddaj([&](const ArkuszOdpowiedzi& a) {
        ArkuszOdpowiedzi b = a;
        b.numer += przed;
        oddaj(b);
    });
    o.Sprawdz();
    o.Zglos();
    return ile;
}

// The student's sheets that hold answers, from every file with a journal,
// numbered as in the table of all the files.
using OddajKarte = std::function<void(const std::string& path, const ArkuszOdpowiedzi&,
                                       const TestyStatystyki&, const SzukajTestu&)>;
void KartyUcznia(const std::vector<std::string>& paths, const std::string& testy,
                 const std::string& kto, const OddajKarte& oddaj) {
    std::size_t przed = 0;
    for (const std::string& path : paths) {
        if (DziennikObok(path)) {
            const TestyStatystyki t = Testy(path, testy);
            const SzukajTestu skale = TestyWynikow(path, testy);
            ArkuszePliku(path, kto, przed, [&](const ArkuszOdpowiedzi& a) {
                if (!a.odpowiedzi.empty()) oddaj(path, a, t, skale);
            });
        }
        przed += Rekordy(path);
    }
}

// Every record of the files, for the student's year, each judged by its
// own file's judge.
void Zbierz(const std::vector<std::string>& paths, const std::string& testy, RokUcznia& rok) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const Sedzia sedzia = Sedzia::DlaPliku(paths[i], testy);
        CzytnikWynikow c;
        if (const Result<void> o = c.Otworz(paths[i]); !o) Fail(BladPlikuWynikow(o.error()));
        RUczen r;
        std::size_t nr = 0;
        for (Wpis w; (w = c.Nastepny(&r, CurrentSettings().results_key)) != Wpis::kKoniec;)
            if (++nr, w == Wpis::kDobry) rok.Dodaj(i, nr, r, sedzia);
        if (!c.Stan()) Fail(BladPlikuWynikow(c.Stan().error()));
    }
}

}  // namespace

std::string StatystykaPytanTekst(const std::vector<std::string>& paths, const std::string& testy,
                                 bool ascii, bool trend) {
    Odczyty o = Otworz(paths);
    const StatystykaPytan s =
        LiczStatystyke(Zrodla(o), Testy(paths.back(), testy, paths));
    Sprawdz(o);
    Zglos(o);
    return trend ? TrendTekst(s, ascii) : StatystykaTekst(s, ascii);
}

void WypiszArkusze(const std::vector<std::string>& paths, const std::string& testy,
                   const std::string& kto, bool ascii, const Pisz& pisz) {
    bool pierwszy = true;
    std::size_t ile = 0, przed = 0;
    for (const std::string& path : paths) {
        const TestyStatystyki t = Testy(path, testy);
        const SzukajTestu skale = TestyWynikow(path, testy);
        ile += ArkuszePliku(path, kto, przed, [&](const ArkuszOdpowiedzi& a) {
            pisz((pierwszy ? "" : "\n") + (paths.size() > 1 ? "[" + path + "]\n" : "") +
                 ArkuszTekst(a, t, skale, ascii));
            pierwszy = false;
        });
        przed += Rekordy(path);
    }
    if (ile == 0)
        Fail("żadne podejście w " + (paths.size() > 1 ? std::string("podanych plikach") : paths[0]) +
             " nie pasuje do: " + kto);
}

void SekcjeOdpowiedziHtml(const std::vector<std::string>& paths, const std::string& testy,
                          const std::string& kto, const Pisz& pisz) {
    // The files that have a journal; the page says which have none.
    std::vector<std::string> z_dziennikiem, bez;
    for (const std::string& p : paths) (DziennikObok(p) ? z_dziennikiem : bez).push_back(p);
    if (z_dziennikiem.empty()) return;
    if (!bez.empty()) {
        std::string s;
        for (const std::string& p : bez) s += (s.empty() ? "" : ", ") + p;
        pisz("<p class=\"uwaga\">" + Html("Bez dziennika odpowiedzi (pytania i karty bez nich): " + s) +
             "</p>\n");
    }
    {
        Odczyty o = Otworz(z_dziennikiem);
        const TestyStatystyki t = Testy(paths.back(), testy, paths);
        const StatystykaPytan s = LiczStatystyke(Zrodla(o), t);
        Sprawdz(o);
        for (const auto& k : o)
            if (const std::string u = k->Uszkodzenia(); !u.empty())
                pisz("<p>" + Html(u) + ".</p>\n");
        pisz(StatystykaHtml(s));
        Zglos(o);
    }
    // The sheets of the last lesson are those of the lab's own file, which
    // comes last; those `kto` picks come from every file.
    bool pierwszy = true;
    std::size_t przed = 0;
    for (const std::string& path : paths) {
        const bool ma = std::find(z_dziennikiem.begin(), z_dziennikiem.end(), path) !=
                        z_dziennikiem.end();
        const TestyStatystyki t = Testy(path, testy);
        const SzukajTestu skale = TestyWynikow(path, testy);
        if (ma && (!kto.empty() || path == z_dziennikiem.back()))
            ArkuszePliku(path, kto, przed, [&](const ArkuszOdpowiedzi& a) {
                // Of the last lesson, only the runs that answered something.
                if (kto.empty() && a.odpowiedzi.empty()) return;
                if (pierwszy) pisz(NaglowekArkuszyHtml());
                pierwszy = false;
                pisz(ArkuszHtml(a, t, skale));
            });
        if (SameCyfry(kto)) przed += Rekordy(path);
    }
}

void WypiszUcznia(const std::vector<std::string>& paths, const std::string& testy,
                  const std::string& kto, bool ascii, const Pisz& pisz) {
    if (SameCyfry(kto)) Fail("--student: podaj imię, nazwisko lub oba, nie numer");
    RokUcznia rok(kto);
    Zbierz(paths, testy, rok);
    const std::vector<PodejscieUcznia> p = rok.Podejscia();
    if (p.empty()) Fail("żadne podejście nie pasuje do: " + kto);
    pisz(RokUczniaTekst(kto, p, paths, ascii));
    // The answer sheets, where the journal has them.
    bool naglowek = false;
    KartyUcznia(paths, testy, kto,
                [&](const std::string& path, const ArkuszOdpowiedzi& a, const TestyStatystyki& t,
                    const SzukajTestu& skale) {
                    if (!naglowek) pisz("\nKarty odpowiedzi\n");
                    naglowek = true;
                    pisz("\n" + (paths.size() > 1 ? "[" + path + "]\n" : "") +
                         ArkuszTekst(a, t, skale, ascii));
                });
}

void SekcjaUczniaHtml(const std::vector<std::string>& paths, const std::string& testy,
                      const std::string& kto, const Pisz& pisz) {
    if (SameCyfry(kto)) Fail("--student: podaj imię, nazwisko lub oba, nie numer");
    RokUcznia rok(kto);
    Zbierz(paths, testy, rok);
    pisz(RokUczniaHtml(kto, rok.Podejscia(), paths));
    bool naglowek = false;
    KartyUcznia(paths, testy, kto,
                [&](const std::string&, const ArkuszOdpowiedzi& a, const TestyStatystyki& t,
                    const SzukajTestu& skale) {
                    if (!naglowek) pisz(NaglowekArkuszyHtml());
                    naglowek = true;
                    pisz(ArkuszHtml(a, t, skale));
                });
}

}  // namespace mtw::tool
