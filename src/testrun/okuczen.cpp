#include "testrun/okuczen.h"

#include <memory>

#include "platform/base/mazovia.h"
#include "platform/ui/label.h"
#include "polish/msglayout.h"
#include "polish/msgpl.h"
#include "options/log.h"
#include "polish/plstd.h"
#include "records/plik_wynikow.h"
#include "text/data_czas.h"
#include "views/cosinputline.h"
#include "views/info.h"
#include "views/ok_anuluj.h"
#include "views/pktline.h"
#include "views/wykonaj.h"

namespace mtw {
namespace {

// One line of the confirmation: the label padded to 18 characters, a colon
// and the value as typed.
std::string Linia(const std::string& etykieta, const std::string& wartosc) {
    std::string s = etykieta;
    if (s.size() < 18) s.resize(18, ' ');
    return s + ": " + wartosc;
}

}  // namespace

TOkUczen::TOkUczen() : TEnterNextDialog(TRect(0, 0, 38, 17), "Dane ucznia") {
    options |= ofCentered;
    Ucz = RUczen{};

    Im = Insert(std::make_unique<TCosInputLine>(TRect(3, 3, 34, 4), kImieMax));
    Insert(std::make_unique<TLabel>(TRect(2, 2, 19, 3), PS(plMazovia, MZ("Imię ucznia:")), Im));
    Naz = Insert(std::make_unique<TCosInputLine>(TRect(3, 6, 34, 7), kNazwiskoMax));
    Insert(std::make_unique<TLabel>(TRect(2, 5, 24, 6), PS(plMazovia, "Nazwisko ucznia:"), Naz));
    Kl = Insert(std::make_unique<TCosInputLine>(TRect(3, 9, 22, 10), kKlasaMax));
    Insert(std::make_unique<TLabel>(TRect(2, 8, 24, 9), PS(plMazovia, "Klasa:"), Kl));
    Nr = Insert(std::make_unique<TNrInputLine>(TRect(3, 12, 22, 13), 3));
    Insert(std::make_unique<TLabel>(TRect(2, 11, 24, 12), PS(plMazovia, "Numer z dziennika:"), Nr));

    WstawOkAnuluj(*this, TRect(5, 14, 16, 16), TRect(20, 14, 31, 16));
    Im->Select();
}

std::string TOkUczen::Potwierdzenie() const {
    const std::string cr(1, '\r');
    const std::string s = MZ("Poprawnie wprowadziłeś swoje dane?") + cr + cr +
                          Linia(MZ("Imię"), Im->data) + cr + Linia("Nazwisko", Naz->data) + cr +
                          Linia("Klasa", Kl->data) + cr + Linia("Numer z dziennika", Nr->data);
    return CutStr(s);
}

bool TOkUczen::Valid(uint16_t command) {
    if (command == cmCancel) return true;
    if (command == cmValid || command == cmReleasedFocus) return TEnterNextDialog::Valid(command);
    if (!TEnterNextDialog::Valid(command)) return false;
    const uint16_t odp =
        MessageBoxRect(TRect(0, 0, 55, 12), Potwierdzenie(), mfWarning | mfYesButton | mfNoButton);
    if (odp != cmYes) {
        // Back to the first field with everything as typed, to correct it.
        Im->Select();
        return false;
    }
    Ucz.Imie = CutStr(Im->data, kImieMax);
    Ucz.Nazwisko = CutStr(Naz->data, kNazwiskoMax);
    Ucz.Klasa = CutStr(Kl->data, kKlasaMax);
    Ucz.NrDziennik = static_cast<uint8_t>(Nr->Liczba());
    Ucz.DataSystemowa = DajCzas();
    return true;
}

bool Uczen_Init(const std::string& nazwa_testu) {
    // A run whose result could not be kept safely is refused before the
    // student types a single letter.
    if (const Result<void> mozna = Uczen_Sprawdz(); !mozna) {
        ShowBlad(mozna.error().detail);
        return false;
    }
    if (WykonajOknoDialogowe(std::make_unique<TOkUczen>()) == cmCancel) return false;
    // Each run tells its own failure at its end: one of an earlier run was
    // told then, and this run's record may well be written.
    Bl = false;
    Uczen_Start(nazwa_testu);
    // A record that got no place (a full disk, a refused write, a lock
    // that never came) would let the student answer the whole test for
    // nothing: the run stops before the first question and says why.
    if (const Result<void> zapis = Uczen_Done(); !zapis) {
        ShowBlad(zapis.error().detail + MZ(" Test nie może się odbyć."));
        return false;
    }
    return true;
}

}  // namespace mtw
