/*
 * Converts between separate date fields, the packed 32-bit stamp and a count of seconds, by shifts
 * and calendar arithmetic with no shared state. Packing and unpacking use the same bit positions,
 * so a change to one needs the same change in the other.
 */
#include "platform/base/dostime.h"

#include <algorithm>

namespace mtw {

uint32_t PackTime(const DateTime& d) {
    // The clamp keeps the offset within 0..127, which just fills the seven bits above bit 25.
    const uint32_t year = static_cast<uint32_t>(std::clamp<int>(d.Year, 1980, 2107) - 1980);
    return (static_cast<uint32_t>(d.Sec / 2) & 0x1Fu) |
           ((static_cast<uint32_t>(d.Min) & 0x3Fu) << 5) |
           ((static_cast<uint32_t>(d.Hour) & 0x1Fu) << 11) |
           ((static_cast<uint32_t>(d.Day) & 0x1Fu) << 16) |
           ((static_cast<uint32_t>(d.Month) & 0x0Fu) << 21) | (year << 25);
}

DateTime UnpackTime(uint32_t p) {
    DateTime d;
    // The stored unit is two seconds: 45 packs as 22 and comes back as 44.
    d.Sec = static_cast<uint16_t>((p & 0x1Fu) * 2);
    d.Min = static_cast<uint16_t>((p >> 5) & 0x3Fu);
    d.Hour = static_cast<uint16_t>((p >> 11) & 0x1Fu);
    d.Day = static_cast<uint16_t>((p >> 16) & 0x1Fu);
    d.Month = static_cast<uint16_t>((p >> 21) & 0x0Fu);
    d.Year = static_cast<uint16_t>(1980 + (p >> 25));
    return d;
}

DateTime ToDateTime(const WallTime& w) {
    DateTime d;
    d.Year = static_cast<uint16_t>(w.year);
    d.Month = static_cast<uint16_t>(w.month);
    d.Day = static_cast<uint16_t>(w.day);
    d.Hour = static_cast<uint16_t>(w.hour);
    d.Min = static_cast<uint16_t>(w.minute);
    d.Sec = static_cast<uint16_t>(w.second);
    return d;
}

namespace {

}  // namespace

int64_t SecondsSince1980(const DateTime& d) {
    // A month outside 1..12 (a damaged stamp) is folded into the year so the
    // day count stays defined.
    int64_t month0 = static_cast<int64_t>(d.Month) - 1;
    int64_t year = d.Year;
    // Division rounds down for negatives too: month 0 of 1990 has month0 = -1, giving year 1989
    // and month0 = 11, December.
    year += month0 >= 0 ? month0 / 12 : (month0 - 11) / 12;
    month0 -= (month0 >= 0 ? month0 / 12 : (month0 - 11) / 12) * 12;
    const int64_t days = DaysFromCivil(year, month0 + 1, 1) - DaysFromCivil(1980, 1, 1) +
                         static_cast<int64_t>(d.Day) - 1;
    return days * 86400 + static_cast<int64_t>(d.Hour) * 3600 + static_cast<int64_t>(d.Min) * 60 +
           d.Sec;
}

}  // namespace mtw
