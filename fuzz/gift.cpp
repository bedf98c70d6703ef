// The GIFT reader on arbitrary bytes: every question it takes fits a test,
// the report accounts for every question, and writing the questions out
// and reading them again gives back the same questions.

#include "fuzz_target.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "banks/gift.h"

namespace {

void Check(const mtw::WynikBanku& w) {
    if (w.wziete != static_cast<int>(w.pytania.size()) || w.pominiete < 0) std::abort();
    if (w.raport.empty() || w.raport.size() < static_cast<std::size_t>(w.pominiete) + 1)
        std::abort();
    for (const mtw::PytanieBanku& p : w.pytania) {
        if (p.rec.Pytanie.size() > 255 || p.linia < 1) std::abort();
        for (const auto& a : p.rec.Odpowiedzi)
            if (a.Odpowiedz.size() > 255) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const mtw::WynikBanku w = mtw::CzytajGift(bytes, {.punkty = size % 2 ? 1 : 7});
    Check(w);
    std::vector<std::string> uwagi;
    const mtw::WynikBanku again = mtw::CzytajGift(mtw::ZapiszGift(w.pytania, &uwagi));
    Check(again);
    if (!uwagi.empty() || again.pominiete != 0 || again.pytania.size() != w.pytania.size())
        std::abort();
    for (std::size_t i = 0; i < w.pytania.size(); ++i)
        if (again.pytania[i].rec != w.pytania[i].rec ||
            again.pytania[i].wyboru != w.pytania[i].wyboru)
            std::abort();
    return 0;
}
