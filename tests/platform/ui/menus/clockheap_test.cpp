// The clock and the heap view on the program's top and bottom lines.

#include <string>
#include <vector>

#include "menu_fixture.h"
#include "platform/base/meminfo.h"
#include "platform/ui/clockview.h"
#include "platform/ui/heapview.h"

namespace mtw {
namespace {

TEST(HeapView, FormatsMemoryToFitItsWidth) {
    struct Case {
        uint64_t bytes;
        int width;
        const char* text;
    };
    const Case cases[] = {
        {0, 7, "      0"},
        {9999999, 7, "9999999"},
        {10000000, 7, "  9765K"},
        {24330088ull * 1024, 7, " 23759M"},
        {uint64_t{1} << 50, 7, "  1024T"},
        {(uint64_t{1} << 60) * 3, 7, "  3072P"},
        {123456, 4, "120K"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatMemory(c.bytes, c.width), c.text) << c.bytes;
}

class ClockHeapTest : public MenuAppTest {
  protected:
    void SetUp() override {
        MenuAppTest::SetUp();
        SetMemorySource([this] { return memory; });
        Start(nullptr, QuitStatusLine);
        TRect r = app->GetExtent();
        r.a.x = r.b.x - 9;
        r.b.y = r.a.y + 1;
        clock = app->Insert(std::make_unique<TClockView>(r));
        r = app->GetExtent();
        r.b.x -= 1;
        r.a.x = r.b.x - 7;
        r.a.y = r.b.y - 1;
        heap = app->Insert(std::make_unique<THeapView>(r));
    }
    void TearDown() override {
        SetMemorySource(nullptr);
        MenuAppTest::TearDown();
    }
    // The program's idle passes refresh both, as the programs' Idle does.
    void Refresh() {
        clock->Update();
        heap->Update();
        app->Flush();
    }

    uint64_t memory = 512 * 1024;
    TClockView* clock = nullptr;
    THeapView* heap = nullptr;
};

TEST_F(ClockHeapTest, ClockTicksWithTheTimeOfDay) {
    term->SetWallStart(1998, 5, 13, 23, 59, 58);
    Refresh();
    EXPECT_EQ(term->Text(71, 0, 9), " 23:59:58");
    term->Advance(1000);
    Refresh();
    EXPECT_EQ(term->Text(71, 0, 9), " 23:59:59");
    term->Advance(1500);
    Refresh();
    EXPECT_EQ(term->Text(71, 0, 9), " 00:00:00");
}

// While the user works the figure follows at most once a second; while the
// program only waits, every ten seconds, as nothing of its own changes it.
TEST_F(ClockHeapTest, HeapViewReadsTheMemoryOnceASecondWhileUsedAndRarelyWhileWaiting) {
    int reads = 0;
    SetMemorySource([&] {
        ++reads;
        return memory;
    });
    // The view read the figure when it was made; a second of waiting is no
    // reason to read it again.
    term->Advance(1000);
    Refresh();
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(term->Text(72, 24, 7), " 524288");
    auto key = [this] {
        term->Key(kbF12);
        TEvent e;
        app->GetEvent(e);
        ASSERT_EQ(e.what, evKeyDown);
    };
    memory = 64ull * 1024 * 1024 * 1024;
    key();
    Refresh();
    // The pass after the key is the key's write: the figure waits for the
    // next pass, the clock's tick.
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(term->Text(72, 24, 7), " 524288");
    Refresh();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(term->Text(72, 24, 7), " 65536M");
    memory = 2048;
    key();
    Refresh();
    Refresh();
    EXPECT_EQ(reads, 1);  // not yet: less than a second passed
    EXPECT_EQ(term->Text(72, 24, 7), " 65536M");
    // A tick a little early still counts as the next second.
    term->Advance(980);
    Refresh();
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(term->Text(72, 24, 7), "   2048");
    memory = 1024;
    for (int s = 1; s < 10; ++s) {
        term->Advance(1000);
        Refresh();
    }
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(term->Text(72, 24, 7), "   2048");
    term->Advance(1000);
    Refresh();
    EXPECT_EQ(reads, 3);
    EXPECT_EQ(term->Text(72, 24, 7), "   1024");
}

// The clock asks the loop to wake when its next second begins, so that a
// program that only waits still shows every second, and wakes no more.
TEST_F(ClockHeapTest, ClockWakesTheLoopOnceASecond) {
    term->SetWallStart(1998, 5, 13, 8, 0, 0);
    term->Advance(300);
    clock->Update();
    const int waits = term->Waits();
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        clock->Update();
        TEvent e;
        app->GetEvent(e);
        EXPECT_EQ(e.what, evNothing);
        clock->Update();
        app->Flush();
        shown.push_back(term->Text(72, 0, 8));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"08:00:01", "08:00:02", "08:00:03", "08:00:04",
                                               "08:00:05"}));
    EXPECT_EQ(term->Waits() - waits, 5);
}

}  // namespace
}  // namespace mtw
