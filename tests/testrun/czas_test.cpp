/*
 * Checks a stopwatch that works in hundredths of a second since midnight, using a wall clock the
 * fixture supplies. Each test sets the time with At, and the code under test reads it through the
 * installed clock. Start must come before Stop, and PokazCzas gives the interval between them.
 */
#include "testrun/czas.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"

namespace mtw {
namespace {

class CzasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The lambda holds a pointer to this fixture, so TearDown must take the clock out before
        // the fixture goes.
        SetWallClock([this] { return now_; });
    }
    void TearDown() override { SetWallClock({}); }
    void At(int h, int m, int s, int hs) {
        now_.hour = h;
        now_.minute = m;
        now_.second = s;
        now_.hundredths = hs;
    }
    WallTime now_;
};

TEST_F(CzasTest, ReadsTheTimeOfDayInHundredths) {
    At(23, 59, 59, 99);
    EXPECT_EQ(Czas::OdczytajZegar(), Czas::kDzien - 1);
    At(0, 0, 0, 0);
    EXPECT_EQ(Czas::OdczytajZegar(), 0);
    At(1, 2, 3, 4);
    EXPECT_EQ(Czas::OdczytajZegar(), 360000 + 2 * 6000 + 3 * 100 + 4);
}

TEST_F(CzasTest, StartThenStopAtOnceGivesZero) {
    At(10, 0, 0, 50);
    Czas::Start();
    Czas::Stop();
    EXPECT_EQ(Czas::PokazCzas(), 0);
}

TEST_F(CzasTest, MeasuresTheIntervalBetweenStartAndTheLastStop) {
    At(10, 0, 59, 90);
    Czas::Start();
    Czas::Stop();
    At(10, 1, 0, 20);
    Czas::Stop();
    EXPECT_EQ(Czas::PokazCzas(), 30);
    At(10, 1, 1, 5);
    Czas::Stop();
    // Counted from Start, not from the previous Stop: 59.90 s to 61.05 s is 115 hundredths.
    EXPECT_EQ(Czas::PokazCzas(), 115);
}

TEST_F(CzasTest, AnIntervalAcrossMidnightRunsOnIntoTheNextDay) {
    At(23, 59, 59, 50);
    Czas::Start();
    At(0, 0, 0, 70);
    Czas::Stop();
    // 50 hundredths before midnight and 70 after it.
    EXPECT_EQ(Czas::PokazCzas(), 120);
    At(0, 0, 1, 60);
    Czas::Stop();
    EXPECT_EQ(Czas::PokazCzas(), 210);  // so a window waiting "over a second" closes
}

TEST_F(CzasTest, ANewStartOverwritesTheOldOne) {
    At(8, 0, 0, 0);
    Czas::Start();
    At(9, 0, 0, 0);
    Czas::Start();
    At(9, 0, 2, 0);
    Czas::Stop();
    EXPECT_EQ(Czas::PokazCzas(), 200);
}

}  // namespace
}  // namespace mtw
