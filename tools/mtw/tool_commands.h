#pragma once
// The subcommands of mtw that work on import files, printouts and results.

#include "commands.h"

namespace mtw::tool {

// mtw import [--force] IN.DIC OUT.MTW
void AddImportCommand(CLI::App& app);
// mtw print [--standard latin2|mazovia|ascii|cp1250] [--password-stdin] FILE.MTW
void AddPrintCommand(CLI::App& app);
// mtw results [--csv [--raw] | --summary [--ascii] | --html OUT | --watch [--ascii]] [FILE]
void AddResultsCommand(CLI::App& app);

}  // namespace mtw::tool
