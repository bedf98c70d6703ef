/*
 * Replaces the clock and the memory source with fixed functions and checks that each replacement
 * is undone, whether a scope ends at its brace or by an exception. The first test expects to find
 * no clock set, so a test that sets one has to take it out again.
 */
#include "platform/base/scoped_seam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>

#include "platform/base/clock.h"
#include "platform/base/meminfo.h"

namespace mtw {
namespace {

std::function<uint64_t()> Fixed(uint64_t ms) {
    return [ms] { return ms; };
}

TEST(ScopedSeam, TheSetterGivesBackTheValueItReplaces) {
    EXPECT_FALSE(SetMonotonicClock(Fixed(5)));  // the system's: empty
    // An empty function removes the override, so this call both fetches the Fixed(5) clock and
    // clears it for the next test.
    const std::function<uint64_t()> old = SetMonotonicClock({});
    ASSERT_TRUE(old);
    EXPECT_EQ(old(), 5u);
}

TEST(ScopedSeam, NestedScopesPutBackEachOuterValue) {
    const uint64_t system_before = MonotonicMs();
    {
        ScopedMonotonicClock outer(Fixed(1000));
        EXPECT_EQ(MonotonicMs(), 1000u);
        {
            ScopedMonotonicClock inner(Fixed(2000));
            EXPECT_EQ(MonotonicMs(), 2000u);
        }
        EXPECT_EQ(MonotonicMs(), 1000u);
    }
    // The system's clock again: it does not stand still at a test's value.
    EXPECT_GE(MonotonicMs(), system_before);
    EXPECT_FALSE(SetMonotonicClock({}));
}

TEST(ScopedSeam, AScopeLeftByAnExceptionRestoresToo) {
    ScopedMemorySource outer(Fixed(7));
    try {
        ScopedMemorySource inner(Fixed(1));
        EXPECT_EQ(AvailableMemory(), 1u);
        // Unwinding destroys inner before the handler runs, which brings back 7.
        throw std::runtime_error("assertion");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(AvailableMemory(), 7u);
}

}  // namespace
}  // namespace mtw
