/*
 * Finds the test file that a results record names, condenses each version to its options, question
 * figures and header stamps, and grades points by those options. A lookup built by
 * TestyWKatalogach loads a name on its first request: CzytajTestWyniku picks the current file,
 * PlikiInnychWersji lists the other candidates and WersjaZTestu condenses those that can be read.
 * Copies of a lookup share one cache, which keeps failed searches too, so a file changed later
 * goes unnoticed.
 */
#include "results/skala_testu.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "model/plik_testu.h"
#include "model/pyt_wzor.h"
#include "platform/base/dirlist.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"

namespace mtw {
namespace {

// One folder once, whichever way it is spelled.
void DodajKatalog(std::vector<std::string>& dirs, std::vector<std::pair<uint64_t, uint64_t>>& ids,
                  const std::string& dir) {
    FileListEntry e;
    if (!StatEntry(dir, &e) || !e.directory) return;
    const std::pair<uint64_t, uint64_t> id{e.device, e.inode};
    // Device and inode identify the folder, so "." and its full path make one entry, under the
    // spelling met first.
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return;
    ids.push_back(id);
    dirs.push_back(dir);
}

std::vector<std::string> BezPowtorzen(const std::vector<std::string>& in) {
    std::vector<std::string> out;
    std::vector<std::pair<uint64_t, uint64_t>> ids;
    for (const std::string& d : in) DodajKatalog(out, ids, d);
    return out;
}

// "SPR.MTW" -> "SPR.BAK": the copy the teacher program keeps of the
// version before the last save.
std::string NazwaKopii(const std::string& utf8) {
    // The last dot decides: "A.B.MTW" gives "A.B.BAK", and a name with no dot only gains ".BAK".
    const std::size_t kropka = utf8.rfind('.');
    return (kropka == std::string::npos ? utf8 : utf8.substr(0, kropka)) + ".BAK";
}

std::optional<WersjaTestu> Czytaj(const std::string& path) {
    RegisterTestTypes();
    Result<TTest> r = OdczytajTest(path, SprawdzanieHasla::kPomin);
    if (!r) return std::nullopt;
    return WersjaZTestu(r.value());
}

void DodajInna(SkalaTestu& s, const WersjaTestu& w) {
    // Without ZPliku() the fields of `s` are defaults, and a version whose checksum and date are
    // both 0 would wrongly match them.
    if (s.ZPliku() && w.suma == s.suma && w.zmieniony == s.zmieniony) return;
    for (const WersjaTestu& v : s.inne)
        if (v.suma == w.suma && v.zmieniony == w.zmieniony) return;
    s.inne.push_back(w);
}

// A test that cannot be read is graded by the default scale, as the table
// says.
SkalaTestu Wczytaj(const std::vector<std::string>& dirs, const std::vector<std::string>& inne,
                   const std::string& nazwa) {
    SkalaTestu s;
    if (nazwa.empty()) return s;
    std::string sciezka;
    if (std::optional<Result<TTest>> r = CzytajTestWyniku(dirs, nazwa, &sciezka)) {
        // A file was found, so the source counts as unreadable until the read proves good;
        // kBrakPliku stays only when there was none.
        s.zrodlo = ZrodloSkali::kNieczytelny;
        if (*r) {
            s.zrodlo = ZrodloSkali::kPlikTestu;
            static_cast<WersjaTestu&>(s) = WersjaZTestu(r->value());
        }
    }
    // Older versions are gathered even when the main file is missing or unreadable.
    for (const std::string& path : PlikiInnychWersji(dirs, inne, nazwa, sciezka))
        if (std::optional<WersjaTestu> w = Czytaj(path)) DodajInna(s, *w);
    return s;
}

}  // namespace

std::vector<std::string> PlikiInnychWersji(const std::vector<std::string>& dirs,
                                           const std::vector<std::string>& inne,
                                           const std::string& nazwa, const std::string& glowny) {
    std::vector<std::string> out;
    if (nazwa.empty()) return out;
    const std::string utf8 = MazoviaToUtf8(nazwa);
    std::vector<std::string> wszystkie = dirs;
    wszystkie.insert(wszystkie.end(), inne.begin(), inne.end());
    // TestyWynikow can pass the results folder in both lists; dropping repeats from the joined
    // list searches it once.
    for (const std::string& dir : BezPowtorzen(wszystkie))
        for (const std::string& plik : {utf8, NazwaKopii(utf8)}) {
            auto found = FindIgnoringCase(dir, plik);
            if (!found) continue;
            const std::string path = JoinPath(dir, *found);
            // A plain text comparison works because the first spelling of a folder is kept, the
            // one CzytajTestWyniku joined its path from.
            if (path != glowny) out.push_back(path);
        }
    return out;
}

std::vector<std::string> KatalogiTestow(const std::string& wyniki, const std::string& tests) {
    // A folder given here or in the settings replaces the search and is not checked for existence;
    // only the fallback pair passes through BezPowtorzen.
    if (!tests.empty()) return {tests};
    const std::string& ustawione = CurrentSettings().tests_dir;
    if (!ustawione.empty()) return {ustawione};
    return BezPowtorzen({DirName(wyniki), "."});
}

std::optional<Result<TTest>> CzytajTestWyniku(const std::vector<std::string>& dirs,
                                              const std::string& nazwa, std::string* sciezka) {
    if (nazwa.empty()) return std::nullopt;
    for (const std::string& dir : dirs) {
        auto found = FindIgnoringCase(dir, MazoviaToUtf8(nazwa));
        if (!found) continue;
        *sciezka = JoinPath(dir, *found);
        RegisterTestTypes();
        // The first folder with the name decides: a failed read is returned as it is and later
        // folders are not tried. `*sciezka` is already set by then, so the caller can still leave
        // that file out of the other versions.
        return OdczytajTest(*sciezka, SprawdzanieHasla::kPomin);
    }
    return std::nullopt;
}

WersjaTestu WersjaZTestu(const TTest& test) {
    WersjaTestu w;
    w.nag = test.PytNag->Nag;
    w.suma = test.TstNag->Nag.CrcCheck.Hi;
    w.zmieniony = test.TstNag->Nag.DataM;
    // Items that are not a TPyt_Wzor add neither points nor to the question count.
    for (int i = 0; i < test.TestKol->Count(); ++i)
        if (auto* p = test.TestKol->AtAs<TPyt_Wzor>(i)) {
            w.max_pkt += p->MaxPkt();
            ++w.pytania;
        }
    return w;
}

char WersjaTestu::Ocena(uint16_t pkt, uint16_t max) const {
    TNag t;
    t.Nag = nag;
    return t.PodajOcene(pkt, max);
}

SzukajTestu TestyWKatalogach(std::vector<std::string> dirs, std::vector<std::string> inne) {
    struct Pamiec {
        std::vector<std::string> dirs, inne;
        // Map nodes keep their address as entries are added, and none is erased; the returned
        // references and both pointers below rely on that.
        std::map<std::string, SkalaTestu> testy;
        // Runs of one test follow each other in a results file, so the last
        // test asked for is usually the one asked for again.
        const std::string* ostatnia = nullptr;
        const SkalaTestu* skala = nullptr;
    };
    auto cache = std::make_shared<Pamiec>();
    cache->dirs = std::move(dirs);
    cache->inne = std::move(inne);
    return [cache](const std::string& nazwa) -> const SkalaTestu& {
        if (cache->ostatnia && *cache->ostatnia == nazwa) return *cache->skala;
        auto it = cache->testy.find(nazwa);
        if (it == cache->testy.end())
            it = cache->testy.emplace(nazwa, Wczytaj(cache->dirs, cache->inne, nazwa)).first;
        cache->ostatnia = &it->first;
        cache->skala = &it->second;
        return it->second;
    };
}

SzukajTestu TestyWynikow(const std::string& wyniki, const std::string& tests) {
    return TestyWKatalogach(KatalogiTestow(wyniki, tests), {DirName(wyniki)});
}

SzukajTestu BezTestow() {
    // Static, because the lookup hands out a reference that must outlive it.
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
        // A missing file shares the closing return, which also serves a value outside the enum.
        case ZrodloSkali::kBrakPliku:
            break;
    }
    return MZ("domyślna (brak pliku testu)");
}

}  // namespace mtw
