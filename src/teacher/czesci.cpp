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
#if __has_include("model/pyt_edycja.h")
#include "model/pyt_edycja.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#define MTW_MA_EDYCJE 1
#endif
#if __has_include("testrun/tstwybt.h")
#include "testrun/tstwybt.h"
#include "views/wykonaj.h"
#define MTW_MA_PRZEBIEG 1
#endif
#if __has_include("testrun/info_testu.h")
#include "testrun/info_testu.h"
#define MTW_MA_INFO 1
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

uint16_t RodzajNowegoPytania() {
#ifdef MTW_MA_EDYCJE
    return PodajRodzajPytan();
#else
    JeszczeNiegotowe();
    return 0;
#endif
}

std::unique_ptr<TPyt_Wzor> NowePytanie(uint16_t rodzaj, uint16_t IlePyt) {
#ifdef MTW_MA_EDYCJE
    if (rodzaj == kRodzajWyboru) return TPyt_wyb::Init(IlePyt);
    if (rodzaj == kRodzajWpisu) return TPyt_Wpis::Init(IlePyt);
#else
    (void)rodzaj;
    (void)IlePyt;
#endif
    return nullptr;
}

void UruchomTest(TCollection& pytania, TNag& opcje, bool nauka, const std::string& nazwa) {
#ifdef MTW_MA_PRZEBIEG
    // The teacher's runs keep help context 0 and the points window's too.
    std::unique_ptr<TTstWybT> okno = TTstWybT::Init(&pytania, &opcje, nauka, nazwa);
    if (okno) WykonajOknoDialogowe(std::move(okno));
    Zase = nullptr;
#else
    (void)pytania;
    (void)opcje;
    (void)nauka;
    (void)nazwa;
    JeszczeNiegotowe();
#endif
}

void InformacjaOTescie(const std::string& nazwa, const TNagTst& naglowek,
                       const TCollection& pytania, bool zapisano) {
#ifdef MTW_MA_INFO
    InfoTestu(&naglowek, &pytania, &nazwa, zapisano);
#else
    (void)nazwa;
    (void)naglowek;
    (void)pytania;
    (void)zapisano;
    JeszczeNiegotowe();
#endif
}

}  // namespace mtw
