/*
 * Thin forwarding from the teacher program's commands to dialogs and windows kept elsewhere, so
 * their types stay out of the commands' code. NowePytanie takes the kind that RodzajNowegoPytania
 * returned.
 */
#include "teacher/czesci.h"

#include "model/pyt_edycja.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "teacher/ogl.h"
#include "testrun/info_testu.h"
#include "testrun/opcje.h"
#include "testrun/tstwybt.h"
#include "views/wykonaj.h"

namespace mtw::nauczyciel {

bool OpcjeTestu(TNag& nag) {
    bool zmieniono = false;
    // Both must hold: a dialog that reports failure gives false even if it set the flag.
    return ZmienOpcje(nag, &zmieniono) && zmieniono;
}

bool PrzegladajTest(TCollection& pytania, bool administrator) {
    return PrzegladajPytania(pytania, administrator);
}

uint16_t RodzajNowegoPytania() {
    return PodajRodzajPytan();
}

std::unique_ptr<TPyt_Wzor> NowePytanie(uint16_t rodzaj, uint16_t IlePyt) {
    if (rodzaj == kRodzajWyboru) return TPyt_wyb::Init(IlePyt);
    if (rodzaj == kRodzajWpisu) return TPyt_Wpis::Init(IlePyt);
    // An unknown kind gives the same null as a cancelled dialog, so one check serves the caller
    // for both.
    return nullptr;
}

void UruchomTest(TCollection& pytania, TNag& opcje, bool nauka, const std::string& nazwa,
                 uint16_t suma) {
    // The teacher's runs keep help context 0 and the points window's too.
    std::unique_ptr<TTstWybT> okno = TTstWybT::Init(&pytania, &opcje, nauka, nazwa);
    if (okno) {
        // Must be set before the next line, which gives the window away.
        okno->SumaNaglowka = suma;
        WykonajOknoDialogowe(std::move(okno));
    }
    // Reset even when no window was made.
    Zase = nullptr;
}

void InformacjaOTescie(const std::string& nazwa, const TNagTst& naglowek,
                       const TCollection& pytania, bool zapisano) {
    InfoTestu(&naglowek, &pytania, &nazwa, zapisano);
}

}  // namespace mtw::nauczyciel
