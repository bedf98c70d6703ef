/*
 * Checks a results file against the answers journal beside it and puts the differences into words.
 * SzukajSladow first reads the whole journal, summing points and maxima per run in a hash map,
 * then walks the results records and looks up each sound one by its byte position and start time.
 * Journal runs that no record claimed are counted last, and OpisSladow turns the figures into
 * Polish lines.
 */
#include "results/slady.h"

#include <unordered_map>

#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "records/dziennik.h"
#include "records/ruczen.h"
#include "results/wyniki.h"

namespace mtw {
namespace {

// What the journal holds of one run.
struct Odpowiedzi {
    uint32_t pkt = 0, max = 0;
    bool ma_zapis = false;
};

uint64_t Klucz(uint32_t pos, uint32_t start) {
    // Position fills the high half and start time the low one, so 2 and 5 give 0x200000005 and no
    // two pairs collide.
    return static_cast<uint64_t>(pos) << 32 | start;
}

constexpr std::size_t kPrzyklady = 3;

void Przyklad(SladyManipulacji& s, const RUczen& r, std::size_t nr) {
    if (s.przyklady.size() >= kPrzyklady) return;
    s.przyklady.push_back(MazoviaToUtf8(r.Imie + " " + r.Nazwisko) + " (nr " +
                          std::to_string(nr + 1) + ")");
}

}  // namespace

Result<SladyManipulacji> SzukajSladow(const std::string& wyniki, uint32_t klucz_wynikow,
                                      uint32_t klucz_dziennika) {
    SladyManipulacji s;
    CzytnikWynikow cw;
    MTW_TRY(cw.Otworz(wyniki));
    const std::optional<std::string> dziennik = DziennikObok(wyniki);
    // Without a journal nothing is compared: the counts stay 0, and only `dziennik` tells this
    // from agreement.
    if (!dziennik) return s;
    s.dziennik = true;
    std::unordered_map<uint64_t, Odpowiedzi> runs;
    CzytnikDziennika cd;
    MTW_TRY(cd.Otworz(*dziennik));
    for (RDziennik d; cd.Nastepny(&d, klucz_dziennika);) {
        Odpowiedzi& o = runs[Klucz(static_cast<uint32_t>(d.PozWyniku), d.DataStartu)];
        o.pkt += d.Pkt;
        o.max += d.MaxPkt;
        const uint64_t po = static_cast<uint64_t>(static_cast<uint32_t>(d.PozWyniku)) + kRUczenSize;
        if (po > s.koniec_dziennika) s.koniec_dziennika = po;
    }
    // The loop above can stop at a failure as well as at the journal's end; checking here keeps
    // partial sums from being compared.
    MTW_TRY(cd.Stan());
    s.rozmiar = cw.Ile() * kRUczenSize + cw.Reszta();
    RUczen r;
    std::size_t nr = 0;
    // `nr` also advances past records that are skipped, because the lookup computes the byte
    // position from it.
    for (Wpis w; (w = cw.Nastepny(&r, klucz_wynikow)) != Wpis::kKoniec; ++nr) {
        if (w != Wpis::kDobry) continue;
        auto it = runs.find(Klucz(static_cast<uint32_t>(nr * kRUczenSize), r.DataSystemowa));
        if (it == runs.end()) {
            // A run with no answer yet has nothing in the journal.
            if (r.Pkt != 0 || r.AllPkt != 0) {
                ++s.bez_dziennika;
                Przyklad(s, r, nr);
            }
            continue;
        }
        // Set before the comparison, so a run that disagrees is not counted as missing too.
        it->second.ma_zapis = true;
        if (it->second.pkt != r.Pkt || it->second.max != r.AllPkt) {
            ++s.niezgodne;
            Przyklad(s, r, nr);
        }
    }
    MTW_TRY(cw.Stan());
    // Runs cut off the end of the file land here too, besides making Krotszy() true.
    for (const auto& [klucz, o] : runs)
        if (!o.ma_zapis) ++s.bez_zapisu;
    return s;
}

std::vector<std::string> OpisSladow(const SladyManipulacji& s) {
    std::vector<std::string> out;
    if (s.Krotszy())
        out.push_back("plik wyników jest krótszy, niż mówi dziennik odpowiedzi (dziennik zna zapis "
                      "do bajtu " + std::to_string(s.koniec_dziennika) + ", plik ma " +
                      std::to_string(s.rozmiar) + "): zapisy zostały ucięte");
    if (s.niezgodne)
        out.push_back("zapisów niezgodnych z dziennikiem odpowiedzi (punkty albo maksimum inne niż "
                      "suma odpowiedzi): " + std::to_string(s.niezgodne));
    if (s.bez_dziennika)
        out.push_back("zapisów z punktami bez żadnej odpowiedzi w dzienniku: " +
                      std::to_string(s.bez_dziennika));
    if (s.bez_zapisu)
        out.push_back("podejść z dziennika bez swojego zapisu w pliku wyników (usunięty albo "
                      "nadpisany): " + std::to_string(s.bez_zapisu));
    if (!out.empty() && !s.przyklady.empty()) {
        std::string p = "np.";
        for (const std::string& e : s.przyklady) p += " " + e + ",";
        // Turns the last comma into a semicolon: "np. A (nr 1), B (nr 2);".
        p.back() = ';';
        out.push_back(p + " podejście trwające w tej chwili może się tu znaleźć przez chwilę");
    }
    return out;
}

}  // namespace mtw
