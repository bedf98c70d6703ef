// The answers journal reader on arbitrary bytes taken as a journal, and the
// question figures and answer sheets over what it reads. None may crash;
// every record read is the one stored form of itself; the terminal lines
// hold no control characters and no text opens an element of the page.

#include "fuzz_target.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/settings.h"
#include "records/dziennik.h"
#include "results/arkusz.h"
#include "results/statystyka.h"

namespace {

void NoControls(const std::string& s) {
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\n') || c == 0x7F) std::abort();
}

const std::string& Path() {
    static const std::string p = "/tmp/fuzz_journal_" + std::to_string(getpid()) + ".ODP";
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace mtw;
    std::ofstream(Path(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const uint32_t key = CurrentSettings().answers_key;
    CzytnikDziennika c;
    if (!c.Otworz(Path())) std::abort();
    std::vector<RDziennik> rec;
    // Each record read stands in the bytes just before where the reading
    // is now, after the last one and any damage passed over between them.
    uint64_t pos = 0, passed_over = 0;
    RDziennik r;
    while (c.Nastepny(&r, key)) {
        const std::string stored = ZapisDziennika(r, key);
        const uint64_t end = c.Miejsce();
        if (end > size || end < pos + stored.size() ||
            stored.compare(0, stored.size(),
                           reinterpret_cast<const char*>(data) + (end - stored.size()),
                           stored.size()) != 0)
            std::abort();
        passed_over += end - stored.size() - pos;
        pos = end;
        rec.push_back(r);
    }
    if (!c.Stan()) std::abort();
    // Whatever was passed over is told as damage, and the reading stops
    // after its last record, before bytes at the end that hold none.
    if (c.Miejsce() != pos || c.Uszkodzenia().bajty < passed_over) std::abort();
    if (passed_over > 0 && !c.Uszkodzony()) std::abort();

    // A results file of eight finished runs, each taking the start of the
    // first answer that claims its place.
    TestDoStatystyki test;
    test.jest = true;
    test.suma = rec.empty() ? 0 : rec[0].SumaNaglowka;
    for (int q = 0; q < 3; ++q) {
        PytanieTestu p;
        p.tekst = "q";
        p.wybor = q != 1;
        p.max = 2;
        p.ile_odp = 2;
        p.pkt = {2, 0, 0, 0};
        test.pytania.push_back(p);
    }
    std::vector<RUczen> wyniki(8);
    for (std::size_t i = 0; i < wyniki.size(); ++i) {
        wyniki[i].NazwaPliku = "T.MTW";
        wyniki[i].AllPkt = 6;
        for (const RDziennik& d : rec)
            if (d.PozWyniku == static_cast<int32_t>(i * kRUczenSize)) {
                wyniki[i].DataSystemowa = d.DataStartu;
                break;
            }
    }
    auto czytaj_wyniki = [&] {
        return [&, i = std::size_t{0}](RUczen* out) mutable {
            if (i >= wyniki.size()) return Wpis::kKoniec;
            *out = wyniki[i++];
            return Wpis::kDobry;
        };
    };
    std::size_t j = 0;
    ZrodloDziennika zrodlo{[&](RDziennik* out) {
                               if (j >= rec.size()) return false;
                               *out = rec[j++];
                               return true;
                           },
                           [&] {
                               j = 0;
                               return true;
                           }};
    const TestDoStatystyki brak;
    TestyStatystyki testy = [&](const std::string& n) -> const TestDoStatystyki& {
        return n == "T.MTW" ? test : brak;
    };
    const StatystykaPytan s = LiczStatystyke(czytaj_wyniki(), zrodlo, testy);
    NoControls(StatystykaTekst(s, false));
    NoControls(StatystykaTekst(s, true));
    j = 0;
    ZbieraczArkuszy z("", {czytaj_wyniki, zrodlo});
    z.Przejrzyj();
    std::string html = StatystykaHtml(s) + NaglowekArkuszyHtml();
    const SkalaTestu skala = test.Skala();
    const SzukajTestu skale = [&](const std::string&) -> const SkalaTestu& { return skala; };
    z.Oddaj([&](const ArkuszOdpowiedzi& x) {
        NoControls(ArkuszTekst(x, testy, skale, false));
        NoControls(ArkuszTekst(x, testy, skale, true));
        html += ArkuszHtml(x, testy, skale);
    });
    for (const char* bad : {"<script", "<img", "<a "})
        if (html.find(bad) != std::string::npos) std::abort();
    return 0;
}
