/*
 * Chooses a message box by the kind of read error: some kinds show their detail alone, the rest
 * put the test's name before it.
 */
#include "testrun/odczyt_testu.h"

#include "model/blad_testu.h"
#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"
#include "platform/ui/format_str.h"
#include "platform/ui/msghook.h"

namespace mtw {

void PokazBladOdczytuTestu(const Error& e, const std::string& nazwa) {
    switch (RodzajBledu(e)) {
        case BladTestu::kHaslo:
            ShowMessage(e.detail, mfInformation | mfOKButton);
            return;
        case BladTestu::kWersjaNaglowka:
        case BladTestu::kWersjaOpcji:
            ShowMessage(e.detail, mfError | mfOKButton);
            return;
        default:
            // The detail is added after formatting, so a percent sign in it is not taken for a
            // placeholder.
            ShowMessage(FormatStr(MZ("Błąd odczytu testu %S"), {nazwa}) + "\r" + e.detail,
                        mfError | mfOKButton);
            return;
    }
}

}  // namespace mtw
