/*
 * Remembers the last question of each run by reading only what the journal gained since the
 * previous call.
 */
#include "results/ostatnie_pytanie.h"

#include "platform/base/file.h"
#include "records/dziennik.h"

namespace mtw {
namespace {

uint64_t Klucz(uint32_t pos, uint32_t start) {
    // Widened before the shift, which 32 bits could not hold: 2 and 5 give 0x200000005.
    return static_cast<uint64_t>(pos) << 32 | start;
}

}  // namespace

void OstatniePytania::Doczytaj(const std::string& path, uint32_t key) {
    CzytnikDziennika c;
    if (!c.Otworz(path)) return;
    File f;
    uint64_t size = 0;
    if (f.OpenRegular(path, OpenMode::kRead) != 0 || f.Size(&size) != 0) return;
    if (size < przeczytane_) {
        przeczytane_ = 0;
        ostatnie_.clear();
    }
    if (!c.OdMiejsca(przeczytane_)) return;
    RDziennik r;
    // Later records overwrite earlier ones of the same run, so the last in journal order stays.
    while (c.Nastepny(&r, key))
        ostatnie_[Klucz(static_cast<uint32_t>(r.PozWyniku), r.DataStartu)] = r.NrPytania;
    przeczytane_ = c.Miejsce();
}

std::optional<uint16_t> OstatniePytania::Ostatnie(uint32_t pos, uint32_t start) const {
    auto it = ostatnie_.find(Klucz(pos, start));
    if (it == ostatnie_.end()) return std::nullopt;
    return it->second;
}

}  // namespace mtw
