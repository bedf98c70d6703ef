// mtw print FILE.MTW: prints the test as the teacher's print command does,
// on the printer of MTW_PRINTER.

#include <iostream>
#include <map>

#include "commands.h"
#include "model/haslo.h"
#include "model/plik_testu.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"
#include "platform/base/printer.h"
#include "polish/plstd.h"
#include "teacher/drukuj_test.h"
#include "tool_commands.h"

namespace mtw::tool {
namespace {

[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw print: " + utf8};
}

void Run(const std::string& file, const std::string& standard, bool password_stdin) {
    static const std::map<std::string, uint8_t> kStandards = {
        {"latin2", plLatin}, {"mazovia", plMazovia}, {"ascii", plNPL}, {"cp1250", pl1250}};
    plStandard = kStandards.at(standard);
    OdczytTestu r = CzytajTestPolecenia(file, password_stdin, Fail);
    std::string blad;
    const std::string drukarka = NazwaDrukarki();
    if (!DrukujTest(*r.test.TestKol, drukarka, &blad)) Fail("wydruk przerwany: " + blad);
    std::cout << "Wydrukowano test: " << PrinterPlace(drukarka) << ".\n";
}

}  // namespace

void AddPrintCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("print", "Drukuje test na drukarce MTW_PRINTER");
    auto file = std::make_shared<std::string>();
    auto standard = std::make_shared<std::string>("mazovia");
    auto password_stdin = std::make_shared<bool>(false);
    cmd->add_option("FILE", *file, "plik testu")->required();
    cmd->add_option("--standard", *standard, "standard polskich liter wydruku")
        ->check(CLI::IsMember({"latin2", "mazovia", "ascii", "cp1250"}));
    cmd->add_flag("--password-stdin", *password_stdin,
                  "hasło użytkownika z pierwszego wiersza wejścia (UTF-8)");
    cmd->callback([=] { Run(*file, *standard, *password_stdin); });
}

}  // namespace mtw::tool
