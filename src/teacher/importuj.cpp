// The import command: a new test from an import file (*.DIC, four lines per
// written-answer question) or from a question bank of a learning platform
// (GIFT, Aiken), the reader chosen by the file's extension (*.DIC, *.GIFT)
// or else by its content, as the table of formats (banks/formaty.h) says.

#include <optional>

#include "banks/bank.h"
#include "banks/formaty.h"
#include "banks/import.h"
#include "platform/base/ascii.h"
#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"
#include "platform/ui/format_str.h"
#include "platform/ui/msghook.h"
#include "teacher/czesci.h"
#include "teacher/myapp.h"
#include "teacher/nazwy_plikow.h"
#include "teacher/punkty_banku.h"
#include "teacher/raport_importu.h"
#include "views/info.h"

namespace mtw::nauczyciel {

void MyApp::Importuj() {
    if (!SpytajCzyZapisac()) return;
    // The files of every format; a name typed without extension is taken as
    // an import file.
    const std::string wzorzec = WzorzecImportu();
    std::optional<std::string> wybrana =
        PodajNazwePliku(wzorzec.c_str(), MZ("Import pliku"), MZ("~I~mportuj test z pliku:"), wzorzec, 101,
                        hcNoContext);
    if (!wybrana) return;
    // The file is read whole once, through the routine that refuses what is
    // no regular file, too large, no text or empty; what went wrong is told,
    // and nothing of a file it could not read is kept.
    const Result<std::string> bajty = CzytajPlikImportu(*wybrana);
    const bool dic = bajty && RozpoznajFormat(*bajty, *wybrana) == FormatBanku::kDic;
    // A bank's points are asked for while the open test is still there:
    // Anuluj leaves it open and unchanged.
    std::optional<int> punkty;
    if (bajty && !dic) {
        punkty = PodajPunktyBanku();
        if (!punkty) return;
    }
    ZwolnijTest();
    NowyPustyTest();
    ZmienPrawa(TT::A);
    // A refused file leaves an empty test without a name behind.
    const auto odrzuc = [this](const Error& blad) {
        ShowBlad(blad.detail);
        ZwolnijZBladem();
    };
    if (!bajty) return odrzuc(bajty.error());
    if (dic) {
        const Result<WynikBanku> raport = DodajPytaniaImportu(*wybrana, *bajty, *TestKol, *wybrana);
        if (!raport) return odrzuc(raport.error());
        // What became of the file's letters and which format was taken, in
        // the report window of the banks; a file with nothing to tell has
        // just its counts, and no window.
        if (raport->raport.size() > 1)
            PokazRaportImportu(MZ("Plik ") + NazwaWKomunikacie(*wybrana) + " (" +
                                   NazwaFormatu(FormatBanku::kDic) + ")",
                               raport->raport);
    } else {
        OpcjeBanku opcje;
        opcje.punkty = *punkty;
        WynikBanku bank = CzytajBank(*bajty, opcje, *wybrana);
        if (Result<void> miesci = MiesciSie(*wybrana, bank.pytania.size(), *TestKol); !miesci)
            return odrzuc(miesci.error());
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

}  // namespace mtw::nauczyciel
