/*
 * Checks the date and time texts and the packed date-time against a wall clock that each test
 * freezes through At; TearDown replaces that clock with an empty function.
 */
#include "text/data_czas.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"

namespace mtw {
namespace {

class DateTexts : public ::testing::Test {
  protected:
    void TearDown() override { SetWallClock({}); }
    void At(WallTime w) {
        SetWallClock([w] { return w; });
    }
};

TEST_F(DateTexts, DateAndTimeOfDayHaveLeadingZeros) {
    At({1998, 3, 5, 4, 9, 7, 3, 55});
    EXPECT_EQ(PodajDate(), "1998-03-05");
    EXPECT_EQ(PodajTime(), "09:07:03");
    At({2031, 12, 24, 3, 23, 59, 59, 99});
    EXPECT_EQ(PodajDate(), "2031-12-24");
    EXPECT_EQ(PodajTime(), "23:59:59");
}

TEST_F(DateTexts, PackedNowAndItsText) {
    At({1998, 5, 13, 3, 14, 2, 8, 50});
    // The high word 0x24AD packs 1998 - 1980 = 18, month 5 and day 13; the low word 0x7044 packs
    // 14, 2 and 8 / 2 = 4.
    EXPECT_EQ(DajCzas(), 0x24AD7044u);
    EXPECT_EQ(DajCzasS(0x24AD7044u), "1998:05:13      14:02:08");
    DateTime d;
    ShowCzas(0x24AD7044u, d);
    EXPECT_EQ(d, (DateTime{1998, 5, 13, 14, 2, 8}));
}

}  // namespace
}  // namespace mtw
