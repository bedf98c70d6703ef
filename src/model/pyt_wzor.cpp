/*
 * Gives the base question its empty behaviour: screens place no views, event checks and dialogs
 * return false, and printing leaves no list.
 */
#include "model/pyt_wzor.h"

#include "model/liniadruk.h"

namespace mtw {

const TStreamRec RPyt_Wzor = {TPyt_Wzor::kStreamType, TPyt_Wzor::Load};

std::unique_ptr<TObject> TPyt_Wzor::Load(TStream&) {
    // Takes nothing from the stream, matching Store, which writes nothing; reading here would
    // consume bytes that belong to what follows.
    return std::make_unique<TPyt_Wzor>();
}

void TPyt_Wzor::Store(TStream&) const {}

void TPyt_Wzor::Testuj(TOkienko_T&) {}
void TPyt_Wzor::Naucz(TOkienko_T&) {}
void TPyt_Wzor::Naucz_Pokaz_Odp(TOkienko_T&) {}
bool TPyt_Wzor::SprTst(TOkienko_T&, TEvent&) {
    return false;
}
bool TPyt_Wzor::SprNau(TOkienko_T&, TEvent&) {
    return false;
}
bool TPyt_Wzor::SprNau_Pokaz_Odp(TOkienko_T&, TEvent&) {
    return false;
}
bool TPyt_Wzor::Dodaj(uint16_t) {
    return false;
}
bool TPyt_Wzor::Edytuj(uint16_t, uint16_t) {
    return false;
}

// A question without a kind prints nothing: the list variable becomes none.
void TPyt_Wzor::Drukuj(std::unique_ptr<TLiniaDruk>& Lista, uint8_t) { Lista.reset(); }

}  // namespace mtw
