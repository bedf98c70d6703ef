#pragma once
// The clock of the machine, behind one seam so that tests can set the time.
// Wall time is local time with hundredths, as DOS gave it; the monotonic
// count is for timeouts and waits and never jumps.

#include <cstdint>
#include <functional>

#include "platform/base/scoped_seam.h"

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

// Milliseconds until the seconds of Now() change, with a few to spare, so
// that a wait this long wakes in the next second and never just before it.
int MsToNextSecond();

// The wall time of a moment given in seconds since 1970-01-01 UTC, as local
// time (file stamps) or as UTC (clocks that count their own calendar).
WallTime LocalWallTime(int64_t unix_seconds, int hundredths = 0);
WallTime UtcWallTime(int64_t unix_seconds, int hundredths = 0);

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar, for any
// month 1..12 (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d);

// Tests replace the sources of time; an empty function restores the system's.
std::function<WallTime()> SetWallClock(std::function<WallTime()> source);
std::function<uint64_t()> SetMonotonicClock(std::function<uint64_t()> source);
using ScopedWallClock = ScopedSeam<&SetWallClock>;
using ScopedMonotonicClock = ScopedSeam<&SetMonotonicClock>;

}  // namespace mtw
