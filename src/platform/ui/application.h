#pragma once
// The application: a program on the user's terminal. Tests give it a
// headless terminal instead.

#include <memory>

#include "platform/ui/program.h"

namespace mtw {

class TApplication : public TProgram {
  public:
    // Opens the terminal this process runs in (ncursesw); throws
    // std::runtime_error when there is none.
    TApplication();
    explicit TApplication(std::unique_ptr<Terminal> terminal);
};

// The terminal of this process, or nullptr when it has none.
std::unique_ptr<Terminal> OpenUserTerminal();

}  // namespace mtw
