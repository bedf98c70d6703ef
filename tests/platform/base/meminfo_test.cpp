#include "platform/base/meminfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/file_faults.h"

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

// The system's table is read through the file seam like any other file, so
// a test of failing disks sees it too; a failed read leaves the system's
// page count to answer.
TEST(MemInfo, TheSystemsTablePassesTheFileSeam) {
    std::vector<std::string> opened;
    {
        ScopedFileFault fault([&](FileOp op, const std::string& path, uint64_t, std::size_t*) {
            if (op == FileOp::kOpen) opened.push_back(path);
            return 0;
        });
        EXPECT_GT(AvailableMemory(), 0u);
    }
    EXPECT_EQ(opened, std::vector<std::string>{"/proc/meminfo"});

    ScopedFileFault fault(CannotOpen("meminfo"));
    EXPECT_GT(AvailableMemory(), 0u);
}

}  // namespace
}  // namespace mtw
