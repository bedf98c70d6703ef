/*
 * Keeps a running summary of the journal for each run, keyed by result position and start time.
 * Doczytaj adds the records found past the remembered offset, and the lookups see only what it has
 * read so far.
 */
#include "results/ostatnie_pytanie.h"

#include "platform/base/file.h"
#include "records/dziennik.h"

namespace mtw {
namespace {

uint64_t Klucz(uint32_t pos, uint32_t start) {
    return static_cast<uint64_t>(pos) << 32 | start;
}

}  // namespace

void OstatniePytania::Doczytaj(const std::string& path, uint32_t key) {
    CzytnikDziennika c;
    if (!c.Otworz(path)) return;
    File f;
    uint64_t size = 0;
    if (f.OpenRegular(path, OpenMode::kRead) != 0 || f.Size(&size) != 0) return;
    // The offset and the summaries are reset together, since keeping either would skip records or
    // count answers twice.
    if (size < przeczytane_) {
        przeczytane_ = 0;
        podejscia_.clear();
    }
    if (!c.OdMiejsca(przeczytane_)) return;
    RDziennik r;
    while (c.Nastepny(&r, key)) {
        auto [it, nowe] =
            podejscia_.try_emplace(Klucz(static_cast<uint32_t>(r.PozWyniku), r.DataStartu));
        if (nowe) it->second.suma = r.SumaNaglowka;
        // The count stays at 65535 instead of wrapping to 0.
        if (it->second.odpowiedzi < UINT16_MAX) ++it->second.odpowiedzi;
        it->second.ostatnie = r.NrPytania;
    }
    przeczytane_ = c.Miejsce();
}

std::optional<uint16_t> OstatniePytania::Ostatnie(uint32_t pos, uint32_t start) const {
    const PodejscieWDzienniku* p = Podejscie(pos, start);
    if (!p) return std::nullopt;
    return p->ostatnie;
}

// The pointer leads into the map, so a later Doczytaj that clears it leaves the pointer dangling.
const PodejscieWDzienniku* OstatniePytania::Podejscie(uint32_t pos, uint32_t start) const {
    auto it = podejscia_.find(Klucz(pos, start));
    return it == podejscia_.end() ? nullptr : &it->second;
}

}  // namespace mtw
