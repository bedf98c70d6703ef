#include "odpowiedzi.h"

#include <algorithm>
#include <iostream>

#include "commands.h"
#include "platform/base/file.h"
#include "platform/base/settings.h"
#include "records/dziennik.h"
#include "results/arkusz.h"
#include "results/podsumowanie.h"
#include "results/statystyka.h"
#include "results/wyniki.h"

namespace mtw::tool {
namespace {

[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw results: " + utf8};
}

TestyStatystyki Testy(const std::string& path, const std::string& testy) {
    return TestyStatystykiWKatalogach(KatalogiTestow(path, testy));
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
    if (!d)
        Fail(std::string("brak dziennika odpowiedzi ") + kNazwaDziennika + " obok pliku " + path +
             " (testy zapisują go, gdy MTW_JOURNAL nie jest 0)");
    return *d;
}

}  // namespace

std::string StatystykaPytanTekst(const std::string& path, const std::string& testy, bool ascii) {
    Odczyt o(path, Wymagany(path));
    const StatystykaPytan s = LiczStatystyke(o.Wyniki(), o.Dziennik(),
                                             Testy(path, testy));
    o.Sprawdz();
    o.Zglos();
    return StatystykaTekst(s, ascii);
}

void WypiszArkusze(const std::string& path, const std::string& testy, const std::string& kto,
                   bool ascii, const Pisz& pisz) {
    Odczyt o(path, Wymagany(path));
    ZbieraczArkuszy z(kto, o.Arkusze());
    const std::size_t ile = z.Przejrzyj();
    o.Sprawdz();
    if (ile == 0) Fail("żadne podejście w " + path + " nie pasuje do: " + kto);
    const TestyStatystyki t = Testy(path, testy);
    const SzukajTestu skale = TestyWynikow(path, testy);
    bool pierwszy = true;
    z.Oddaj([&](const ArkuszOdpowiedzi& a) {
        pisz((pierwszy ? "" : "\n") + ArkuszTekst(a, t, skale, ascii));
        pierwszy = false;
    });
    o.Sprawdz();
    o.Zglos();
}

void SekcjeOdpowiedziHtml(const std::string& path, const std::string& testy,
                          const std::string& kto, const Pisz& pisz) {
    auto d = DziennikObok(path);
    if (!d) return;
    const TestyStatystyki t = Testy(path, testy);
    const SzukajTestu skale = TestyWynikow(path, testy);
    {
        Odczyt o(path, *d);
        const StatystykaPytan s = LiczStatystyke(o.Wyniki(), o.Dziennik(), t);
        o.Sprawdz();
        if (const std::string u = o.Uszkodzenia(); !u.empty())
            pisz("<p>" + Html(u) + ".</p>\n");
        pisz(StatystykaHtml(s));
        o.Zglos();
    }
    Odczyt o(path, *d);
    ZbieraczArkuszy z(kto, o.Arkusze());
    z.Przejrzyj();
    o.Sprawdz();
    bool pierwszy = true;
    z.Oddaj([&](const ArkuszOdpowiedzi& a) {
        // Of the last lesson, only the runs that answered something.
        if (kto.empty() && a.odpowiedzi.empty()) return;
        if (pierwszy) pisz(NaglowekArkuszyHtml());
        pierwszy = false;
        pisz(ArkuszHtml(a, t, skale));
    });
    o.Sprawdz();
}

}  // namespace mtw::tool
