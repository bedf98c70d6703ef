#pragma once
// The subcommands of mtw, each in a file of its own and registered from main.

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

#include "model/plik_testu.h"

namespace mtw::tool {

// mtw show [--json] [--password-stdin] FILE
void AddShowCommand(CLI::App& app);
// mtw samples DIR
void AddSamplesCommand(CLI::App& app);

// A subcommand's outcome: its callback throws this to end the program with
// `code` after the line (UTF-8) on standard error.
struct Refusal {
    int code;
    std::string line;
};

// Reads the test of a command that only reads it (print, export). A user
// password comes from standard input with --password-stdin. A test that
// cannot be read is refused through `fail`, which must not return, with the
// reason (UTF-8).
TTest CzytajTestPolecenia(const std::string& file, bool password_stdin,
                          const std::function<void(const std::string&)>& fail);

// Why a test could not be read, as one line of a refusal (UTF-8): what the
// reader tells, its line breaks as spaces, and the system's cause.
std::string PowodOdmowy(const Error& e);

}  // namespace mtw::tool
