/*
 * Steps the saver's timer by hand, with no screen or real clock: each call passes the enabled
 * flag, the delay, whether an event came, the clock's second and whether the pointer is in the hot
 * corner. The count rises when the second differs from LastSec, not with each call. Step only
 * returns an action; after kShow the caller sets SkyOn or calls ShowFailed, while kHide clears
 * SkyOn by itself.
 */
#include "options/skytimer.h"

#include <gtest/gtest.h>

namespace mtw {
namespace {

TEST(SkyTimer, StartsAfterThirtyChangesOfTheClockSeconds) {
    SkyTimer t;
    // With 59 as the last second, second 0 already counts as a change, so seconds 0 to 28 give 29.
    t.LastSec = 59;
    for (int s = 0; s < 29; ++s) {
        ASSERT_EQ(t.Step(true, 30, false, s, false), SkyAction::kNone) << s;
        ASSERT_EQ(t.Step(true, 30, false, s, false), SkyAction::kNone) << s;
    }
    EXPECT_EQ(t.TimeCounter, 29);
    EXPECT_EQ(t.Step(true, 30, false, 29, false), SkyAction::kShow);
}

TEST(SkyTimer, AnEventResetsTheCount) {
    SkyTimer t;
    t.LastSec = 59;
    for (int s = 0; s < 29; ++s) t.Step(true, 30, false, s, false);
    EXPECT_EQ(t.Step(true, 30, true, 29, false), SkyAction::kNone);  // a mouse move
    EXPECT_EQ(t.TimeCounter, 0);
    EXPECT_EQ(t.Step(true, 30, false, 30, false), SkyAction::kNone);
    EXPECT_EQ(t.TimeCounter, 1);
}

TEST(SkyTimer, WhileShownEachSecondRedrawsAndAnEventHidesIt) {
    SkyTimer t;
    t.SkyOn = true;
    t.LastSec = 10;
    EXPECT_EQ(t.Step(true, 30, false, 10, false), SkyAction::kNone);
    EXPECT_EQ(t.Step(true, 30, false, 11, false), SkyAction::kRedraw);
    EXPECT_EQ(t.Step(true, 30, false, 11, false), SkyAction::kNone);
    EXPECT_EQ(t.Step(true, 30, true, 11, false), SkyAction::kHide);
    EXPECT_FALSE(t.SkyOn);
    EXPECT_EQ(t.TimeCounter, 0);
    EXPECT_EQ(t.Step(true, 30, true, 11, false), SkyAction::kNone);  // hidden only once
}

TEST(SkyTimer, ShowLeavesSkyOnToTheCaller) {
    SkyTimer t;
    t.TimeCounter = 29;
    EXPECT_EQ(t.Step(true, 30, false, 1, false), SkyAction::kShow);
    EXPECT_FALSE(t.SkyOn);
    // A failed start clears the count, so a full delay passes before the next try.
    t.ShowFailed();
    EXPECT_EQ(t.TimeCounter, 0);
    EXPECT_EQ(t.Step(true, 30, false, 2, false), SkyAction::kNone);
}

TEST(SkyTimer, DisabledOrZeroDelayNeverStarts) {
    SkyTimer off;
    off.TimeCounter = 1000;
    EXPECT_EQ(off.Step(false, 30, false, 1, true), SkyAction::kNone);
    EXPECT_EQ(off.TimeCounter, 1000);  // the hot corner does nothing either
    SkyTimer zero;
    // The seconds wrap at 60 as on a clock, and every seventh step is in the corner.
    for (int s = 0; s < 200; ++s) {
        ASSERT_EQ(zero.Step(true, 0, false, s % 60, s % 7 == 0), SkyAction::kNone) << s;
    }
}

TEST(SkyTimer, HotCornerStartsAtTheNextSecondAndAgainAfterAWake) {
    SkyTimer t;
    t.LastSec = 5;
    EXPECT_EQ(t.Step(true, 600, false, 5, true), SkyAction::kNone);
    // The corner sets the count to one below the delay, 600 - 1, so the next new second starts the
    // saver.
    EXPECT_EQ(t.TimeCounter, 599);
    EXPECT_EQ(t.Step(true, 600, false, 6, true), SkyAction::kShow);
    t.SkyOn = true;
    // moving the pointer wakes it; resting in the corner again starts it again
    EXPECT_EQ(t.Step(true, 600, true, 6, true), SkyAction::kHide);
    EXPECT_EQ(t.TimeCounter, 599);
    EXPECT_EQ(t.Step(true, 600, false, 6, true), SkyAction::kNone);
    EXPECT_EQ(t.Step(true, 600, false, 7, true), SkyAction::kShow);
}

}  // namespace
}  // namespace mtw
