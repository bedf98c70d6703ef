/*
 * Reads the results file record by record: Otworz fixes how many whole records there are, and
 * Nastepny refills a buffer in pieces and hands each stored record to OdczytajWpis to be
 * deciphered and checked. A failure of the open or of a read stays in stan_ and ends the reading,
 * so a caller that gets kKoniec looks at Stan() to tell an error from the end.
 */
#include "results/wyniki.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "model/szyfr.h"
#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"
#include "records/plik_wynikow.h"

namespace mtw {

Wpis OdczytajWpis(std::string_view stored, uint32_t key, RUczen* r) {
    // A short input is padded with zeros so that the deciphering has a full record to work on; the
    // size check below still refuses it.
    uint8_t buf[kRUczenSize] = {};
    std::memcpy(buf, stored.data(), std::min(stored.size(), kRUczenSize));
    OdszyfrR(ToLcrc(key), buf, static_cast<int32_t>(kRUczenSize));
    const std::string_view plain(reinterpret_cast<const char*>(buf), kRUczenSize);
    if (stored.size() != kRUczenSize || !RUczenMozliwy(plain)) return Wpis::kUszkodzony;
    RUczenFromBytes(plain, r);
    return Wpis::kDobry;
}

std::optional<std::string> ZnajdzPlikWynikow(const std::string& dir) {
    // The "." serves the search only: for an empty `dir` the bare name is returned.
    auto name = FindEntryIgnoringCase(dir.empty() ? "." : dir, kNazwaWynikow);
    if (!name) return std::nullopt;
    return dir.empty() ? *name : JoinPath(dir, *name);
}

namespace {

std::string NieMoznaOdczytac() {
    return MZ("Nie można odczytać pliku z wynikami ");
}

Error BladOdczytu(const std::string& path, int err, bool przy_odczycie) {
    return Error{err, path, NieMoznaOdczytac() + FileNameForMessage(path) + ": " + CauseText(err),
                 przy_odczycie};
}

}  // namespace

Result<void> CzytnikWynikow::Otworz(const std::string& path) {
    path_ = path;
    int err = file_.OpenRegular(path, OpenMode::kRead, kMaxResultsFileSize);
    uint64_t size = 0;
    if (err == 0) err = file_.Size(&size);
    // With records of 95 bytes, a file of 1000 bytes gives 10 records and a rest of 50.
    ile_ = err == 0 ? static_cast<std::size_t>(size / kRUczenSize) : 0;
    reszta_ = err == 0 ? static_cast<std::size_t>(size % kRUczenSize) : 0;
    stan_ = err == 0 ? Result<void>() : BladOdczytu(path, err, false);
    return stan_;
}

Wpis CzytnikWynikow::Nastepny(RUczen* r, uint32_t key) {
    if (!stan_ || przeczytane_ >= ile_) return Wpis::kKoniec;
    // The buffer holds whole records only, so this is true just when it is used up, or empty at
    // the first call.
    if (w_buforze_ + kRUczenSize > bufor_.size()) {
        // Bounded by the count from the open, which leaves out an incomplete tail and records
        // added since.
        const std::size_t zostalo = (ile_ - przeczytane_) * kRUczenSize;
        bufor_.resize(std::min(kKawalek, zostalo));
        w_buforze_ = 0;
        std::size_t got = 0;
        if (const int err = file_.Read(bufor_.data(), bufor_.size(), &got)) {
            stan_ = BladOdczytu(path_, err, true);
            return Wpis::kKoniec;
        }
        // A file cut short while it was read ends the listing where it ends.
        if (got < bufor_.size()) {
            // If 250 bytes came, two records of 95 are kept and the other 60 bytes dropped.
            ile_ = przeczytane_ + got / kRUczenSize;
            bufor_.resize(got / kRUczenSize * kRUczenSize);
            if (bufor_.empty()) return Wpis::kKoniec;
        }
    }
    const Wpis w = OdczytajWpis(std::string_view(bufor_).substr(w_buforze_, kRUczenSize), key, r);
    w_buforze_ += kRUczenSize;
    // A damaged record counts as read too, so the next call goes on past it.
    ++przeczytane_;
    return w;
}

std::string BladPlikuWynikow(const Error& e) {
    // Only the Mazovia parts are converted; the path goes in as it is.
    return MazoviaToUtf8(NieMoznaOdczytac()) + e.path + ": " + MazoviaToUtf8(CauseText(e.err));
}

}  // namespace mtw
