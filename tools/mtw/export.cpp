// mtw export --format FORMAT TEST.MTW [OUT]: the questions of a test as a
// question bank for learning platforms, in a format of banks/formaty.h that
// has a writer (gift, aiken).

#include <iostream>

#include "banks/aiken.h"
#include "banks/bank.h"
#include "banks/formaty.h"
#include "commands.h"
#include "model/haslo.h"
#include "model/plik_testu.h"
#include "platform/base/ascii.h"
#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"
#include "tool_commands.h"

namespace mtw::tool {
namespace {

// Ends the command by throwing, and main prints the line and returns the code. Since it never
// returns, it can serve as the fail argument of CzytajTestPolecenia.
[[noreturn]] void Fail(const std::string& utf8) {
    throw Refusal{1, "mtw export: " + utf8};
}

bool JestTestem(const std::string& path) {
    const std::string ext = AsciiUppered(path.size() >= 4 ? path.substr(path.size() - 4) : "");
    return ext == ".MTW" || ext == ".BAK";
}

void Run(const std::string& format, const std::string& file, const std::string& out,
         bool password_stdin, bool verbose) {
    // A bank written over a test (most likely the one exported, its name
    // typed twice) would lose the test.
    if (JestTestem(out)) Fail(out + ": bank pytań nie może zastąpić pliku testu");
    TTest r = CzytajTestPolecenia(file, password_stdin, Fail);

    const std::vector<PytanieBanku> pytania = PytaniaTestu(*r.TestKol);
    std::vector<std::string> uwagi;
    // The bank goes out a question at a time as it is written.
    const auto zapisz = FormatONazwie(format)->zapisz;
    if (out.empty()) {
        zapisz(pytania, &uwagi, [](std::string_view s) { std::cout << s; });
        std::cout << std::flush;
    } else if (const Result<void> w = ZapiszPlikKawalkami(
                   out, [&](const PiszPlik& pisz) { zapisz(pytania, &uwagi, pisz); });
               !w) {
        Fail(w.error().path + ": " + MazoviaToUtf8(w.error().Cause()));
    }
    // A test of written answers would give a line for each of them: they are
    // counted, and named one by one when asked for.
    std::size_t wpisy = 0;
    for (const std::string& u : uwagi) {
        const bool wpis = NumerNotyWpisu(u).has_value();
        wpisy += wpis;
        if (verbose || !wpis) std::cerr << "mtw export: " << u << '\n';
    }
    if (wpisy > 0)
        std::cerr << "mtw export: pominięte pytania z wpisywaniem odpowiedzi (Aiken ich nie ma): "
                  << wpisy << (verbose ? "" : " (numery: --verbose)") << '\n';
}

}  // namespace

void AddExportCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("export", "Pytania testu jako bank pytań " + NazwyBankow(" lub ", true));
    auto format = std::make_shared<std::string>();
    auto file = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto password_stdin = std::make_shared<bool>(false);
    auto verbose = std::make_shared<bool>(false);
    cmd->add_option("--format", *format, "format banku pytań")
        ->required()
        ->check(CLI::IsMember(NazwyFormatow(true)));
    cmd->add_option("TEST", *file, "plik testu")->required();
    cmd->add_option("OUT", *out, "plik do zapisania (domyślnie standardowe wyjście)");
    cmd->add_flag("--password-stdin", *password_stdin,
                  "hasła z wejścia (UTF-8): użytkownika i administratora, którego wymaga klucz");
    cmd->add_flag("--verbose", *verbose, "numer każdego pominiętego pytania");
    cmd->callback([=] { Run(*format, *file, *out, *password_stdin, *verbose); });
}

}  // namespace mtw::tool
