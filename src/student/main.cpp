// ZDAJACY: the student program.

#include <iostream>
#include <memory>
#include <optional>

#include "options/za_maly_terminal.h"
#include "platform/base/command_line.h"
#include "platform/base/console.h"
#include "platform/base/set_id.h"
#include "platform/base/settings.h"
#include "platform/term/curses_terminal.h"
#include "student/zdajacy.h"

namespace {

constexpr mtw::ProgramHelp kPomoc = {
    .description =
        "Program ucznia systemu MTW: nauka i rozwiązywanie testów (*.MTW) bieżącego\n"
        "katalogu. Każde rozwiązanie testu zostawia zapis w pliku wyników\n"
        "PRS310_T.WYN. Potrzebuje terminala o co najmniej 80 kolumnach i 24 wierszach.\n",
    .rest =
        "Pliki: ZDAJACY.OPC (opcje), ZDAJACY.LOG (dziennik), PRS310_T.WYN (wyniki).\n"
        "Kod wyjścia: 0 po zakończeniu, 2 przy błędnym wywołaniu lub braku terminala.\n",
};

}  // namespace

int main(int argc, char** argv) {
    // Installed set-group-id, the program holds what the student may not
    // read: no core dump of it, and no setting from the environment (the
    // settings module asks it through secure_getenv).
    // It works as the student, and takes the group only for the lab's
    // files (set_id.h).
    if (mtw::RunningSetId()) mtw::ForbidCoreDumps();
    mtw::DropGroupRights();
    // Shown in a box once the screen is up, not on standard error under it.
    mtw::KeepSettingReports();
    mtw::SetUpConsole("ZDAJACY");
    if (std::optional<int> done = mtw::TakeCommandLine(argc, argv, "ZDAJACY", kPomoc)) return *done;
    // Said before the options file is read: its message would wait for
    // Enter on whatever standard input is, and the run log would get a line.
    if (std::optional<int> bez = mtw::BezTerminala("ZDAJACY")) return *bez;
    return mtw::zdajacy::Zdajacy(
        []() -> std::unique_ptr<mtw::Terminal> {
            // Ctrl-C, Ctrl-Z and Ctrl-\ are keys to the program, so a student
            // cannot break off or suspend it; SIGTERM and SIGHUP still end it.
            std::unique_ptr<mtw::CursesTerminal> t = mtw::CursesTerminal::Open(true);
            if (!t) return nullptr;
            return std::make_unique<mtw::TerminalMinimum>(std::move(t));
        },
        std::cout);
}
