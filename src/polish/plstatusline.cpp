#include "polish/plstatusline.h"

#include "polish/plklawisz.h"

namespace mtw::plvision {

void TStatusLine::HandleEvent(TEvent& event) {
    // A converted key is a typed letter now, not a status key; a dropped one
    // is gone.
    if (KonwertujKlawisz(event) != PlKlawisz::kPass) return;
    ::mtw::TStatusLine::HandleEvent(event);
}

}  // namespace mtw::plvision
