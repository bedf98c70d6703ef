#pragma once
// The printer port. A printout goes to a device or file (such as /dev/lp0) or,
// when the name starts with "|", into the standard input of a command (such
// as "|lp"): the user's own setting, so the command is the user's to choose.
// A plain lp or lpr runs without a shell, its job named after the printout;
// any other command line is run by the shell as typed. What a command says on
// its output and error output is taken, never shown on the terminal; a failed
// command's reason ends with it. Every write is checked; the first failure
// stops all later writes and is kept as a readable reason (in Polish).

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace mtw {

class PrinterPort {
  public:
    virtual ~PrinterPort() = default;
    // Sends bytes; false once anything has failed.
    virtual bool Write(std::string_view bytes) = 0;
    // Sends what is still buffered and closes the port (for a command: waits
    // for it to end). False when this or any earlier step failed.
    virtual bool Close() = 0;
    // Why the port failed, in plain words (UTF-8); empty while all is well.
    const std::string& error() const { return error_; }

  protected:
    std::string error_;
};

// The printer named by `target`: "|command" pipes into the command, anything
// else is a device or file opened for writing. A file is created or emptied;
// a device (a name in /dev, or anything that is no regular file) is never
// created, and a missing one gives "Brak drukarki NAME" with how to choose
// another. A port that cannot be opened is an Error: the errno value where the
// system gave one (0 for a missing name or command), `target` as its path,
// and the reason in plain words (UTF-8, as error() above) as its detail.
// `title` names a CUPS job (lp -t, lpr -J; never through a shell), unless the
// setting names it itself.
Result<std::unique_ptr<PrinterPort>> OpenPrinter(const std::string& target,
                                                 const std::string& title = {});

// True when `target` pipes into lp or lpr (CUPS, which takes UTF-8).
bool IsCupsPrinter(const std::string& target);

// Where a printout on `target` went, for the user (UTF-8): "drukarka
// /dev/lp0", "plik wydruk.txt", "polecenie lp".
std::string PrinterPlace(const std::string& target);

// The printer when no setting names one.
inline constexpr const char* kDefaultPrinter = "/dev/lp0";

}  // namespace mtw
