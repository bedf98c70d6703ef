// mtw: the companion command for teachers' scripts and for checking files.

#include <clocale>
#include <cstdio>
#include <new>

#include "commands.h"
#include "model/plik_testu.h"
#include "polski_cli.h"
#include "tool_commands.h"

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    mtw::RegisterTestTypes();

    CLI::App app{"mtw: pliki testów systemu MTW", "mtw"};
    mtw::tool::PolskiCli(app);
    app.require_subcommand(1);
    mtw::tool::AddShowCommand(app);
    mtw::tool::AddSamplesCommand(app);
    mtw::tool::AddImportCommand(app);
    mtw::tool::AddExportCommand(app);
    mtw::tool::AddPrintCommand(app);
    mtw::tool::AddResultsCommand(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    } catch (const mtw::tool::Refusal& r) {
        std::fprintf(stderr, "%s\n", r.line.c_str());
        return r.code;
    } catch (const std::bad_alloc&) {
        // A file within its limits whose contents still do not fit.
        std::fprintf(stderr, "mtw: za mało pamięci\n");
        return 1;
    }
    return 0;
}
