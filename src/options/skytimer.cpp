/*
 * Counts idle seconds by watching the clock's seconds field change, and turns the count, the event
 * and the shown state into one action per fetch.
 */
#include "options/skytimer.h"

namespace mtw {

bool SkyTimer::PassedSec(int clockSecond) {
    const auto s = static_cast<uint8_t>(clockSecond);
    // Only a difference is tested, so a jump from 10 to 14 between two polls counts as one second.
    if (s == LastSec) return false;
    LastSec = s;
    return true;
}

bool SkyTimer::SkyNeeded(int clockSecond, uint16_t skyOnTime) {
    if (PassedSec(clockSecond)) ++TimeCounter;
    return skyOnTime != 0 && TimeCounter >= skyOnTime;
}

// With a delay of 60 the corner sets the count to 59, so the next new second without an event
// makes it 60 and gives kShow.
SkyAction SkyTimer::Step(bool enabled, uint16_t skyOnTime, bool eventCame, int clockSecond,
                         bool hotCorner) {
    if (!enabled) return SkyAction::kNone;
    SkyAction action = SkyAction::kNone;
    if (eventCame) {
        TimeCounter = 0;
        if (SkyOn) {
            SkyOn = false;
            action = SkyAction::kHide;
        }
    } else if (SkyOn) {
        if (PassedSec(clockSecond)) action = SkyAction::kRedraw;
    } else if (SkyNeeded(clockSecond, skyOnTime)) {
        action = SkyAction::kShow;
    }
    // Resting the pointer in the corner brings the saver on at the next tick.
    if (hotCorner) TimeCounter = static_cast<uint16_t>(skyOnTime - 1);
    return action;
}

}  // namespace mtw
