/*
 * Turns the clock's reading or a packed stamp into text, a packed value or separate fields;
 * nothing is kept between calls.
 */
#include "text/data_czas.h"

#include <cstdio>

#include "platform/base/clock.h"

namespace mtw {
namespace {

std::string Dwie(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

std::string PodajDate() {
    const WallTime w = Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", w.year, w.month, w.day);
    return buf;
}

std::string PodajTime() {
    // One reading serves all three fields: separate readings could fall on both sides of a minute
    // change and mix 09:07:59 with 09:08:00.
    const WallTime w = Now();
    return Dwie(w.hour) + ":" + Dwie(w.minute) + ":" + Dwie(w.second);
}

uint32_t DajCzas() {
    return PackTime(ToDateTime(Now()));
}

std::string DajCzasS(uint32_t Cz) {
    const DateTime d = UnpackTime(Cz);
    return std::to_string(d.Year) + ":" + Dwie(d.Month) + ":" + Dwie(d.Day) + "      " +
           Dwie(d.Hour) + ":" + Dwie(d.Min) + ":" + Dwie(d.Sec);
}

void ShowCzas(uint32_t Czas, DateTime& D) {
    D = UnpackTime(Czas);
}

}  // namespace mtw
