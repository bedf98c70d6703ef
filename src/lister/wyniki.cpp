/*
 * Decodes the fixed-size records of a results file and shows them page by page. Bytes pass through
 * OdczytajWpis, which deciphers and checks one record, to a paging loop that pulls records from a
 * callback, so the same loop serves a string in memory and the block reader CzytnikWynikow.
 * RekordyWynikow uses the same decoding step to fill a vector and prints nothing. The reader has
 * to be opened before records are asked of it, and its error is checked after the loop, because a
 * failed read and a normal end both arrive as kKoniec.
 */
#include "lister/wyniki.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <new>
#include <ostream>

#include "lister/linia.h"
#include "model/szyfr.h"
#include "platform/base/console.h"
#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"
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

// Works on a local copy, since the deciphering changes the bytes in place. A short record is
// padded with zeros so that a full kRUczenSize bytes can be deciphered, and the size check then
// still reports it as kUszkodzony. `r` is written only for kDobry; otherwise it keeps its earlier
// contents.
Wpis OdczytajWpis(std::string_view stored, uint32_t key, RUczen* r) {
    uint8_t buf[kRUczenSize] = {};
    std::memcpy(buf, stored.data(), std::min(stored.size(), kRUczenSize));
    OdszyfrR(ToLcrc(key), buf, static_cast<int32_t>(kRUczenSize));
    const std::string_view plain(reinterpret_cast<const char*>(buf), kRUczenSize);
    if (stored.size() != kRUczenSize || !RUczenMozliwy(plain)) return Wpis::kUszkodzony;
    RUczenFromBytes(plain, r);
    return Wpis::kDobry;
}

void ListujWyniki(const std::optional<std::string>& plik, uint32_t key, std::istream& in,
                  std::ostream& out, bool czysc) {
    // The division drops an incomplete last record: 2 * kRUczenSize + 5 bytes give n = 2, and the
    // last 5 bytes are not visited.
    const std::size_t n = plik ? plik->size() / kRUczenSize : 0;
    std::string_view dane = plik ? std::string_view(*plik) : std::string_view();
    std::size_t i = 0;
    ListujWyniki(
        [&](RUczen* r) {
            if (i >= n) return Wpis::kKoniec;
            // The index moves on even when the record is damaged, so one bad record costs one line
            // and not the rest of the list.
            return OdczytajWpis(dane.substr(i++ * kRUczenSize, kRUczenSize), key, r);
        },
        [] { return false; }, in, out, czysc);
}

bool ListujWyniki(const std::function<Wpis(RUczen*)>& nastepny, const std::function<bool()>& blad,
                  std::istream& in, std::ostream& out, bool czysc) {
    Strona(out, czysc);
    int licznik = 1;
    RUczen r;
    for (Wpis w; (w = nastepny(&r)) != Wpis::kKoniec;) {
        out << (w == Wpis::kDobry ? DoKonsoli(LiniaWyniku(r)) : LiniaUszkodzona()) << '\n';
        if (licznik == kWierszyNaStronie) {
            licznik = 0;
            out << "Wcisnij <ENTER> aby obejzec dalsza czesc listy!" << std::endl;
            CzekajNaEnter(in);
            Strona(out, czysc);
        }
        ++licznik;
    }
    // After a failed read the closing prompt is skipped, and the caller reports the error without
    // waiting for Enter.
    if (blad()) return false;
    out << '\n' << "Wcisnij <ENTER>" << std::endl;
    CzekajNaEnter(in);
    return true;
}

std::optional<std::string> ZnajdzPlikWynikow(const std::string& dir) {
    auto name = FindEntryIgnoringCase(dir.empty() ? "." : dir, kNazwaWynikow);
    if (!name) return std::nullopt;
    // An empty `dir` is searched as "." but the name comes back bare, without a directory in
    // front.
    return dir.empty() ? *name : JoinPath(dir, *name);
}

