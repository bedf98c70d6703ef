#pragma once
// The commands of the teacher program, the help contexts its menus and
// dialogs carry, and the two command sets that tie the rights to commands.

#include <cstdint>

#include "platform/ui/command_set.h"
#include "polish/msglayout.h"  // hcCancelBtn, hcOKBtn, hcYesBtn, hcNoBtn

#include "testrun/opcje.h"  // hcTOpcje and the contexts of the options dialog

namespace mtw::nauczyciel {

enum : uint16_t {
    cmWyjscie = 110,
    cmO = 111,
    cmOdczytaj = 112,
    cmNowy = 113,
    cmZapisz = 114,
    cmDodaj = 115,
    cmPoprawiaj = 116,
    cmTestuj = 117,
    cmOpcje = 118,
    cmHaslo1 = 119,
    cmHaslo2 = 120,
    cmHasloA = 121,
    cmOpcjePrg = 122,
    cmOpcjePrgKl = 123,
    cmOpcjePrgZap = 124,
    cmOdczytOpcje = 125,
    cmZapisOpcje = 126,
    cmUcz = 127,
    cmDrukuj = 128,
    cmImport = 129,
    cmInfo = 130,
};

// Help contexts of the menus and of the file dialogs.
enum : uint16_t {
    hcSystem = 1,
    hcSAbout = 2,
    hcSOpcje = 3,
    hcSOEkran = 4,
    hcSOKlawiatura = 5,
    hcSOZapis = 6,
    hcSOOpen = 10,
    hcSOOFileOpenDBox = 11,
    hcSOSave = 15,
    hcSOSFileSaveDBox = 16,
    hcTest = 20,
    hcTOpen = 21,
    hcTNew = 22,
    hcTSave = 23,
    hcTTestuj = 24,
    hcTUcz = 25,
    hcTExit = 33,
    hcTOFileOpenDBox = 34,
    hcTSFileSaveDBox = 38,
    hcPytania = 58,
    hcPDopisanie = 59,
    hcPPrzegladanie = 64,
    hcHaslo = 70,
    hcHZUzytkownik = 71,
    hcHZAdministrator = 72,
    hcHPodaj = 73,
    // The report window of a question bank's import.
    hcTRaportImportu = 205,
};

// What a user may do with a test whose administrator password was not given.
inline const TCommandSet TestU{cmTestuj, cmHasloA, cmUcz};
// What the administrator may do with the open test.
inline const TCommandSet TestA{cmZapisz, cmDodaj,  cmPoprawiaj, cmTestuj, cmOpcje, cmHaslo1,
                               cmHaslo2, cmHasloA, cmUcz,       cmDrukuj, cmInfo};

}  // namespace mtw::nauczyciel
