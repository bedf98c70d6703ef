/*
 * Restores choice questions from a stream and turns a pressed key into an answer number and its
 * points.
 */
#include "model/pyt_wyb.h"

#include "platform/base/ascii.h"

namespace mtw {

const TStreamRec RPyt_Wyb = {TPyt_wyb::kStreamType, TPyt_wyb::Load};

std::unique_ptr<TObject> TPyt_wyb::Load(TStream& s) {
    return Wczytany<TPyt_wyb>(s);
}

bool TPyt_wyb::WybierzZnak(char c) {
    c = AsciiUpper(c);
    // If Znak is 'A', key 'c' gives 3 and scores Pkt(2).
    const int nr = c - Znak + 1;
    if (nr < 1 || nr > IleOdp) return false;
    IlePk = Pyt.Pkt(nr - 1);
    NrOdp = static_cast<uint8_t>(nr);
    Udzielona = std::string(1, static_cast<char>(Znak + nr - 1 + Kor));
    return true;
}

}  // namespace mtw
