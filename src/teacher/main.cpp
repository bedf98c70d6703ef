// The teacher program TEST: the options file, the run log, the application,
// and the closing line.

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "model/plik_testu.h"
#include "options/log.h"
#include "options/log_startu.h"
#include "options/opcjeprg.h"
#include "options/plik_opcji.h"
#include "options/za_maly_terminal.h"
#include "platform/base/mazovia.h"
#include "platform/term/curses_terminal.h"
#include "polish/msgpl.h"
#include "teacher/myapp.h"
#include "testrun/o_programie.h"
#include "views/count.h"

namespace {

// The user's terminal. Ctrl-C, Ctrl-Z and Ctrl-\ are keys to the program,
// so a slip of the hand never throws away an unsaved test; SIGTERM and
// SIGHUP still end it, with the terminal given back and no file touched.
// A terminal below 80 x 25 shows a message until it is large enough.
std::unique_ptr<mtw::Terminal> OtworzTerminal() {
    std::unique_ptr<mtw::Terminal> t = mtw::CursesTerminal::Open(true);
    if (!t) return nullptr;
    return std::make_unique<mtw::TerminalMinimum>(std::move(t));
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    using namespace mtw;
    RegisterCount();
    RegisterTestTypes();
    RegisterOpcje();

    OdczytajOpcje(PlikOpcji);
    LogujStart();
    PLMsg(true);
    std::unique_ptr<Terminal> terminal = OtworzTerminal();
    if (!terminal) {
        std::fprintf(stderr, "TEST: standard input and output must be a terminal\n");
        OpcjePr.reset();
        return 1;
    }
    {
        MyApp app(std::move(terminal));
        app.Init();
        app.Run();
    }
    if (OpcjePr && OpcjePr->IsSaveOpc()) ZapiszOpcje(PlikOpcji);
    OpcjePr.reset();
    std::string koniec = TekstKonca();
    std::printf("%s\n", MazoviaToUtf8(koniec).c_str());
    std::fill(koniec.begin(), koniec.end(), '\0');
    LogujKoniec();
    return 0;
}
