#pragma once
// The keyboard emulation applied to one event: an Alt + letter key becomes
// its Polish letter as an ordinary typed character (scan code 0), another
// key with the emulating Alt is dropped, and every other event is left alone.
// The status line runs it before anything else sees the key.

#include "platform/ui/event.h"
#include "polish/plnane.h"

namespace mtw {

// The shift state that PLNane weighs, from a key event's modifier bits.
PlKeyFlags FlagsOf(uint16_t controlKeyState);

enum class PlKlawisz {
    kPass,       // not an emulated key: the status line goes on with it
    kConverted,  // now a Polish letter, for the views to take
    kDiscarded,  // cleared
};

// Follows Keyboard and PrawyAlt as they are at this key.
PlKlawisz KonwertujKlawisz(TEvent& event);

}  // namespace mtw
