// The import reader on arbitrary bytes: records of at most 255-byte texts,
// points 0 or 1, and questions built from them that hold what was read.

#include "fuzz_target.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "banks/dic.h"
#include "model/pyt_wpis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const mtw::RekordDic& r : mtw::CzytajDic(bytes)) {
        if (r.Pytanie.size() > 255) std::abort();
        mtw::Pytanie p;
        p.Pytanie = r.Pytanie;
        for (int i = 0; i < 3; ++i) {
            if (r.Odp[i].size() > 255 || r.Pkt[i] > 1) std::abort();
            if (r.Pkt[i] == 0 && !r.Odp[i].empty()) std::abort();
            p.Odpowiedzi[i] = {r.Odp[i], r.Pkt[i]};
        }
        auto q = mtw::TPyt_Wpis::OdczytajZPliku(p);
        if (!q || q->IleOdp > 3) std::abort();
        mtw::Pytanie held;
        q->Odczytaj(held);
        if (held != p) std::abort();
    }
    return 0;
}
