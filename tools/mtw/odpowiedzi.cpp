/*
 * Turns a results file and the answer journal beside it into question statistics and answer
 * sheets, as plain text or HTML. Odczyt opens both files and lends them out as callbacks that the
 * counting and collecting functions pull records from. Those callbacks return only true or false,
 * so a fault looks like the end of the file; Sprawdz therefore has to be called after each reading
 * and before its output is returned. Without a journal the text functions refuse the command,
 * while the HTML one returns an empty string.
 */
#include "odpowiedzi.h"

#include "commands.h"
#include "platform/base/file.h"
#include "platform/base/settings.h"
#include "records/dziennik.h"
#include "results/arkusz.h"
#include "results/statystyka.h"
#include "results/wyniki.h"

namespace mtw::tool {
namespace {

[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw results: " + utf8};
}

// An empty testy means that the tests lie in the directory of the results file.
std::string KatalogTestow(const std::string& path, const std::string& testy) {
    return testy.empty() ? DirName(path) : testy;
}

// The results file and the journal read together; any fault of either
// refuses the whole command, so no figure rests on half a file.
class Odczyt {
  public:
    Odczyt(const std::string& path, const std::string& dziennik) : path_(path), dz_path_(dziennik) {
        if (const Result<void> o = wyniki_.Otworz(path); !o) Fail(BladPlikuWynikow(o.error()));
        if (const Result<void> o = dziennik_.Otworz(dziennik); !o)
            Fail(dziennik + ": " + ErrorText(o.error().err));
    }
    // The callback holds this, so it must not be used after its Odczyt is gone; the same goes for
    // the two below.
    ZrodloWynikow Wyniki() {
        return [this](RUczen* r) { return wyniki_.Nastepny(r, CurrentSettings().results_key); };
    }
    std::function<bool(RDziennik*)> Nastepny() {
        return
            [this](RDziennik* r) { return dziennik_.Nastepny(r, CurrentSettings().answers_key); };
    }
    ZrodloDziennika Dziennik() {
        // The second function starts the journal over for another pass. It checks first, so a
        // fault in the pass just made ends the command instead of being followed by a new reading.
        return {Nastepny(), [this] {
                    Sprawdz();
                    return dziennik_.OdPoczatku().ok();
                }};
    }
    // Refuses a read error or damage met so far.
    void Sprawdz() const {
        if (!wyniki_.Stan()) Fail(BladPlikuWynikow(wyniki_.Stan().error()));
        if (!dziennik_.Stan()) Fail(dz_path_ + ": " + ErrorText(dziennik_.Stan().error().err));
        if (dziennik_.Uszkodzony())
            Fail(dz_path_ +
                 ": dziennik odpowiedzi uszkodzony (albo zapisany innym kluczem "
                 "MTW_ANSWERS_KEY) od bajtu " +
                 std::to_string(dziennik_.Miejsce()));
    }

  private:
    std::string path_, dz_path_;
    CzytnikWynikow wyniki_;
    CzytnikDziennika dziennik_;
};

// Gives the path of the journal next to the results file, or refuses when there is none, so
// callers can use the result at once.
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
                                             TestyStatystykiWKatalogu(KatalogTestow(path, testy)));
    o.Sprawdz();
    return StatystykaTekst(s, ascii);
}

std::string ArkuszeTekst(const std::string& path, const std::string& testy, const std::string& kto,
                         bool ascii) {
    Odczyt o(path, Wymagany(path));
    const std::vector<ArkuszOdpowiedzi> a = ZbierzArkusze(kto, o.Wyniki(), o.Nastepny());
    o.Sprawdz();
    // This comes after Sprawdz, so that a damaged file is reported as damaged and not as one
    // without a match.
    if (a.empty()) Fail("żadne podejście w " + path + " nie pasuje do: " + kto);
    const TestyStatystyki t = TestyStatystykiWKatalogu(KatalogTestow(path, testy));
    std::string out;
    // The line break goes before each sheet but the first, so none is left over at the end.
    for (std::size_t i = 0; i < a.size(); ++i) out += (i ? "\n" : "") + ArkuszTekst(a[i], t, ascii);
    return out;
}

std::string SekcjeOdpowiedziHtml(const std::string& path, const std::string& testy,
                                 const std::string& kto) {
    auto d = DziennikObok(path);
    if (!d) return {};
    const TestyStatystyki t = TestyStatystykiWKatalogu(KatalogTestow(path, testy));
    std::string out;
    {
        // The block closes both files before they are opened again below, where the sheets need
        // their own reading from the start.
        Odczyt o(path, *d);
        out += StatystykaHtml(LiczStatystyke(o.Wyniki(), o.Dziennik(), t));
        o.Sprawdz();
    }
    Odczyt o(path, *d);
    std::vector<ArkuszOdpowiedzi> a = ZbierzArkusze(kto, o.Wyniki(), o.Nastepny());
    o.Sprawdz();
    // Without kto, sheets that have no answers in the journal are left out; when kto is given they
    // stay, so the attempt asked for is still shown.
    if (kto.empty())
        std::erase_if(a, [](const ArkuszOdpowiedzi& x) { return x.odpowiedzi.empty(); });
    return out + ArkuszeHtml(a, t);
}

}  // namespace mtw::tool
