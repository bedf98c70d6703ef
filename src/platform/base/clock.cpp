#include "platform/base/clock.h"

#include <sys/time.h>
#include <time.h>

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

WallTime SystemNow() {
    struct timeval tv {};
    gettimeofday(&tv, nullptr);
    struct tm tm {};
    time_t secs = tv.tv_sec;
    localtime_r(&secs, &tm);
    WallTime w;
    w.year = tm.tm_year + 1900;
    w.month = tm.tm_mon + 1;
    w.day = tm.tm_mday;
    w.weekday = tm.tm_wday;
    w.hour = tm.tm_hour;
    w.minute = tm.tm_min;
    w.second = tm.tm_sec;
    w.hundredths = static_cast<int>(tv.tv_usec / 10000);
    return w;
}

}  // namespace

WallTime Now() { return WallSource() ? WallSource()() : SystemNow(); }

uint64_t MonotonicMs() {
    if (MonoSource()) return MonoSource()();
    struct timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec / 1000000);
}

void SetWallClock(std::function<WallTime()> source) { WallSource() = std::move(source); }
void SetMonotonicClock(std::function<uint64_t()> source) { MonoSource() = std::move(source); }

}  // namespace mtw
