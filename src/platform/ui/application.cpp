/*
 * Supplies the program's terminal, either the process's own or one handed in.
 */
#include "platform/ui/application.h"

#include <stdexcept>

#include "platform/term/curses_terminal.h"

namespace mtw {

std::unique_ptr<Terminal> OpenUserTerminal() {
    return CursesTerminal::Open();
}

namespace {
std::unique_ptr<Terminal> RequireTerminal() {
    std::unique_ptr<Terminal> t = OpenUserTerminal();
    // Thrown while the base class argument is evaluated, so TProgram is never constructed with a
    // null terminal.
    if (!t) throw std::runtime_error("standard input and output must be a terminal");
    return t;
}
}  // namespace

TApplication::TApplication() : TProgram(RequireTerminal()) {}

TApplication::TApplication(std::unique_ptr<Terminal> terminal) : TProgram(std::move(terminal)) {}

}  // namespace mtw
