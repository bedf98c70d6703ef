// mtw results [--csv] [FILE]: the results file deciphered, as a table or as
// CSV for spreadsheets.

#include <iostream>

#include "commands.h"
#include "lister/wyniki.h"
#include "lister/wyniki_eksport.h"
#include "platform/base/file.h"
#include "platform/base/settings.h"
#include "records/plik_wynikow.h"
#include "tool_commands.h"

namespace mtw::tool {
namespace {

[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw results: " + utf8};
}

void Run(const std::string& file, bool csv) {
    std::string path = file;
    if (path.empty()) {
        auto found = ZnajdzPlikWynikow("");
        if (!found) Fail(std::string("brak pliku ") + kNazwaWynikow + " w bieżącym katalogu");
        path = *found;
    }
    int err = 0;
    std::optional<std::string> bytes = CzytajCalyPlik(path, &err);
    if (!bytes) Fail(BladPlikuWynikow(path, err));
    std::size_t rest = 0;
    std::vector<RUczen> records = RekordyWynikow(*bytes, CurrentSettings().results_key, &rest);
    if (rest != 0)
        std::cerr << "mtw results: " << path << ": " << rest
                  << " bajtów na końcu nie tworzy pełnego wpisu; pominięte\n";
    std::cout << (csv ? WynikiCsv(records) : WynikiTabela(records));
}

}  // namespace

void AddResultsCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("results", "Plik wyników odszyfrowany jako tabela lub CSV");
    auto file = std::make_shared<std::string>();
    auto csv = std::make_shared<bool>(false);
    cmd->add_option("FILE", *file, "plik wyników (domyślnie PRS310_T.WYN w bieżącym katalogu)");
    cmd->add_flag("--csv", *csv, "CSV z wierszem nagłówka");
    cmd->callback([=] { Run(*file, *csv); });
}

}  // namespace mtw::tool
