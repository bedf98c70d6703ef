// mtw print FILE.MTW: prints the test as the teacher's print command does,
// on the printer of MTW_PRINTER.

#include <iostream>
#include <map>

#include "commands.h"
#include "model/haslo.h"
#include "model/plik_testu.h"
#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"
#include "platform/base/printer.h"
#include "polish/plstd.h"
#include "printout/drukuj_test.h"
#include "tool_commands.h"

namespace mtw::tool {
namespace {

// Never returns, so code after a call may rely on the condition that was checked. Run also hands
// it to CzytajTestPolecenia.
[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw print: " + utf8};
}

void Run(const std::string& file, std::string standard, bool password_stdin) {
    // Without --standard, a lab whose printers take UTF-8 gets it here too.
    const std::string drukarka = NazwaDrukarki();
    if (standard.empty()) {
        const ZnakiZUstawien znaki = ZnakiDrukarki(drukarka);
        if (!znaki.ostrzezenie.empty())
            std::cerr << "mtw print: " << znaki.ostrzezenie << std::endl;
        standard = znaki.znaki == ZnakiWydruku::kUtf8 ? "utf8" : "mazovia";
    }
    static const std::map<std::string, uint8_t> kStandards = {
        {"latin2", plLatin}, {"mazovia", plMazovia}, {"ascii", plNPL}, {"cp1250", pl1250}};
    const bool utf8 = standard == "utf8";
    plStandard = utf8 ? static_cast<uint8_t>(plMazovia) : kStandards.at(standard);
    // The printout is the students' sheet (boxes and blanks, no points):
    // the user password is enough for it.
    bool klucz = false;
    TTest r = CzytajTestPolecenia(file, password_stdin, Fail, &klucz);
    const Result<void> wydruk = DrukujTest(*r.TestKol, drukarka,
                                           utf8 ? ZnakiWydruku::kUtf8 : ZnakiWydruku::kStandard,
                                           BaseName(file));
    if (!wydruk) Fail("wydruk przerwany: " + wydruk.error().detail);
    std::cout << "Wydrukowano test: " << PrinterPlace(drukarka) << ".\n";
}

}  // namespace

void AddPrintCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("print", "Drukuje test na drukarce MTW_PRINTER");
    // CLI11 writes to these variables after this function has returned, so they live on the heap,
    // kept alive by the callback's copies of the pointers.
    auto file = std::make_shared<std::string>();
    auto standard = std::make_shared<std::string>();
    auto password_stdin = std::make_shared<bool>(false);
    cmd->add_option("FILE", *file, "plik testu")->required();
    cmd->add_option("--standard", *standard,
                    "standard polskich liter wydruku (utf8: drukarki przyjmujące UTF-8); "
                    "domyślnie mazovia, utf8 przy MTW_PRINT_STANDARD=utf8")
        ->check(CLI::IsMember({"latin2", "mazovia", "ascii", "cp1250", "utf8"}));
    cmd->add_flag("--password-stdin", *password_stdin,
                  "hasło użytkownika z pierwszego wiersza wejścia (UTF-8)");
    // The copies are of the pointers, not the values: the strings and the flag are read when the
    // callback runs, after parsing has filled them.
    cmd->callback([=] { Run(*file, *standard, *password_stdin); });
}

}  // namespace mtw::tool
