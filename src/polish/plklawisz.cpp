#include "polish/plklawisz.h"

#include "polish/keyboard_state.h"

namespace mtw {

PlKeyFlags FlagsOf(uint16_t s) {
    PlKeyFlags f;
    f.alt = (s & kbAltShift) != 0;
    f.leftAlt = (s & kbLeftAlt) != 0;
    f.leftCtrl = (s & kbLeftCtrl) != 0;
    f.shift = (s & kbShift) != 0;
    f.capsLock = (s & kbCapsState) != 0;
    return f;
}

PlKlawisz KonwertujKlawisz(TEvent& event) {
    if (event.what != evKeyDown || !Keyboard) return PlKlawisz::kPass;
    const char c = PLNane(event.keyDown.keyCode, FlagsOf(event.keyDown.controlKeyState), PrawyAlt);
    if (c == kPlNotEmulated) return PlKlawisz::kPass;
    if (c == kPlDiscard) {
        event.what = evNothing;
        return PlKlawisz::kDiscarded;
    }
    // From here on it is a typed character, as if a Polish keyboard had made it.
    event.keyDown.keyCode = static_cast<uint8_t>(c);
    event.keyDown.controlKeyState &= static_cast<uint16_t>(~(kbAltShift | kbLeftAlt));
    return PlKlawisz::kConverted;
}

}  // namespace mtw
