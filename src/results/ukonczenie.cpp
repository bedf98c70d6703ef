/*
 * Judges whether a run got to the end of its test, by picking the version it answered and
 * comparing the run's AllPkt with that version's max_pkt. A Sedzia gathers the test and the run's
 * journal entry, and OsadzPodejscie weighs them. The version handed back points into the
 * SkalaTestu given, so it must not be used after that object is gone.
 */
#include "results/ukonczenie.h"

#include "platform/base/settings.h"
#include "records/dziennik.h"

namespace mtw {
namespace {

// The version the run answered, or null when it is not among those found.
const WersjaTestu* Wersja(const RUczen& r, const SkalaTestu& s, const PodejscieWDzienniku* d) {
    const WersjaTestu* best = nullptr;
    auto rozwaz = [&](const WersjaTestu& w) {
        // With a journal entry only the checksum counts: no match leaves null, without falling
        // back to the dates.
        if (d) {
            if (w.suma == d->suma && !best) best = &w;
            return;
        }
        // Packed stamps compare as times: year, month, day, ... from the
        // top bit.
        if (w.zmieniony <= r.DataSystemowa && (!best || w.zmieniony > best->zmieniony)) best = &w;
    };
    // The test's own file goes first, and both comparisons keep the earlier find on a tie.
    if (s.ZPliku()) rozwaz(s);
    for (const WersjaTestu& w : s.inne) rozwaz(w);
    return best;
}

}  // namespace

bool PodejscieUkonczone(const RUczen& r, uint32_t max_testu) {
    // The record holds 16 bits, so a version of 65636 points is matched by an AllPkt of 100.
    return r.AllPkt != 0 && max_testu > 0 && r.AllPkt == (max_testu & 0xFFFF);
}

Osad OsadzPodejscie(const RUczen& r, const SkalaTestu& s, const PodejscieWDzienniku* d) {
    const bool bez_odpowiedzi = r.AllPkt == 0 && (!d || d->odpowiedzi == 0);
    Osad o;
    o.wersja = Wersja(r, s, d);
    if (!o.wersja) {
        o.stan = bez_odpowiedzi ? Ukonczenie::kNie : Ukonczenie::kNieWiadomo;
        return o;
    }
    const WersjaTestu& w = *o.wersja;
    if (w.max_pkt == 0) {
        // Nothing but the journal tells how far a run of a test of no
        // points got.
        o.stan = !d ? Ukonczenie::kNieWiadomo
                 : d->odpowiedzi >= w.pytania ? Ukonczenie::kTak
                                              : Ukonczenie::kNie;
        // Points reached in a version that has none contradict it, so the journal's verdict is
        // dropped.
        if (r.AllPkt != 0) o.stan = Ukonczenie::kNieWiadomo;
        return o;
    }
    // With a version of 40 points, a run at 40 gives kTak, at 25 kNie and at 45 kNieWiadomo.
    if (r.AllPkt == 0)
        o.stan = Ukonczenie::kNie;
    else if (PodejscieUkonczone(r, w.max_pkt))
        o.stan = Ukonczenie::kTak;
    else if (r.AllPkt > w.max_pkt)
        o.stan = Ukonczenie::kNieWiadomo;
    else
        o.stan = Ukonczenie::kNie;
    return o;
}

const char* UkonczenieTekst(Ukonczenie u) {
    switch (u) {
        case Ukonczenie::kTak:
            return "tak";
        case Ukonczenie::kNie:
            return "nie";
        case Ukonczenie::kNieWiadomo:
            break;
    }
    return "?";
}

const PodejscieWDzienniku* Sedzia::Dziennik(const RUczen& r, std::size_t nr) const {
    if (po_kolei_) return po_kolei_->Podejscie(nr, r.DataSystemowa);
    if (!dziennik_) return nullptr;
    // This journal is asked by byte offset, the in-order one above by record number.
    return dziennik_->Podejscie(static_cast<uint32_t>(nr * kRUczenSize), r.DataSystemowa);
}

Sedzia Sedzia::DlaPliku(const std::string& wyniki, const std::string& tests) {
    Sedzia s(TestyWynikow(wyniki, tests));
    if (std::optional<std::string> path = DziennikObok(wyniki))
        s.po_kolei_ = std::make_shared<PodejsciaPoKolei>(*path, CurrentSettings().answers_key);
    return s;
}

}  // namespace mtw
