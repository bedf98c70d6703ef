#pragma once
// The student program from start to end: options and run log, the
// application on the given terminal, the closing line.

#include <functional>
#include <iosfwd>
#include <memory>

#include "platform/term/terminal.h"

namespace mtw::zdajacy {

inline constexpr const char* kPlikOpcji = "ZDAJACY.OPC";
inline constexpr const char* kPlikLogu = "ZDAJACY.LOG";

// Opens the program's terminal; nothing when there is none.
using OtworzTerminal = std::function<std::unique_ptr<Terminal>()>;

// Runs the program and writes the closing line to `out`; returns the exit
// code. The terminal is opened only after the options file was read, since
// a failed read is reported on the console and waits for Enter there.
int Zdajacy(const OtworzTerminal& terminal, std::ostream& out);

}  // namespace mtw::zdajacy
