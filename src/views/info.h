#pragma once
// The information line and the error report. Both work before the
// application exists, on the console: the information as one line, the error
// as one line followed by a wait for Enter, so that it is read before the
// screen is taken over. Once the application exists the error is a message
// box.

#include <iosfwd>
#include <string>

#include "platform/base/scoped_seam.h"

namespace mtw {

// Shows `AInfo` (Mazovia) as the information line.
void ShowInfo(const std::string& AInfo);
// Removes the information line.
void HideInfo();
// Reports the error `ABlad` (Mazovia) and waits for the user.
void ShowBlad(const std::string& ABlad);

// The application sets this while it exists, so that reports go to its
// message boxes instead of the console.
bool SetApplicationExists(bool exists);
using ScopedApplicationExists = ScopedSeam<&SetApplicationExists>;

// The console the reports use; tests give their own streams, null restores
// standard input and output.
struct ConsoleStreams {
    std::istream* in;
    std::ostream* out;
};
ConsoleStreams SetConsoleForTest(ConsoleStreams streams);
using ScopedConsole = ScopedSeam<&SetConsoleForTest>;

}  // namespace mtw
