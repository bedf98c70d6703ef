/*
 * Reads wall time and monotonic milliseconds from the system unless a replacement function is set.
 * The replacements sit in function-local statics that the setters swap, and Now and MonotonicMs
 * look at them on each call, so MsToNextSecond follows a replaced wall clock too. DaysFromCivil is
 * plain arithmetic and uses neither.
 */
#include "platform/base/clock.h"

#include <sys/time.h>
#include <time.h>
#include <utility>

namespace mtw {
namespace {

std::function<WallTime()>& WallSource() {
    static std::function<WallTime()> f;
    return f;
}

std::function<uint64_t()>& MonoSource() {
    static std::function<uint64_t()> f;
    return f;
}

WallTime FromTm(const struct tm& tm, int hundredths) {
    WallTime w;
    // struct tm counts years from 1900 and months from 0.
    w.year = tm.tm_year + 1900;
    w.month = tm.tm_mon + 1;
    w.day = tm.tm_mday;
    w.weekday = tm.tm_wday;
    w.hour = tm.tm_hour;
    w.minute = tm.tm_min;
    w.second = tm.tm_sec;
    w.hundredths = hundredths;
    return w;
}

WallTime SystemNow() {
    struct timeval tv {};
    gettimeofday(&tv, nullptr);
    return LocalWallTime(tv.tv_sec, static_cast<int>(tv.tv_usec / 10000));
}

}  // namespace

WallTime LocalWallTime(int64_t unix_seconds, int hundredths) {
    struct tm tm {};
    time_t secs = static_cast<time_t>(unix_seconds);
    localtime_r(&secs, &tm);
    return FromTm(tm, hundredths);
}

WallTime UtcWallTime(int64_t unix_seconds, int hundredths) {
    struct tm tm {};
    time_t secs = static_cast<time_t>(unix_seconds);
    gmtime_r(&secs, &tm);
    return FromTm(tm, hundredths);
}

int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are taken to begin in March, which puts the leap day at their end; January 1970
    // becomes month 10 of 1969.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era is 4 and doe 135080, so 584388 + 135080 - 719468 gives day 0.
    return era * 146097 + doe - 719468;
}

WallTime Now() { return WallSource() ? WallSource()() : SystemNow(); }

uint64_t MonotonicMs() {
    if (MonoSource()) return MonoSource()();
    struct timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec / 1000000);
}

int MsToNextSecond() {
    // The wall clock and the waits run on different clocks; the spare
    // milliseconds keep their small disagreement from waking us early.
    constexpr int kSpareMs = 5;
    // At 37 hundredths this is 63 * 10 + 5 = 635 ms.
    return (100 - Now().hundredths) * 10 + kSpareMs;
}

std::function<WallTime()> SetWallClock(std::function<WallTime()> source) {
    // The previous source is handed back so that the caller can restore it.
    return std::exchange(WallSource(), std::move(source));
}
std::function<uint64_t()> SetMonotonicClock(std::function<uint64_t()> source) {
    return std::exchange(MonoSource(), std::move(source));
}

}  // namespace mtw
