// The print command: the open test on the printer of MTW_PRINTER, in the
// letter standard of the program options.

#include "platform/base/mazovia.h"
#include "teacher/drukuj_test.h"
#include "teacher/komunikat.h"
#include "teacher/myapp.h"
#include "views/info.h"

namespace mtw {

void MyApp::Drukuj() {
    if (Prawo != TT::A || !TestKol) return;
    ShowInfo(MZ("Drukuję test"));
    std::string blad;
    const bool ok = DrukujTest(*TestKol, NazwaDrukarki(), &blad);
    HideInfo();
    if (ok) return;
    // The printout stops at the first failure; the test itself was only read.
    Pokaz(MZ("Błąd drukarki: ") + Utf8ToMazovia(blad) + "\r" +
              MZ("Wydruk przerwano. Test pozostaje bez zmian."),
          mfError | mfOKButton);
}

}  // namespace mtw
