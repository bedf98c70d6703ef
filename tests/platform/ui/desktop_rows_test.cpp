// Windows on a screen of 24 rows stand where they stand on 25, and the
// check the program tests use to find a cut screen finds one.

#include <algorithm>
#include <memory>

#include "platform/term/keys.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "support/view_fit.h"
#include "ui_fixture.h"

namespace mtw {
namespace {

// On 24 rows the row is worked out as if the desktop had one row more: height 7 on 22 rows gives
// (23 - 7) / 2 = 8, where the plain middle would be 7. On the other screens it is (rows - height)
// / 2, and never less than 0.
TEST(DesktopRow, OnTwentyFourRowsAsOnTwentyFiveOtherwiseInTheMiddle) {
    struct Case {
        // rows is the height of the desktop and screen that of the terminal; they differ by the
        // menu bar and the status line where there are any.
        int rows, screen, height, row;
        const char* why;
    } cases[] = {
        {23, 25, 14, 4, "the desktop of 80 x 25 with a menu bar and a status line"},
        {22, 24, 14, 4, "one row shorter, the same row"},
        {22, 24, 7, 8, "an odd height: still the row of 25, not the middle of 22"},
        {22, 24, 21, 1, "the tallest that stands as on 25"},
        {22, 24, 22, 0, "as tall as the desktop"},
        {22, 24, 30, 0, "taller than the desktop: at its top, not above it"},
        {24, 24, 19, 3, "the whole screen as the desktop"},
        {39, 41, 4, 17, "a larger screen: the middle"},
        {13, 15, 6, 3, "a smaller one: the middle of what there is"},
        {23, 25, 40, 0, "never above the top"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopRow(c.rows, c.screen, c.height), c.row) << c.why;
}

class DesktopRowsTest : public UiTest {
  protected:
    // Replaces the fixture's program with one on a terminal of the given height. The old program
    // goes first, as a plain assignment would destroy it only after the new one was built, and
    // both use the static deskTop. term is taken before the move, which leaves t null; the program
    // owns the terminal from then on.
    void Start(int rows) {
        app.reset();
        auto t = std::make_unique<HeadlessTerminal>(80, rows);
        term = t.get();
        app = std::make_unique<TProgram>(std::move(t));
        app->Init();
    }
};

TEST_F(DesktopRowsTest, ACentredDialogOfEveryHeightStandsAsOnTwentyFiveRows) {
    Start(24);
    for (int h = 3; h <= 24; ++h) {
        auto d = std::make_unique<TDialog>(TRect(0, 0, 30, h), "d");
        // Set before Insert, because the origin is checked as soon as Insert returns.
        d->options |= ofCentered;
        TDialog* placed = TProgram::deskTop->Insert(std::move(d));
        // Odd heights tell the two rules apart: for 7 this is 9, while the middle of 24 rows is 8.
        // The limit 24 - h is met at 23 (both 1) and 24 (both 0).
        const int na25 = (25 - h) / 2;
        EXPECT_EQ(placed->origin.y, std::min(na25, 24 - h)) << "height " << h;
        EXPECT_LE(placed->origin.y + h, 24) << "height " << h;
        // Destroys the dialog, so the next height is placed on an empty desktop.
        TProgram::deskTop->Remove(placed).reset();
    }
}

TEST_F(DesktopRowsTest, AResizeToTwentyFourRowsAndBackLeavesACentredDialogWhereItStood) {
    Start(25);
    TDialog d(TRect(0, 0, 40, 9), "d");
    d.options |= ofCentered;
    // The steps only queue here and run inside Exec. Height 9 gives (25 - 9) / 2 = 8 on 25 and on
    // 24 rows, and (30 - 9) / 2 = 10 on 30.
    term->Then([&] { EXPECT_EQ(d.origin.y, 8); });
    term->Resize(80, 24).Pause(20).Then([&] { EXPECT_EQ(d.origin.y, 8); });
    term->Resize(80, 30).Pause(20).Then([&] { EXPECT_EQ(d.origin.y, 10); });
    term->Resize(80, 24).Pause(20).Then([&] { EXPECT_EQ(d.origin.y, 8); });
    // Ends the modal run; without it Exec would have nothing to return on.
    term->Key(kbEsc);
    Exec(&d);
}

TEST_F(DesktopRowsTest, TheCheckOfACutScreenFindsAWindowOrAControlOutside) {
    Start(24);
    EXPECT_TRUE(testing::ViewsOutside(*app).empty());
    auto* d = TProgram::deskTop->Insert(std::make_unique<TDialog>(TRect(10, 2, 50, 12), "d"));
    auto* ok = d->Insert(std::make_unique<TButton>(TRect(2, 6, 12, 8), "~O~k", cmOK, bfDefault));
    EXPECT_TRUE(testing::ViewsOutside(*app).empty()) << testing::ViewsOutside(*app).front();
    // Bounds are relative to the dialog, which is 10 rows high, so a button on rows 9 to 11
    // crosses its edge.
    ok->SetBounds(TRect(2, 9, 12, 11));  // through the dialog's bottom
    EXPECT_EQ(testing::ViewsOutside(*app).size(), 1u);
    ok->SetBounds(TRect(2, 6, 12, 8));
    // The button now covers screen rows 22 and 23, still visible, so the dialog alone is reported.
    d->SetBounds(TRect(10, 16, 50, 26));  // below the screen's last row
    const std::vector<std::string> cut = testing::ViewsOutside(*app);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_NE(cut[0].find("the desktop"), std::string::npos) << cut[0];
}

}  // namespace
}  // namespace mtw
