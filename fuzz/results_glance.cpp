// The summary, the HTML page and the live view on arbitrary bytes taken as a
// results file (the live view also on the file growing in two reads). None
// may crash; the terminal lines may hold no control characters, and no text
// from the file may open an element of the page.

#include "fuzz_target.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/base/settings.h"
#include "results/podglad.h"
#include "results/podsumowanie.h"
#include "results/wyniki.h"

namespace {

void NoControls(const std::string& s, bool lines) {
    for (unsigned char c : s)
        if ((c < 0x20 && !(lines && c == '\n')) || c == 0x7F) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    const uint32_t key = mtw::CurrentSettings().results_key;
    // The records deciphered one by one and summed up as mtw results
    // --summary takes them, the damaged ones too.
    mtw::Sumator sum{mtw::Sedzia(mtw::BezTestow())};
    mtw::RUczen r;
    for (std::size_t at = 0; at + mtw::kRUczenSize <= size; at += mtw::kRUczenSize) {
        if (mtw::OdczytajWpis(std::string_view(file).substr(at, mtw::kRUczenSize), key, &r) ==
            mtw::Wpis::kDobry)
            sum.Dodaj(r);
        else
            sum.Uszkodzony();
    }
    const mtw::Podsumowanie p = sum.Zamknij();
    NoControls(mtw::PodsumowanieTekst(p, false), true);
    NoControls(mtw::PodsumowanieTekst(p, true), true);
    const std::string page = mtw::PodsumowanieHtml(p, "PRS310_T.WYN");
    if (page.find("<script") != std::string::npos) std::abort();

    mtw::PodgladPracowni view(key, mtw::BezTestow());
    view.Aktualizuj(std::string_view(file).substr(0, size / 2), 0);
    view.Aktualizuj(file, 1000);
    view.Aktualizuj(file, 2000);
    const mtw::WallTime today{2024, 3, 14, 4, 10, 0, 0, 0};
    for (bool ascii : {false, true})
        for (const std::string& line : view.Ekran("PRS310_T.WYN", 25, today, 3000, ascii))
            NoControls(line, false);
    return 0;
}
