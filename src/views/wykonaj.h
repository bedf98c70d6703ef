#pragma once
// The one way the programs run a modal dialog on a data record: the dialog is
// checked, filled from the record, run on the desktop, copied back into the
// record unless cancelled, and destroyed.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/ui/dialog.h"

namespace mtw {

// Returns the command that closed the dialog; cmCancel when the application
// refused it (then `Dane` is untouched). An empty `Dane` exchanges no data.
// `Dane` must hold at least the dialog's DataSize bytes.
uint16_t WykonajOknoDialogowe(std::unique_ptr<TDialog> Okno, std::span<uint8_t> Dane = {});

}  // namespace mtw