int CzytnikWynikow::Otworz(const std::string& path) {
    blad_ = file_.OpenRegular(path, OpenMode::kRead, kMaxResultsFileSize);
    uint64_t size = 0;
    if (blad_ == 0) blad_ = file_.Size(&size);
    // On failure both counts become 0 and `blad_` stays set, so Nastepny gives kKoniec at once.
    ile_ = blad_ == 0 ? static_cast<std::size_t>(size / kRUczenSize) : 0;
    reszta_ = blad_ == 0 ? static_cast<std::size_t>(size % kRUczenSize) : 0;
    return blad_;
}

Wpis CzytnikWynikow::Nastepny(RUczen* r, uint32_t key) {
    if (blad_ != 0 || przeczytane_ >= ile_) return Wpis::kKoniec;
    // A refill starts at the beginning of the buffer and drops any tail shorter than a record, so
    // kKawalek has to be a whole multiple of kRUczenSize.
    if (w_buforze_ + kRUczenSize > bufor_.size()) {
        const std::size_t zostalo = (ile_ - przeczytane_) * kRUczenSize;
        bufor_.resize(std::min(kKawalek, zostalo));
        w_buforze_ = 0;
        std::size_t got = 0;
        blad_ = file_.Read(bufor_.data(), bufor_.size(), &got);
        // A file cut short while it was read ends the listing where it ends.
        if (blad_ == 0 && got < bufor_.size()) {
            // Counts again from what really arrived: with 10 records already delivered and bytes
            // for three and a half more, `ile_` becomes 13 and the buffer is cut to three records.
            ile_ = przeczytane_ + got / kRUczenSize;
            bufor_.resize(got / kRUczenSize * kRUczenSize);
            if (bufor_.empty()) return Wpis::kKoniec;
        }
        if (blad_ != 0) return Wpis::kKoniec;
    }
    const Wpis w = OdczytajWpis(std::string_view(bufor_).substr(w_buforze_, kRUczenSize), key, r);
    w_buforze_ += kRUczenSize;
    ++przeczytane_;
    return w;
}

std::string BladPlikuWynikow(const std::string& path, int err) {
    return "Nie można odczytać pliku z wynikami " + path + ": " + MazoviaToUtf8(CauseText(err));
}

std::vector<RUczen> RekordyWynikow(std::string_view plik, uint32_t key, std::size_t* reszta,
                                   std::size_t* uszkodzone) {
    const std::size_t n = plik.size() / kRUczenSize;
    std::vector<RUczen> out;
    out.reserve(n);
    std::size_t zle = 0;
    RUczen r;
    for (std::size_t i = 0; i < n; ++i) {
        if (OdczytajWpis(plik.substr(i * kRUczenSize, kRUczenSize), key, &r) == Wpis::kDobry)
            out.push_back(r);
        else
            ++zle;
    }
    // Both output pointers may be null. Damaged records are left out of the vector but counted, so
    // its size plus `zle` equals n.
    if (reszta) *reszta = plik.size() % kRUczenSize;
    if (uszkodzone) *uszkodzone = zle;
    return out;
}

int Wyniki(std::istream& in, std::ostream& out, bool czysc, std::ostream& bledy) {
    const std::optional<std::string> path = ZnajdzPlikWynikow("");
    const uint32_t key = CurrentSettings().results_key;
    if (!path) {
        // No results yet: the frame alone, as for an empty file.
        ListujWyniki(std::nullopt, key, in, out, czysc);
        return 0;
    }
    CzytnikWynikow czytnik;
    if (int err = czytnik.Otworz(*path)) {
        bledy << BladPlikuWynikow(*path, err) << std::endl;
        return 1;
    }
    const bool ok = ListujWyniki([&](RUczen* r) { return czytnik.Nastepny(r, key); },
                                 [&] { return czytnik.Blad() != 0; }, in, out, czysc);
    if (!ok) {
        // Pushes out the lines already listed before the message goes to what may be another
        // stream.
        out << std::flush;
        bledy << BladPlikuWynikow(*path, czytnik.Blad()) << std::endl;
        return 1;
    }
    return 0;
}

int Wyniki(std::istream& in, std::ostream& out, bool czysc) {
    return Wyniki(in, out, czysc, out);
}

}  // namespace mtw
