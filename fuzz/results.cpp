// The results readers on arbitrary bytes taken as a results file: the
// lister, the table and the CSV export. None may crash, and the lister's
// console lines may hold no control characters.

#include "fuzz_target.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lister/lista.h"
#include "platform/base/settings.h"
#include "results/wyniki.h"
#include "results/wyniki_eksport.h"

namespace {

// The sound records of the file, deciphered one by one as mtw results reads
// them.
std::vector<mtw::RUczen> Records(std::string_view file, uint32_t key) {
    std::vector<mtw::RUczen> out;
    mtw::RUczen r;
    for (std::size_t at = 0; at + mtw::kRUczenSize <= file.size(); at += mtw::kRUczenSize)
        if (mtw::OdczytajWpis(file.substr(at, mtw::kRUczenSize), key, &r) == mtw::Wpis::kDobry)
            out.push_back(r);
    return out;
}

// The CSV rows and the table of `records`, as mtw results writes them.
void Exports(const std::vector<mtw::RUczen>& records) {
    std::string row(mtw::WierszeCsv::kNajdluzszy, '\0');
    mtw::TabelaWynikow table;
    for (const mtw::RUczen& r : records) table.Zmierz(r);
    std::string lines;
    table.Naglowek(lines);
    for (mtw::CsvForma form : {mtw::CsvForma::kBezpieczna, mtw::CsvForma::kSurowa}) {
        const mtw::WierszeCsv rows(form);
        for (const mtw::RUczen& r : records)
            if (rows.Dopisz(row.data(), r, mtw::Ukonczenie::kNieWiadomo) - row.data() >
                static_cast<std::ptrdiff_t>(row.size()))
                std::abort();
    }
    for (const mtw::RUczen& r : records) table.Wiersz(lines, r, mtw::Ukonczenie::kNieWiadomo);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    const uint32_t key = mtw::CurrentSettings().results_key;
    std::istringstream in("");
    std::ostringstream out;
    mtw::ListujWyniki(file, key, in, out, false);
    for (unsigned char c : out.str())
        if (c < 0x20 && c != '\n') std::abort();
    // Every whole record is either sound or counted as damaged.
    Exports(Records(file, key));
    return 0;
}
