// The Aiken reader on arbitrary bytes: every question it takes fits a test
// with one answer worth the points, the report accounts for every question,
// and writing the questions out and reading them again gives them back.

#include "fuzz_target.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "banks/aiken.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const mtw::WynikBanku w = mtw::CzytajAiken(bytes, {.punkty = 3});
    if (w.wziete != static_cast<int>(w.pytania.size())) std::abort();
    if (w.raport.size() < static_cast<std::size_t>(w.pominiete) + 1) std::abort();
    for (const mtw::PytanieBanku& p : w.pytania) {
        if (!p.wyboru || p.rec.Pytanie.size() > 255) std::abort();
        int right = 0;
        for (const auto& a : p.rec.Odpowiedzi) {
            if (a.Odpowiedz.size() > 255) std::abort();
            if (a.Pkt == 3)
                ++right;
            else if (a.Pkt != 0)
                std::abort();
        }
        if (right != 1) std::abort();
    }
    std::vector<std::string> uwagi;
    const mtw::WynikBanku again =
        mtw::CzytajAiken(mtw::ZapiszAiken(w.pytania, &uwagi), {.punkty = 3});
    if (again.pominiete != 0 || again.pytania.size() != w.pytania.size()) std::abort();
    for (std::size_t i = 0; i < w.pytania.size(); ++i)
        if (again.pytania[i].rec != w.pytania[i].rec) std::abort();
    return 0;
}
