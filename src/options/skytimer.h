#pragma once
// The screen saver's sense of time: idle seconds counted in steps of the
// clock's seconds while the event loop polls, and the decision, at each event
// fetch, what becomes of the saver window. The window itself belongs to the
// application base that asks.

#include <cstdint>

namespace mtw {

enum class SkyAction {
    kNone,    // leave the screen as it is
    kShow,    // cover the screen with the saver window
    kHide,    // remove the saver window; the event that woke it is swallowed
    kRedraw,  // a second passed while shown: scatter new stars
};

struct SkyTimer {
    bool SkyOn = false;        // the saver window is on the screen
    uint16_t TimeCounter = 0;  // idle seconds counted so far
    uint8_t LastSec = 0;       // seconds of the clock at the last check

    // True when the clock's seconds differ from LastSec, which takes them.
    bool PassedSec(int clockSecond);

    // Counts an idle second when one passed; true once the delay is reached.
    // A delay of 0 means never.
    bool SkyNeeded(int clockSecond, uint16_t skyOnTime);

    // One event fetch. `enabled` and `skyOnTime` are the saver options,
    // `eventCame` whether the fetch brought anything, `hotCorner` whether the
    // mouse rests in the top right cell. kShow leaves SkyOn to the caller,
    // who sets it only once the window is really on the screen.
    SkyAction Step(bool enabled, uint16_t skyOnTime, bool eventCame, int clockSecond,
                   bool hotCorner);

    // The saver window could not be made: start counting afresh, so that a
    // shortage of memory is not reported again at every fetch.
    void ShowFailed() {
        SkyOn = false;
        TimeCounter = 0;
    }
};

}  // namespace mtw
