// The import command: a new test from an import file (*.DIC, four lines per
// written-answer question) or from a question bank of a learning platform
// (GIFT, Aiken), the reader chosen by the file's content.

#include <cstring>

#include "platform/base/mazovia.h"
#include "teacher/bank.h"
#include "teacher/czesci.h"
#include "teacher/import.h"
#include "teacher/myapp.h"
#include "teacher/nazwy_plikow.h"
#include "teacher/raport_importu.h"
#include "views/info.h"

namespace mtw {
namespace {

// The files the import command offers; a name typed without extension is
// taken as an import file.
constexpr const char* kWzorzecImportu = "*.DIC;*.GIFT;*.TXT";

// Text has no NUL bytes; a program, an image or a UTF-16 file has them.
bool CzyTekst(std::string_view bajty) {
    return std::memchr(bajty.data(), '\0', bajty.size()) == nullptr;
}

}  // namespace

void MyApp::Importuj() {
    if (!SpytajCzyZapisac()) return;
    std::optional<std::string> wybrana =
        PodajNazwePliku(kWzorzecImportu, MZ("Import pliku"), MZ("~I~mportuj test z pliku:"),
                        kWzorzecImportu, 101, hcNoContext);
    if (!wybrana) return;
    ZwolnijTest();
    NowyPustyTest();
    ZmienPrawa(TT::A);
    // The file is read whole once, through the routine that refuses what is
    // no regular file or is too large; it reports what went wrong, and
    // nothing of a file it could not read is kept.
    const std::optional<std::string> bajty = CzytajPlikImportu(*wybrana);
    if (!bajty) {
        ZwolnijZBladem();
        return;
    }
    if (!CzyTekst(*bajty)) {
        ShowBlad(MZ("Plik ") + NazwaWKomunikacie(*wybrana) + MZ(" nie jest plikiem tekstowym"));
        ZwolnijZBladem();
        return;
    }
    if (RozpoznajFormat(*bajty) == FormatBanku::kDic) {
        if (!DodajPytaniaImportu(*wybrana, *bajty, *TestKol)) {
            ZwolnijZBladem();
            return;
        }
        // A file without a single line is no question bank: most likely the
        // wrong file was chosen, and an empty test would only hide that.
        if (TestKol->Count() == 0) {
            ShowBlad(MZ("Plik ") + NazwaWKomunikacie(*wybrana) +
                     MZ(" jest pusty: nie ma w nim pytań"));
            ZwolnijZBladem();
            return;
        }
    } else {
        OpcjeBanku opcje;
        opcje.z_opcja_points = false;
        WynikBanku bank = CzytajBank(*bajty, opcje);
        if (!MiesciSie(*wybrana, bank.pytania.size(), *TestKol)) {
            ZwolnijZBladem();
            return;
        }
        for (const PytanieBanku& p : bank.pytania) TestKol->Insert(ZrobPytanie(p));
        // What was skipped and why, before the teacher works on what was taken.
        PokazRaportImportu(
            MZ("Plik ") + NazwaWKomunikacie(*wybrana) + " (" + NazwaFormatu(bank.format) + ")",
            bank.raport);
        if (TestKol->Count() == 0) {
            ShowBlad(MZ("W pliku ") + NazwaWKomunikacie(*wybrana) +
                     MZ(" nie ma pytania, które test może przyjąć"));
            ZwolnijZBladem();
            return;
        }
    }
    Opcje();
    NazwaPliku = kBezNazwy;
    PrzegladajPytania();
    CzyZapisano = false;
}

}  // namespace mtw
