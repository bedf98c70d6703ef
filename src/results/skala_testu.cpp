/*
 * Finds the test behind a result record, takes its grading scale and maximum points, and judges
 * from them whether a run was finished. Wczytaj always returns a usable scale and reports failure
 * through `zrodlo` only, so callers need no error path. TestyWKatalogu wraps it in a lookup that
 * remembers every answer, and StanPodejscia compares a record with what was found.
 */
#include "results/skala_testu.h"

#include <map>
#include <memory>

#include "model/plik_testu.h"
#include "model/pyt_wzor.h"
#include "platform/base/dirlist.h"
#include "platform/base/dostime.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"

namespace mtw {
namespace {

// A test that cannot be read is graded by the default scale, as the table
// says.
SkalaTestu Wczytaj(const std::string& dir, const std::string& nazwa) {
    SkalaTestu s;
    std::string sciezka;
    std::optional<Result<TTest>> r = CzytajTestWyniku(dir, nazwa, &sciezka);
    // No value means no file, and `s` still says kBrakPliku; a failed Result means a file that
    // could not be read. The defaults are replaced only after both checks.
    if (!r) return s;
    s.zrodlo = ZrodloSkali::kNieczytelny;
    if (!*r) return s;
    const TTest& test = r->value();
    s.zrodlo = ZrodloSkali::kPlikTestu;
    s.nag = test.PytNag->Nag;
    // If the file's data can't be had, the stamp stays 0 and the test never passes for changed
    // after a run.
    if (FileListEntry e; StatEntry(sciezka, &e)) s.zmieniony = PackTime(ToDateTime(e.modified));
    for (int i = 0; i < test.TestKol->Count(); ++i)
        if (auto* p = test.TestKol->AtAs<TPyt_Wzor>(i)) s.max_pkt += p->MaxPkt();
    return s;
}

}  // namespace

// `sciezka` must not be null. It is set as soon as the file is found, even if reading it then
// fails, and left alone otherwise.
std::optional<Result<TTest>> CzytajTestWyniku(const std::string& dir, const std::string& nazwa,
                                              std::string* sciezka) {
    if (nazwa.empty()) return std::nullopt;
    auto found = FindIgnoringCase(dir, MazoviaToUtf8(nazwa));
    if (!found) return std::nullopt;
    *sciezka = JoinPath(dir, *found);
    RegisterTestTypes();
    return OdczytajTest(*sciezka, SprawdzanieHasla::kPomin);
}

char SkalaTestu::Ocena(uint16_t pkt, uint16_t max) const {
    TNag t;
    t.Nag = nag;
    return t.PodajOcene(pkt, max);
}

// A test of 70000 points matches a record holding 70000 - 65536 = 4464. The check for 0 matters
// when the maximum is a multiple of 65536, whose low bits would equal those of a run without
// answers.
bool PodejscieUkonczone(const RUczen& r, uint32_t max_testu) {
    return r.AllPkt != 0 && max_testu > 0 && r.AllPkt == (max_testu & 0xFFFF);
}

Ukonczenie StanPodejscia(const RUczen& r, const SkalaTestu& s) {
    if (r.AllPkt == 0) return Ukonczenie::kNie;
    if (!s.ZPliku() || s.max_pkt == 0) return Ukonczenie::kNieWiadomo;
    // Equal maxima settle it before the date is looked at, so a test saved again with the same
    // total leaves its runs finished. With a maximum of 40, a run at 25 is unfinished if the test
    // is older than the run, and undecided if it is newer.
    if (PodejscieUkonczone(r, s.max_pkt)) return Ukonczenie::kTak;
    // Packed stamps compare as times: year, month, day, ... from the top bit.
    const bool test_zmieniony = s.zmieniony > r.DataSystemowa;
    if (test_zmieniony || r.AllPkt > s.max_pkt) return Ukonczenie::kNieWiadomo;
    return Ukonczenie::kNie;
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

SzukajTestu TestyWKatalogu(const std::string& dir) {
    struct Pamiec {
        std::map<std::string, SkalaTestu> testy;
        // Runs of one test follow each other in a results file, so the last
        // test asked for is usually the one asked for again.
        const std::string* ostatnia = nullptr;
        const SkalaTestu* skala = nullptr;
    };
    // Shared, because copies of a std::function copy the lambda, and all of them should use one
    // cache. Nothing is erased and map nodes don't move, so the returned references last as long
    // as any copy does. Missing and unreadable tests are remembered as well.
    auto cache = std::make_shared<Pamiec>();
    return [dir, cache](const std::string& nazwa) -> const SkalaTestu& {
        if (cache->ostatnia && *cache->ostatnia == nazwa) return *cache->skala;
        auto it = cache->testy.find(nazwa);
        if (it == cache->testy.end()) it = cache->testy.emplace(nazwa, Wczytaj(dir, nazwa)).first;
        cache->ostatnia = &it->first;
        cache->skala = &it->second;
        return it->second;
    };
}

SzukajTestu BezTestow() {
    // Static, since the lambda hands out a reference that must outlive this call.
    static const SkalaTestu kDomyslna;
    return [](const std::string&) -> const SkalaTestu& { return kDomyslna; };
}

std::string OpisSkali(const SkalaTestu& s) {
    switch (s.zrodlo) {
        case ZrodloSkali::kPlikTestu: {
            std::string out = MZ("z pliku testu (");
            for (std::size_t i = 0; i < s.nag.Oceny.size(); ++i) {
                if (i) out += ' ';
                out += std::to_string(s.nag.Oceny[i]);
            }
            return out + ")";
        }
        case ZrodloSkali::kNieczytelny:
            return MZ("domyślna (plik testu nieczytelny)");
        case ZrodloSkali::kBrakPliku:
            break;
    }
    return MZ("domyślna (brak pliku testu)");
}

}  // namespace mtw
