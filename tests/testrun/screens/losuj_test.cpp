// The random order of a run: a whole arrangement of the questions, the same
// for the same seed, every arrangement about equally often, and the moving
// on of a wrongly answered question in a learning run.

#include "testrun/losuj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "platform/base/clock.h"

namespace mtw {
namespace {

class LosujTest : public ::testing::Test {
  protected:
    void TearDown() override { SetRandomSeedForTest(std::nullopt); }
};

std::vector<uint16_t> Shuffled(uint32_t seed, uint16_t n) {
    SetRandomSeedForTest(seed);
    std::vector<uint16_t> P;
    Mieszaj(P, n);
    return P;
}

TEST_F(LosujTest, EveryPositionGetsOneQuestionAndEveryQuestionOnePosition) {
    for (uint16_t n : {uint16_t{1}, uint16_t{2}, uint16_t{7}, uint16_t{16380}}) {
        SCOPED_TRACE(n);
        std::vector<uint16_t> P = Shuffled(99, n);
        ASSERT_EQ(P.size(), static_cast<std::size_t>(n) + 1);
        EXPECT_EQ(P[0], 0) << "positions count from 1";
        std::vector<uint16_t> sorted(P.begin() + 1, P.end());
        std::sort(sorted.begin(), sorted.end());
        std::vector<uint16_t> all(n);
        std::iota(all.begin(), all.end(), uint16_t{1});
        EXPECT_EQ(sorted, all);
    }
}

TEST_F(LosujTest, SameSeedSameOrderOtherSeedOtherOrder) {
    EXPECT_EQ(Shuffled(7, 50), Shuffled(7, 50));
    EXPECT_NE(Shuffled(7, 50), Shuffled(8, 50));
}

TEST_F(LosujTest, EachArrangementOfThreeComesAboutEquallyOften) {
    std::map<std::vector<uint16_t>, int> seen;
    // Consecutive seeds, as runs started moments apart take them.
    for (uint32_t seed = 1; seed <= 1200; ++seed) ++seen[Shuffled(seed, 3)];
    ASSERT_EQ(seen.size(), 6u);
    // 200 expected each; these seeds stay well inside the bounds.
    for (const auto& [order, times] : seen) {
        EXPECT_GT(times, 140);
        EXPECT_LT(times, 260);
    }
}

TEST_F(LosujTest, WithoutAFixedSeedTheTimeOfDaySeeds) {
    WallTime t;
    t.hour = 10;
    SetWallClock([&t] { return t; });
    std::vector<uint16_t> a, b, c;
    Mieszaj(a, 40);
    Mieszaj(b, 40);
    t.hundredths = 37;
    Mieszaj(c, 40);
    SetWallClock({});
    EXPECT_EQ(a, b) << "the same moment gives the same order";
    EXPECT_NE(a, c) << "a hundredth later gives another";
}

TEST_F(LosujTest, RandomStaysInItsRange) {
    SetRandomSeedForTest(5);
    Randomize();
    EXPECT_EQ(Random(0), 0u);
    EXPECT_EQ(Random(1), 0u);
    std::vector<int> hits(4);
    for (int i = 0; i < 400; ++i) {
        const uint32_t r = Random(4);
        ASSERT_LT(r, 4u);
        ++hits[r];
    }
    for (int h : hits) EXPECT_GT(h, 0);
}

}  // namespace
}  // namespace mtw
