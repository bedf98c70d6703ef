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

// What the passwords typed open of a test: the user password opens the
// test (its questions and each question's points), the administrator
// password opens it too and also its key (which answers score). A test
// without an administrator password has its key open to whoever opens it.
struct DostepDoTestu {
    bool test = false;
    bool klucz = false;
    bool zle = false;  // a line typed is none of the test's passwords
};

// The passwords from standard input (with `password_stdin`; nothing is read
// from a test without passwords): one line, UTF-8, a password of the test;
// for a test with both passwords, a second line with the administrator
// password after the user password.
DostepDoTestu SprawdzHasla(const TNagTst& h, bool password_stdin);

// Reads the test of a command that only reads it (print, export), its
// passwords from standard input with --password-stdin (SprawdzHasla). A
// test that cannot be read, or whose passwords were not given, is refused
// through `fail`, which must not return, with the reason (UTF-8). So is one
// whose key the administrator password keeps, unless `klucz` is given: it
// then tells whether the key may be shown.
TTest CzytajTestPolecenia(const std::string& file, bool password_stdin,
                          const std::function<void(const std::string&)>& fail,
                          bool* klucz = nullptr);

// Why a test could not be read, as one line of a refusal (UTF-8): what the
// reader tells, its line breaks as spaces, and the system's cause.
std::string PowodOdmowy(const Error& e);

}  // namespace mtw::tool
