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
        default: {
            // The cause under the one heading with the name: a detail that
            // begins with the heading's words does not say them twice.
            const std::string& naglowek = MZ("Błąd odczytu testu: ");
            std::string przyczyna = e.detail;
            if (przyczyna.starts_with(naglowek)) przyczyna.erase(0, naglowek.size());
            ShowMessage(FormatStr(MZ("Błąd odczytu testu %S"), {nazwa}) + "\r" + przyczyna,
                        mfError | mfOKButton);
            return;
        }
    }
}

}  // namespace mtw
