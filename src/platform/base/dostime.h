#pragma once
// The 32-bit packed date and time of DOS directory entries, which the test
// file header and the result records store: from the low bit up, seconds / 2
// (5 bits), minutes (6), hours (5), day (5), month (4), year - 1980 (7).

#include <cstdint>

#include "platform/base/clock.h"

namespace mtw {

// Date and time as separate words, the record the packed form unpacks into.
struct DateTime {
    uint16_t Year = 1980;
    uint16_t Month = 1;
    uint16_t Day = 1;
    uint16_t Hour = 0;
    uint16_t Min = 0;
    uint16_t Sec = 0;
    bool operator==(const DateTime&) const = default;
};

// Packs `d`; seconds lose their odd bit. Years outside 1980..2107 cannot be
// held and are taken as the nearest of the two; other fields are masked to
// their widths.
uint32_t PackTime(const DateTime& d);

// Unpacks every field as stored, without checking that the date exists.
DateTime UnpackTime(uint32_t packed);

// The wall time as a DateTime (hundredths and weekday dropped).
DateTime ToDateTime(const WallTime& w);

// Seconds from 1 January 1980 00:00:00 to `d` by the calendar, for intervals
// between two stamps. Fields out of their range count as they are.
int64_t SecondsSince1980(const DateTime& d);

}  // namespace mtw
