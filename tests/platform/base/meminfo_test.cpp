/*
 * Checks the parsing of memory text from kB into bytes, and the replaceable source behind
 * AvailableMemory.
 */
#include "platform/base/meminfo.h"

#include <gtest/gtest.h>

namespace mtw {
namespace {

TEST(MemInfo, ReadsMemAvailableInBytes) {
    uint64_t bytes = 0;
    EXPECT_TRUE(ParseMemAvailable("MemTotal:  100 kB\nMemFree: 5 kB\nMemAvailable:   24330088 kB\n",
                                  &bytes));
    EXPECT_EQ(bytes, 24330088ull * 1024);
    EXPECT_FALSE(ParseMemAvailable("MemTotal: 100 kB\n", &bytes));
    EXPECT_FALSE(ParseMemAvailable("MemAvailable: lots\n", &bytes));
    // The number does not fit in 64 bits and must be refused, not wrapped.
    EXPECT_FALSE(ParseMemAvailable("MemAvailable: 99999999999999999999999 kB\n", &bytes));
}

TEST(MemInfo, SystemGivesSomethingAndTestsCanReplaceIt) {
    EXPECT_GT(AvailableMemory(), 0u);
    SetMemorySource([] { return uint64_t{4242}; });
    EXPECT_EQ(AvailableMemory(), 4242u);
    // Null brings the system's source back; otherwise 4242 would outlive this test.
    SetMemorySource(nullptr);
    EXPECT_NE(AvailableMemory(), 4242u);
}

}  // namespace
}  // namespace mtw
