/*
 * Builds written-answer questions from a stream or a record and scores typed text against the
 * answers in play.
 */
#include "model/pyt_wpis.h"

namespace mtw {

const TStreamRec RPyt_Wpis = {TPyt_Wpis::kStreamType, TPyt_Wpis::Load};

std::unique_ptr<TObject> TPyt_Wpis::Load(TStream& s) {
    return Wczytany<TPyt_Wpis>(s);
}

std::unique_ptr<TPyt_Wpis> TPyt_Wpis::OdczytajZPliku(const Pytanie& rec) {
    auto p = std::make_unique<TPyt_Wpis>();
    p->Zapisz(rec);
    p->Skalkuluj();
    return p;
}

bool TakaSamaOdpowiedz(std::string_view typed, std::string_view accepted) {
    return typed == accepted;
}

bool TPyt_Wpis::OcenTekst(const std::string& S) {
    if (S.empty()) return false;
    IlePk = 0;
    NrOdp = 0;
    Udzielona = S;
    // If two accepted answers are equal, the earlier one's points count; with no match IlePk keeps
    // the 0 set above.
    for (int i = 0; i < IleOdp; ++i) {
        if (TakaSamaOdpowiedz(S, Pyt.Odpowiedz(i))) {
            IlePk = Pyt.Pkt(i);
            break;
        }
    }
    return true;
}

}  // namespace mtw
