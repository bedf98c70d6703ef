#include "lister/wyniki.h"

#include <istream>
#include <ostream>

#include "lister/linia.h"
#include "platform/base/console.h"
#include "platform/base/file.h"
#include "platform/base/settings.h"
#include "records/plik_wynikow.h"

namespace mtw {
namespace {

void CzekajNaEnter(std::istream& in) {
    std::string line;
    std::getline(in, line);
}

void Strona(std::ostream& out, bool czysc) {
    if (czysc) out << kClearScreen;
    out << NaglowekWynikow() << '\n';
}

}  // namespace

void ListujWyniki(const std::optional<std::string>& plik, uint32_t key, std::istream& in,
                  std::ostream& out, bool czysc) {
    Strona(out, czysc);
    int licznik = 1;
    const std::size_t n = plik ? plik->size() / kRUczenSize : 0;
    std::string_view dane = plik ? std::string_view(*plik) : std::string_view();
    for (std::size_t i = 0; i < n; ++i) {
        RUczen r = OdszyfrujRekord(dane.substr(i * kRUczenSize, kRUczenSize), key);
        out << DoKonsoli(LiniaWyniku(r)) << '\n';
        if (licznik == kWierszyNaStronie) {
            licznik = 0;
            out << "Wcisnij <ENTER> aby obejzec dalsza czesc listy!" << std::endl;
            CzekajNaEnter(in);
            Strona(out, czysc);
        }
        ++licznik;
    }
    out << '\n' << "Wcisnij <ENTER>" << std::endl;
    CzekajNaEnter(in);
}

std::optional<std::string> ZnajdzPlikWynikow(const std::string& dir) {
    auto name = FindIgnoringCase(dir.empty() ? "." : dir, kNazwaWynikow);
    if (!name) return std::nullopt;
    return dir.empty() ? *name : JoinPath(dir, *name);
}

std::optional<std::string> CzytajCalyPlik(const std::string& path, int* err) {
    File f;
    *err = f.Open(path, OpenMode::kRead);
    if (*err != 0) return std::nullopt;
    std::string data;
    uint64_t size = 0;
    if (f.Size(&size) == 0) data.reserve(static_cast<std::size_t>(size));
    char buf[64 * 1024];
    for (;;) {
        std::size_t got = 0;
        *err = f.Read(buf, sizeof buf, &got);
        if (*err != 0) return std::nullopt;
        if (got == 0) break;
        data.append(buf, got);
    }
    f.Close();
    return data;
}

std::vector<RUczen> RekordyWynikow(std::string_view plik, uint32_t key, std::size_t* reszta) {
    const std::size_t n = plik.size() / kRUczenSize;
    std::vector<RUczen> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(OdszyfrujRekord(plik.substr(i * kRUczenSize, kRUczenSize), key));
    if (reszta) *reszta = plik.size() % kRUczenSize;
    return out;
}

int Wyniki(std::istream& in, std::ostream& out, bool czysc) {
    std::optional<std::string> dane;
    if (auto path = ZnajdzPlikWynikow("")) {
        int err = 0;
        dane = CzytajCalyPlik(*path, &err);
    }
    ListujWyniki(dane, CurrentSettings().results_key, in, out, czysc);
    return 0;
}

}  // namespace mtw
