#include "model/pyt_wzor.h"

namespace mtw {

const TStreamRec RPyt_Wzor = {TPyt_Wzor::kStreamType, TPyt_Wzor::Load};

std::unique_ptr<TObject> TPyt_Wzor::Load(TStream&) {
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

// Callers hand in an empty variable (a printout takes each list over before
// it asks for the next), so leaving it alone is setting it to none.
void TPyt_Wzor::Drukuj(std::unique_ptr<TLiniaDruk>&, uint8_t) {}

}  // namespace mtw
