#include "teacher/czesci.h"

#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"
#include "teacher/komunikat.h"

#if __has_include("testrun/opcje.h")
#include "testrun/opcje.h"
#define MTW_MA_OPCJE 1
#endif
#if __has_include("teacher/ogl.h")
#include "teacher/ogl.h"
#define MTW_MA_OGL 1
#endif

namespace mtw {
namespace {

// Said where a piece of the program is still being built.
void JeszczeNiegotowe() {
    Pokaz(MZ("Ta część programu nie jest jeszcze gotowa."), mfInformation | mfOKButton);
}

}  // namespace

bool OpcjeTestu(TNag& nag) {
#ifdef MTW_MA_OPCJE
    bool zmieniono = false;
    return ZmienOpcje(nag, &zmieniono) && zmieniono;
#else
    (void)nag;
    return false;
#endif
}

bool PrzegladajTest(TCollection& pytania, bool administrator) {
#ifdef MTW_MA_OGL
    return PrzegladajPytania(pytania, administrator);
#else
    (void)pytania;
    (void)administrator;
    JeszczeNiegotowe();
    return false;
#endif
}

// WIRING (question kinds): PodajRodzajPytan.
uint16_t RodzajNowegoPytania() {
    JeszczeNiegotowe();
    return 0;
}

// WIRING (question kinds): the constructors TPyt_wyb(IlePyt), TPyt_Wpis(IlePyt).
std::unique_ptr<TPyt_Wzor> NowePytanie(uint16_t rodzaj, uint16_t IlePyt) {
    (void)rodzaj;
    (void)IlePyt;
    return nullptr;
}

// WIRING (test run): TTstWybT with Zase, run by WykonajOknoDialogowe.
void UruchomTest(TCollection& pytania, TNag& opcje, bool nauka, const std::string& nazwa) {
    (void)pytania;
    (void)opcje;
    (void)nauka;
    (void)nazwa;
    JeszczeNiegotowe();
}

// WIRING (information box shared with the student program).
void InformacjaOTescie(const std::string& nazwa, const TNagTst& naglowek,
                       const TCollection& pytania, bool zapisano) {
    (void)nazwa;
    (void)naglowek;
    (void)pytania;
    (void)zapisano;
    JeszczeNiegotowe();
}

}  // namespace mtw
