// The options file reader on arbitrary bytes: it either yields an options
// object that stores back to the same twelve bytes, or nothing.

#include "fuzz_target.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "options/plik_opcji.h"
#include "platform/stream/memstream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = mtw::RegisterType(mtw::ROpcje);
    (void)registered;
    mtw::TMemoryStream in(data, size);
    std::unique_ptr<mtw::TOpcjePrg> o = mtw::CzytajOpcje(in);
    if (!o) return 0;
    mtw::TMemoryStream out;
    out.Put(o.get());
    if (out.Data().size() != 12 || size < 12 ||
        !std::equal(out.Data().begin(), out.Data().end(), data))
        std::abort();
    return 0;
}
