#pragma once
// The clock of the machine, behind one seam so that tests can set the time.
// Wall time is local time with hundredths, as DOS gave it; the monotonic
// count is for timeouts and waits and never jumps.

#include <cstdint>
#include <functional>

namespace mtw {

struct WallTime {
    int year = 1980;   // full year
    int month = 1;     // 1..12
    int day = 1;       // 1..31
    int weekday = 2;   // 0 = Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

// Local time of day and date now.
WallTime Now();

// Milliseconds from an arbitrary start, never going back.
uint64_t MonotonicMs();

// Tests replace the sources of time; an empty function restores the system's.
void SetWallClock(std::function<WallTime()> source);
void SetMonotonicClock(std::function<uint64_t()> source);

}  // namespace mtw
