// The teacher program TEST: the options file, the run log, the application,
// and the closing line.

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "model/plik_testu.h"
#include "options/log.h"
#include "options/log_startu.h"
#include "options/opcjeprg.h"
#include "options/plik_opcji.h"
#include "options/za_maly_terminal.h"
#include "platform/base/command_line.h"
#include "platform/base/console.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "platform/term/curses_terminal.h"
#include "polish/msgpl.h"
#include "records/katalog_wynikow.h"
#include "teacher/myapp.h"
#include "testrun/o_programie.h"
#include "views/count.h"
#include "views/info.h"
#include "views/uwagi_ustawien.h"

namespace {

// The user's terminal. Ctrl-C, Ctrl-Z and Ctrl-\ are keys to the program,
// so a slip of the hand never throws away an unsaved test; SIGTERM and
// SIGHUP still end it, with the terminal given back and no file touched.
// A terminal below 80 x 24 shows a message until it is large enough.
std::unique_ptr<mtw::Terminal> OtworzTerminal() {
    std::unique_ptr<mtw::Terminal> t = mtw::CursesTerminal::Open(true);
    if (!t) return nullptr;
    return std::make_unique<mtw::TerminalMinimum>(std::move(t));
}

constexpr mtw::ProgramHelp kPomoc = {
    .description =
        "Program nauczyciela systemu MTW: pisze, poprawia, chroni hasłami, drukuje,\n"
        "importuje i wypróbowuje testy (*.MTW) bieżącego katalogu. Potrzebuje\n"
        "terminala o co najmniej 80 kolumnach i 24 wierszach; F1 otwiera pomoc\n"
        "(plik TESTPOM.HLP).\n",
    .rest =
        "Pliki: TEST.OPC (opcje), TEST.LOG (dziennik), *.MTW (testy), *.BAK (kopie).\n"
        "Kod wyjścia: 0 po zakończeniu, 2 przy błędnym wywołaniu lub braku terminala.\n",
};

}  // namespace

int main(int argc, char** argv) {
    using namespace mtw;
    using namespace mtw::nauczyciel;
    // Shown in a box once the screen is up, not on standard error under it.
    KeepSettingReports();
    SetUpConsole("TEST");
    if (std::optional<int> done = TakeCommandLine(argc, argv, "TEST", kPomoc)) return *done;
    // Said before the options file is read: its message would wait for
    // Enter on whatever standard input is, and the run log would get a line.
    if (std::optional<int> bez = BezTerminala("TEST")) return *bez;
    RegisterCount();
    RegisterTestTypes();
    RegisterOpcje();

    if (const Result<void> r = OdczytajOpcjeStartu(PlikOpcji); !r) ShowBlad(r.error().detail);
    LogujStart();
    PLMsg(true);
    // The teacher's tryout of a test writes results too.
    if (std::optional<std::string> ostrzezenie = OstrzezenieWynikow()) ShowBlad(*ostrzezenie);
    std::unique_ptr<Terminal> terminal = OtworzTerminal();
    if (!terminal) {
        for (const std::string& uwaga : TakeSettingReports()) std::cerr << uwaga << '\n';
        std::cerr << NoTerminalLine("TEST") << std::endl;
        OpcjePr.reset();
        return kUsageError;
    }
    {
        MyApp app(std::move(terminal));
        app.Init();
        PokazUwagiUstawien();
        app.Run();
    }
    // Saved without a word, as ever: a failed save leaves the old file whole.
    if (OpcjePr && OpcjePr->IsSaveOpc()) (void)ZapiszOpcje(PlikOpcji);
    OpcjePr.reset();
    std::string koniec = TekstKonca();
    std::cout << MazoviaToUtf8(koniec) << std::endl;
    std::fill(koniec.begin(), koniec.end(), '\0');
    LogujKoniec();
    return 0;
}
