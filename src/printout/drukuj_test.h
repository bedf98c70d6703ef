#pragma once
// The print command: every question of the test, in order, laid out for the
// printer's line width and put on pages.

#include <memory>
#include <string>

#include "platform/base/printer.h"
#include "platform/base/result.h"
#include "platform/stream/collection.h"

namespace mtw {

// The printer of the MTW_PRINTER setting, /dev/lp0 when it is not set.
std::string NazwaDrukarki();

// The letters a printer takes: those of the current letter standard
// (plStandard, one byte each, as on the screen), or UTF-8, which CUPS
// printers ("|lp") take.
enum class ZnakiWydruku { kStandard, kUtf8 };

// The letters for the printer `drukarka` by the MTW_PRINT_STANDARD setting:
// "utf8" gives kUtf8, "standard" the letter standard; unset or empty, a pipe
// to lp or lpr (CUPS) gets UTF-8 and any other printer the letter standard.
// Another value counts as unset and, in `ostrzezenie`, is what the user is to
// be told of it (UTF-8); the printout shows nothing itself, its callers tell
// it each in their own way.
struct ZnakiZUstawien {
    ZnakiWydruku znaki = ZnakiWydruku::kStandard;
    std::string ostrzezenie;  // empty while the setting is right
};
ZnakiZUstawien ZnakiDrukarki(const std::string& drukarka);

// Prints the questions of `TestKol` on `port`. Stops at the first failure of
// the printer and returns it: the port's reason (UTF-8) as the detail, with
// no errno value (the port tells its failure in words only) and no path; the
// test itself is only read.
Result<void> DrukujTest(TCollection& TestKol, std::unique_ptr<PrinterPort> port);

// The same on the printer named `drukarka`, which is opened first (a CUPS
// job named `tytul`), in the letters `znaki`. In UTF-8 the lines are laid out and cut in Mazovia, one
// byte a letter, and turned into UTF-8 on their way to the printer, so a
// line still holds 80 letters. A printer that does not open fails as
// OpenPrinter tells; every failure has `drukarka` as its path.
Result<void> DrukujTest(TCollection& TestKol, const std::string& drukarka, ZnakiWydruku znaki,
                        const std::string& tytul = {});

}  // namespace mtw
