// ZDAJACY: the student program.

#include <clocale>
#include <iostream>
#include <memory>

#include "options/za_maly_terminal.h"
#include "platform/term/curses_terminal.h"
#include "student/zdajacy.h"

int main() {
    std::setlocale(LC_ALL, "");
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
