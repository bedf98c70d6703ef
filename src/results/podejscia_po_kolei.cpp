/*
 * Looks up runs while moving a window along the journal. The constructor reads it once to measure
 * the reach, then rewinds; Podejscie drops the runs before the requested place and reads on until
 * no later record can belong to it.
 */
#include "results/podejscia_po_kolei.h"

#include <algorithm>

#include "records/ruczen.h"

namespace mtw {
namespace {

// With the place in the high half, the map sorts by place first, which lets Podejscie erase all
// earlier runs as one range.
uint64_t Klucz(std::size_t nr, uint32_t start) {
    return static_cast<uint64_t>(nr) << 32 | start;
}

}  // namespace

std::optional<std::size_t> MiejsceWyniku(const RDziennik& d) {
    if (d.PozWyniku < 0 || d.PozWyniku % static_cast<int32_t>(kRUczenSize) != 0) return {};
    return static_cast<std::size_t>(d.PozWyniku) / kRUczenSize;
}

std::size_t ZasiegDziennika(const std::function<bool(RDziennik*)>& nastepny) {
    std::size_t zasieg = 0, najdalej = 0;
    RDziennik d;
    while (nastepny(&d)) {
        const std::optional<std::size_t> i = MiejsceWyniku(d);
        if (!i) continue;
        najdalej = std::max(najdalej, *i);
        // Places 0, 3, 1, 4, 2 give a reach of 2: place 1 comes after 3, and 2 after 4.
        zasieg = std::max(zasieg, najdalej - *i);
    }
    return zasieg;
}

PodejsciaPoKolei::PodejsciaPoKolei(std::string path, uint32_t key)
    : path_(std::move(path)), key_(key) {
    otwarty_ = static_cast<bool>(czytnik_.Otworz(path_));
    if (!otwarty_) return;
    zasieg_ = ZasiegDziennika([this](RDziennik* d) { return czytnik_.Nastepny(d, key_); });
    OdPoczatku();
}

void PodejsciaPoKolei::OdPoczatku() {
    okno_.clear();
    najdalej_ = ostatni_ = 0;
    cos_ = false;
    koniec_ = !otwarty_ || !czytnik_.OdPoczatku();
}

const PodejscieWDzienniku* PodejsciaPoKolei::Podejscie(std::size_t nr, uint32_t start) {
    if (!otwarty_) return nullptr;
    // Earlier runs have left the window, so going back means starting over; asking for the same
    // place again does not.
    if (nr < ostatni_) OdPoczatku();
    ostatni_ = nr;
    // The runs before this one are done with.
    okno_.erase(okno_.begin(), okno_.lower_bound(Klucz(nr, 0)));
    // No record after one that lies beyond this place by more than the
    // reach can belong to it.
    RDziennik d;
    // With a reach of 2, a search for place 1 stops once place 4 has been read, as 4 > 1 + 2.
    while (!koniec_ && !(cos_ && najdalej_ > nr + zasieg_)) {
        if (!czytnik_.Nastepny(&d, key_)) {
            koniec_ = true;
            break;
        }
        const std::optional<std::size_t> i = MiejsceWyniku(d);
        if (!i) continue;
        najdalej_ = std::max(najdalej_, *i);
        cos_ = true;
        // Records of passed runs still move the furthest place but are not stored.
        if (*i < nr) continue;
        auto [it, nowe] = okno_.try_emplace(Klucz(*i, d.DataStartu));
        if (nowe) it->second.suma = d.SumaNaglowka;
        if (it->second.odpowiedzi < UINT16_MAX) ++it->second.odpowiedzi;
        it->second.ostatnie = d.NrPytania;
    }
    auto it = okno_.find(Klucz(nr, start));
    return it == okno_.end() ? nullptr : &it->second;
}

}  // namespace mtw
