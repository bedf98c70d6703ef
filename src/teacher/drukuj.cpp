// The print command: the open test on the printer of MTW_PRINTER, in the
// letter standard of the program options.

#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/base/printer.h"
#include "platform/ui/commands.h"
#include "platform/ui/format_str.h"
#include "platform/ui/msghook.h"
#include "printout/drukuj_test.h"
#include "teacher/myapp.h"
#include "teacher/nazwy_plikow.h"
#include "views/info.h"

namespace mtw::nauczyciel {

void MyApp::Drukuj() {
    if (Prawo != TT::A || !TestKol) return;
    ShowInfo(MZ("Drukuję test"));
    const std::string drukarka = NazwaDrukarki();
    const ZnakiZUstawien znaki = ZnakiDrukarki(drukarka);
    // A wrong letter setting is told once while the program runs, before
    // the pages go out in the letter standard.
    if (!znaki.ostrzezenie.empty() && !OstrzezenieDrukuPokazane) {
        OstrzezenieDrukuPokazane = true;
        ShowBlad(Utf8ToMazovia(znaki.ostrzezenie));
    }
    // A CUPS job is named after the test.
    const Result<void> wydruk = DrukujTest(*TestKol, drukarka, znaki.znaki,
                                           BaseName(NazwaPliku.value_or(kBezNazwy)));
    HideInfo();
    if (wydruk) {
        // The setting may be unset or forgotten: the teacher is told where
        // the pages went, so a printout is never looked for in vain.
        ShowMessage(MZ("Wydrukowano test: ") + Utf8ToMazovia(PrinterPlace(drukarka)) + ".",
                    mfInformation | mfOKButton);
        return;
    }
    // The printout stops at the first failure; the test itself was only read.
    ShowMessage(MZ("Błąd drukarki: ") + Utf8ToMazovia(wydruk.error().detail) + "\r" +
                    MZ("Wydruk przerwano. Test pozostaje bez zmian."),
                mfError | mfOKButton);
}

}  // namespace mtw::nauczyciel
