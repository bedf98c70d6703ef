/*
 * Checks the 32-bit DOS time stamp in both directions, its behaviour at the limits, and the count
 * of seconds from 1980.
 */
#include "platform/base/dostime.h"

#include <gtest/gtest.h>

namespace mtw {
namespace {

struct PackCase {
    DateTime d;
    uint32_t packed;
};

class PackedTime : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackedTime, PacksAndUnpacksTheDosLayout) {
    const PackCase& c = GetParam();
    EXPECT_EQ(PackTime(c.d), c.packed);
    EXPECT_EQ(UnpackTime(c.packed), c.d);
}

// In the first stamp the high half is 18 years after 1980, month 5, day 13: 18 * 512 + 5 * 32 + 13
// = 0x24AD. The low half is 14 * 2048 + 2 * 32 + 4 = 0x7044, with the 8 seconds stored as 4 pairs.
INSTANTIATE_TEST_SUITE_P(Stamps, PackedTime,
                         ::testing::Values(PackCase{{1998, 5, 13, 14, 2, 8}, 0x24AD7044},
                                           PackCase{{1980, 1, 1, 0, 0, 0}, 0x00210000},
                                           PackCase{{2107, 12, 31, 23, 59, 58}, 0xFF9FBF7D},
                                           PackCase{{2024, 2, 29, 12, 30, 0}, 0x585D63C0}));

TEST(PackedTimeEdges, OddSecondsLoseTheirLowBitAndYearsAreKeptInRange) {
    EXPECT_EQ(UnpackTime(PackTime({1998, 5, 13, 14, 2, 9})).Sec, 8);
    EXPECT_EQ(UnpackTime(PackTime({1975, 5, 13, 14, 2, 8})).Year, 1980);
    // Seven bits hold the year, so 1980 + 127 = 2107 is the last one; years outside are moved to
    // the nearer end.
    EXPECT_EQ(UnpackTime(PackTime({2200, 5, 13, 14, 2, 8})).Year, 2107);
}

TEST(PackedTimeEdges, ImpossibleStoredFieldsUnpackAsTheyAre) {
    // Month 15, day 0, hour 31, minute 63, seconds 62: a damaged stamp.
    const uint32_t p =
        (31u << 0) | (63u << 5) | (31u << 11) | (0u << 16) | (15u << 21) | (3u << 25);
    // Unpacking does not check the fields, so callers can get a month 15 or, from 31 pairs, second
    // 62.
    DateTime d = UnpackTime(p);
    EXPECT_EQ(d.Year, 1983);
    EXPECT_EQ(d.Month, 15);
    EXPECT_EQ(d.Day, 0);
    EXPECT_EQ(d.Hour, 31);
    EXPECT_EQ(d.Min, 63);
    EXPECT_EQ(d.Sec, 62);
}

TEST(CalendarSeconds, CountsRealDaysAcrossMonthsAndYears) {
    const DateTime a{1998, 4, 30, 23, 0, 0};
    const DateTime b{1998, 5, 1, 1, 0, 0};
    EXPECT_EQ(SecondsSince1980(b) - SecondsSince1980(a), 2 * 3600);
    const DateTime c{1998, 12, 31, 23, 59, 58};
    const DateTime d{1999, 1, 1, 0, 0, 2};
    EXPECT_EQ(SecondsSince1980(d) - SecondsSince1980(c), 4);
    EXPECT_EQ(SecondsSince1980({2000, 3, 1, 0, 0, 0}) - SecondsSince1980({2000, 2, 28, 0, 0, 0}),
              2 * 86400);  // 2000 is a leap year
    EXPECT_EQ(SecondsSince1980({1980, 1, 1, 0, 0, 0}), 0);
}

}  // namespace
}  // namespace mtw
