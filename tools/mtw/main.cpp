// mtw: the companion command for teachers' scripts and for checking files.

#include <iostream>
#include <new>

#include "commands.h"
#include "model/plik_testu.h"
#include "platform/base/command_line.h"
#include "platform/base/console.h"
#include "platform/base/version.h"
#include "polski_cli.h"
#include "tool_commands.h"

int main(int argc, char** argv) {
    mtw::SetUpConsole("mtw");
    mtw::RegisterTestTypes();

    CLI::App app{"mtw: pliki testów systemu MTW", "mtw"};
    mtw::tool::PolskiCli(app);
    app.set_version_flag("-V,--version", mtw::VersionLine("mtw"),
                         "pokazuje wersję programu i kończy");
    app.require_subcommand(1);
    app.footer(mtw::SettingsHelp() + "\nWięcej: man mtw");
    mtw::tool::AddShowCommand(app);
    mtw::tool::AddSamplesCommand(app);
    mtw::tool::AddImportCommand(app);
    mtw::tool::AddExportCommand(app);
    mtw::tool::AddPrintCommand(app);
    mtw::tool::AddResultsCommand(app);
    mtw::tool::AddLabCommand(app);
    mtw::tool::AddArchiveCommand(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end the program well; everything else is a
        // usage error, told in one line and the hint.
        const int shown = app.exit(e);
        return shown == 0 ? 0 : mtw::kUsageError;
    } catch (const mtw::tool::Refusal& r) {
        std::cerr << r.line << std::endl;
        return r.code;
    } catch (const std::bad_alloc&) {
        // A file within its limits whose contents still do not fit.
        std::cerr << "mtw: za mało pamięci" << std::endl;
        return 1;
    }
    return 0;
}
