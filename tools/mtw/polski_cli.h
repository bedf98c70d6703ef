#pragma once
// The frame of mtw's help and the errors of its command line in Polish, like
// the descriptions: CLI11 writes "Usage", "Options" and its error lines in
// English, and gets here a formatter and an error writer of ours.

#include <CLI/CLI.hpp>

namespace mtw::tool {

// Makes `app` speak Polish. Call it before the subcommands are added: they
// take the help option, the option group, the formatter and the error
// writer from `app` as they are created.
void PolskiCli(CLI::App& app);

// An error of the command line as one Polish line (without the hint about
// --help), for `e` raised while parsing the arguments of `app`.
std::string PolskiBlad(const CLI::App& app, const CLI::Error& e);

}  // namespace mtw::tool
