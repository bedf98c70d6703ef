// The results readers on arbitrary bytes taken as a results file: the
// lister, the table and the CSV export. None may crash, and the lister's
// console lines may hold no control characters.

#include "fuzz_target.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "lister/lista.h"
#include "platform/base/settings.h"
#include "results/wyniki.h"
#include "results/wyniki_eksport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    const uint32_t key = mtw::CurrentSettings().results_key;
    std::istringstream in("");
    std::ostringstream out;
    mtw::ListujWyniki(file, key, in, out, false);
    for (unsigned char c : out.str())
        if (c < 0x20 && c != '\n') std::abort();
    // Every whole record is either sound or counted as damaged.
    std::size_t rest = 0, damaged = 0;
    auto records = mtw::RekordyWynikow(file, key, &rest, &damaged);
    if (records.size() + damaged != size / 95 || rest != size % 95) std::abort();
    (void)mtw::WynikiCsv(records);
    (void)mtw::WynikiTabela(records);
    return 0;
}
