#pragma once
// The print command: every question of the test, in order, laid out for the
// printer's line width and put on pages.

#include <string>

#include "platform/base/printer.h"
#include "platform/stream/collection.h"

namespace mtw {

// The printer of the MTW_PRINTER setting, /dev/lp0 when it is not set.
std::string NazwaDrukarki();

// Prints the questions of `TestKol` on `port`. Stops at the first failure of
// the printer and returns false with the reason in `blad` (UTF-8); the test
// itself is only read.
bool DrukujTest(TCollection& TestKol, std::unique_ptr<PrinterPort> port, std::string* blad);

// The same on the printer named `drukarka`, which is opened first.
bool DrukujTest(TCollection& TestKol, const std::string& drukarka, std::string* blad);

}  // namespace mtw
