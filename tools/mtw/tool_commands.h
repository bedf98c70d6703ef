#pragma once
// The subcommands of the companion tool that work on import files, printouts
// and results; each adds itself to the tool's command line.

namespace CLI {
class App;
}

namespace mtw::tool {

void AddImportCommand(CLI::App& app);
void AddPrintCommand(CLI::App& app);
void AddResultsCommand(CLI::App& app);

}  // namespace mtw::tool
