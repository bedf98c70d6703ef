/*
 * Gives each failure code of a test file its message and packs both into an Error. The overload
 * taking a stream only picks the system cause and hands over to the one taking a number, which
 * fetches the text from OpisBledu.
 */
#include "model/blad_testu.h"

#include "platform/base/mazovia.h"

namespace mtw {

std::string OpisBledu(BladTestu blad) {
    switch (blad) {
        case BladTestu::kBrak:
            return "";
        case BladTestu::kOtwarcie:
            return MZ("Nie można otworzyć pliku");
        case BladTestu::kOdczyt:
            return MZ("Błąd odczytu testu: plik jest niepełny lub nieczytelny");
        case BladTestu::kNieTest:
            return MZ("To nie jest plik testu");
        case BladTestu::kWersjaNaglowka:
            return MZ("Błąd odczytu nagłówka testu!\rZła wersja");
        case BladTestu::kUszkodzonyNaglowek:
            return MZ("Uszkodzony nagłówek testu");
        case BladTestu::kHaslo:
            return MZ("Podałeś błędne hasło!");
        case BladTestu::kZlyObiekt:
            return MZ("To nie jest plik testu: obiekty w złej kolejności");
        case BladTestu::kWersjaOpcji:
            return MZ("Błąd odczytu nagłówka pytań\rZła wersja");
        case BladTestu::kKolekcja:
            return MZ("Uszkodzony zbiór pytań");
        case BladTestu::kNiePytanie:
            return MZ("W zbiorze pytań jest obiekt, który nie jest pytaniem");
        case BladTestu::kPytanieBazowe:
            return MZ("W zbiorze pytań jest pytanie bez rodzaju");
        case BladTestu::kZapis:
            return MZ("Błąd zapisu testu");
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so a
    // compiler can warn when a new code has no text.
    return "";
}

Error BladPlikuTestu(BladTestu blad, int err) {
    Error e;
    e.err = err;
    e.detail = OpisBledu(blad);
    // Every failure but the open comes from what was read.
    e.while_reading = blad != BladTestu::kOtwarcie && blad != BladTestu::kZapis;
    // Stored as a plain int; RodzajBledu casts it back.
    e.kind = static_cast<int>(blad);
    return e;
}

Error BladPlikuTestu(BladTestu blad, const TStream& s) {
    // ErrorInfo is an errno only in these two states. After stGetError it holds the type number of
    // the refused object, which would otherwise be shown as an unrelated system error.
    const bool system = s.Status == stInitError || s.Status == stReadError;
    return BladPlikuTestu(blad, system ? s.ErrorInfo : 0);
}

}  // namespace mtw
