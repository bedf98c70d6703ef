#pragma once
// The "Ok" and "Anuluj" buttons that close the programs' own dialogs, with
// the help contexts of the message boxes' buttons.

#include <cstdint>

#include "platform/ui/button.h"
#include "platform/ui/group.h"

namespace mtw {

// Inserts "~O~k" (cmOK, `ok_flags`) at `ok` and "~A~nuluj" (cmCancel) at
// `anuluj` into `okno`.
void WstawOkAnuluj(TGroup& okno, const TRect& ok, const TRect& anuluj,
                   uint16_t ok_flags = bfNormal);

}  // namespace mtw
