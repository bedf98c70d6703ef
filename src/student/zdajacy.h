#pragma once
// The student program from start to end: options and run log, the
// application on the given terminal, the closing line.

#include <iosfwd>
#include <memory>

#include "platform/term/terminal.h"

namespace mtw::zdajacy {

inline constexpr const char* kPlikOpcji = "ZDAJACY.OPC";
inline constexpr const char* kPlikLogu = "ZDAJACY.LOG";

// Runs the program on `terminal` and writes the closing line to `out`.
// Returns the exit code.
int Zdajacy(std::unique_ptr<Terminal> terminal, std::ostream& out);

}  // namespace mtw::zdajacy
