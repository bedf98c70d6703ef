// The file watch: a local disk's notifications, and the timer of a network
// client, which reports no other workstation's writes.

#include "platform/base/file_watch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/clock.h"
#include "platform/base/lockfile.h"
#include "support/file_test.h"

namespace mtw {
namespace {

class FileWatchTest : public testing::FileTest {
  protected:
    uint64_t now_ = 50'000;
    ScopedMonotonicClock clock_{[this] { return now_; }};
    void Append(const char* text) { std::ofstream(Path("PRS310_T.WYN"), std::ios::app) << text; }
};

TEST_F(FileWatchTest, OnALocalDiskOnlyAChangeOfTheFileWakesIt) {
    ScopedFolderLocks local([](const std::string&) { return FolderLocks::kLocalDisk; });
    FileWatch w;
    ASSERT_EQ(w.Start(Path("PRS310_T.WYN")), 0);
    EXPECT_FALSE(w.Looks());
    now_ += 3600'000;
    EXPECT_FALSE(w.Take()) << "no timer on a local disk";
    EXPECT_EQ(w.Timeout(-1), -1);
    EXPECT_EQ(w.Timeout(700), 700);
    std::ofstream(Path("INNY.TXT")) << "x";
    EXPECT_FALSE(w.Take()) << "another file of the folder";
    Append("x");
    EXPECT_TRUE(w.Take());
    EXPECT_FALSE(w.Take()) << "each notification is taken once";
}

TEST_F(FileWatchTest, OnANetworkClientItLooksAgainEverySecondWithoutANotification) {
    ScopedFolderLocks share([](const std::string&) { return FolderLocks::kShared; });
    FileWatch w;
    ASSERT_EQ(w.Start(Path("PRS310_T.WYN")), 0);
    EXPECT_TRUE(w.Looks());
    EXPECT_LE(FileWatch::kLookEveryMs, 2000u);
    EXPECT_FALSE(w.Take()) << "just started";
    EXPECT_EQ(w.Timeout(-1), static_cast<int>(FileWatch::kLookEveryMs));
    EXPECT_EQ(w.Timeout(300), 300);
    now_ += FileWatch::kLookEveryMs - 1;
    EXPECT_EQ(w.Timeout(-1), 1);
    EXPECT_FALSE(w.Take());
    now_ += 1;
    EXPECT_EQ(w.Timeout(5000), 0);
    EXPECT_TRUE(w.Take()) << "the time to look has come";
    EXPECT_FALSE(w.Take()) << "and the next look is a second later";
    EXPECT_EQ(w.Timeout(-1), static_cast<int>(FileWatch::kLookEveryMs));
    // A late wake-up (a busy machine) schedules from when it looked.
    now_ += 10 * FileWatch::kLookEveryMs;
    EXPECT_TRUE(w.Take());
    EXPECT_FALSE(w.Take());
    // The local writes of the client itself still wake it at once.
    Append("x");
    EXPECT_TRUE(w.Take());
}

}  // namespace
}  // namespace mtw
