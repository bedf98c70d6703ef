#pragma once
// The program's one stopwatch, in hundredths of a second of the time of day.
// The points window starts it when it opens and asks it on every pass how long
// it has been shown.

#include <cstdint>

namespace mtw::Czas {

// Hundredths of a second in a day: the clock's readings lie in [0, kDzien).
constexpr int32_t kDzien = 24 * 360000;

extern int32_t Cz_Start;  // time of day at the last Start
extern int32_t Cz_Stop;   // time of day at the last Stop

void Start();
void Stop();

// Hundredths of a second from the last Start to the last Stop. A Stop that
// reads an earlier time of day than its Start has passed midnight: the
// interval then runs on into the next day, so it stays the true elapsed time
// for any interval shorter than a day (the points window always closes).
int32_t PokazCzas();

// The time of day of the system clock in hundredths since midnight.
int32_t OdczytajZegar();

}  // namespace mtw::Czas
