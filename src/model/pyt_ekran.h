#pragma once
// The screens of both question kinds, built into the test run window: the
// window is sized and centred for the question, its counter goes to the
// bottom frame row, the texts go in, and then the answer buttons, the input
// line or the acknowledge button. The screens and the checks share what is
// declared here.

#include <cstdint>

#include "model/pyt_przewijanie.h"
#include "model/pyt_uklad.h"

namespace mtw {

class TOkienko_T;
class TPyt_Dane;

// The answer buttons of a choice question send these; the acknowledge button
// of a learning screen sends cmA.
enum : uint16_t {
    cmA = 220,
    cmB = 221,
    cmC = 222,
    cmD = 223,
};

// Which answers a screen marks.
enum class Zaznaczone { kZadne, kPunktowane, kWszystkie };

// The question and its labelled answers over the bottom part `dol`; the
// caller adds the controls of that part.
void EkranWyboru(TPyt_Dane& q, TOkienko_T& okno, EkranPytania ekran, DolEkranu dol,
                 Zaznaczone zaznacz);
// The question of a written answer over its input line, which it adds.
void EkranWpisu(TPyt_Dane& q, TOkienko_T& okno, EkranPytania ekran);

// The size of the desktop the window is shown on.
TPoint RozmiarPulpitu(const TOkienko_T& okno);

// Called by the checks with every event: when the desktop changed its size
// since `q` built its screen in `okno`, the screen is built again for the
// new size (a typed answer is kept). Broadcasts are left out: views send
// them while the window takes its views away.
void PilnujPulpitu(TPyt_Dane& q, TOkienko_T& okno, const TEvent& event);

}  // namespace mtw
