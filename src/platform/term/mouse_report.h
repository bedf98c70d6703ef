#pragma once
// Turning what a terminal library reports of the mouse into input events,
// apart from the library, so that the rules can be checked without a
// terminal. A library may fold a press and its release into one "click"
// report when both arrive in one read (a touchpad tap does that); the views
// know only presses and releases, so every press and every release becomes an
// event of its own, in the order they happened.

#include <cstdint>
#include <deque>

#include "platform/term/terminal.h"

namespace mtw {

// One report, in buttons (mbLeftButton ...) per kind of change.
struct MouseReport {
    int x = 0, y = 0;
    uint16_t modifiers = 0;     // kbShift, kbCtrlShift, kbAltShift ...
    uint8_t pressed = 0;        // went down
    uint8_t released = 0;       // came up
    uint8_t clicked = 0;        // went down and came up
    uint8_t doubleClicked = 0;  // that, twice
    uint8_t tripleClicked = 0;  // three times
    int wheel = 0;              // -1 up, +1 down; 0: no wheel
};

// Appends the events of `report` to `out`: releases first (they end what went
// down before), then each click as a press followed by its release, then the
// presses; a report without any of them is a movement. `held` is the set of
// buttons down, kept from one report to the next.
void AppendMouseEvents(const MouseReport& report, uint8_t& held, std::deque<InputEvent>& out);

}  // namespace mtw
