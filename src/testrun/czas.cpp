/*
 * Keeps two time-of-day readings in globals and subtracts them, so only one measurement can run at
 * a time.
 */
#include "testrun/czas.h"

#include "platform/base/clock.h"

namespace mtw::Czas {

int32_t Cz_Start = 0;
int32_t Cz_Stop = 0;

int32_t OdczytajZegar() {
    const WallTime t = Now();
    return static_cast<int32_t>(t.hour) * 360000 + static_cast<int32_t>(t.minute) * 6000 +
           static_cast<int32_t>(t.second) * 100 + static_cast<int32_t>(t.hundredths);
}

void Start() {
    Cz_Start = OdczytajZegar();
}
void Stop() {
    Cz_Stop = OdczytajZegar();
}

int32_t PokazCzas() {
    const int32_t d = Cz_Stop - Cz_Start;
    // From 23:59:59 to 00:00:01 the difference is 100 - 8639900, and adding a day gives 200.
    return d < 0 ? d + kDzien : d;
}

}  // namespace mtw::Czas
