#pragma once
// The subcommands of mtw, each in a file of its own and registered from main.

#include <CLI/CLI.hpp>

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

}  // namespace mtw::tool
