// The screen saver in the application's event fetch: it comes after the
// idle delay or at once from the hot corner, covers every cell, twinkles,
// and goes with the next event, which does nothing else.

#include <memory>

#include "options/plapplication.h"
#include "options/sky.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input_line.h"
#include "support/pl_fixture.h"

namespace mtw {
namespace {

constexpr uint16_t cmPressed = 300;

// A dialog that shows whether the waking event leaked through: a key would leave its letter in the
// line, a click would raise presses.
class Probe : public TDialog {
  public:
    Probe() : TDialog(TRect(0, 0, 40, 8), "p") {
        // Insert takes over the view, so line and button are plain pointers that live as long as
        // the dialog.
        line = Insert(std::make_unique<TInputLine>(TRect(2, 2, 30, 3), 20));
        button = Insert(std::make_unique<TButton>(TRect(2, 4, 14, 6), "~G~o", cmPressed, bfNormal));
    }
    void HandleEvent(TEvent& e) override {
        if (e.what == evCommand && e.message.command == cmPressed) {
            ++presses;
            // Clearing the event marks the press as handled, so it is counted once and goes no
            // further.
            ClearEvent(e);
            return;
        }
        TDialog::HandleEvent(e);
    }
    TInputLine* line;
    TButton* button;
    int presses = 0;
};

class SaverTest : public testing::PlUiTest {
  protected:
    void SetUp() override {
        PlUiTest::SetUp();
        ScreenSaver = true;
        SkyOnTime = 30;
        // Ten minutes in milliseconds, well above the longest script below, which pauses for 240
        // seconds.
        term->SetIdleLimit(10 * 60 * 1000);
    }
    bool SkyShown() const { return app->Sky() != nullptr; }
    // Every cell of the screen belongs to the star field.
    bool ScreenCovered() const {
        if (!app->Sky()) return false;
        // Each cell must have the sky's own colour and hold a blank or the star, character 249. A
        // single cell left over from the dialog fails the check.
        const uint8_t attr = app->Sky()->MapColor(2);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const uint8_t c = term->Char(x, y);
                if (term->Attr(x, y) != attr || (c != ' ' && c != 249)) return false;
            }
        }
        return true;
    }
    // ScreenCovered also accepts a sky of blanks alone, so a test that needs stars must count them
    // too.
    int Stars() const {
        int n = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) n += term->Char(x, y) == 249;
        return n;
    }
    Probe probe;
};

TEST_F(SaverTest, ComesAfterTheDelayAndTheWakingKeyTypesNothing) {
    // The script is only queued here and plays while Exec runs. 27 seconds fall short of the 30
    // second delay; 4 more make 31.
    term->Pause(27000).Then([&] { EXPECT_FALSE(SkyShown()); });
    term->Pause(4000).Then([&] {
        EXPECT_TRUE(SkyShown());
        EXPECT_TRUE(ScreenCovered());
    });
    // The x is used up by hiding the sky, so only the y reaches the input line.
    term->Type("x").Then([&] { EXPECT_FALSE(SkyShown()); });
    term->Type("y").Key(kbEsc);
    Exec(&probe);
    EXPECT_EQ(probe.line->data, "y");
}

TEST_F(SaverTest, AnEventJustBeforeTheDelayStartsTheCountAgain) {
    // 50 seconds pass in all, but the mouse move halfway restarts the count, so only 25 of them
    // matter.
    term->Pause(25000).MouseMove(50, 20).Pause(25000).Then([&] { EXPECT_FALSE(SkyShown()); });
    // Now 32 seconds have passed since the move. The first Esc only wakes the screen; the second
    // closes the dialog.
    term->Pause(7000).Then([&] { EXPECT_TRUE(SkyShown()); }).Key(kbEsc).Key(kbEsc);
    Exec(&probe);
}

TEST_F(SaverTest, TheWakingClickPressesNothing) {
    // The dialog goes into the desktop before the script is written, because the click needs the
    // button's final place on the screen.
    Probe* p = TProgram::deskTop->Insert(std::make_unique<Probe>());
    const TPoint at = p->button->MakeGlobal({3, 0});
    term->Pause(32000).Then([&] { ASSERT_TRUE(SkyShown()); });
    term->Click(at.x, at.y).Then([&] { EXPECT_FALSE(SkyShown()); });
    // One Esc is enough, as the click has already hidden the sky.
    term->Key(kbEsc);
    Exec(p);
    EXPECT_EQ(p->presses, 0);
}

TEST_F(SaverTest, StarsComeAndGoOncePerSecond) {
    std::string first, second;
    term->Pause(40000).Then([&] {
        EXPECT_TRUE(ScreenCovered());
        EXPECT_GT(Stars(), 0);
        first = term->Screen();
    });
    term->Pause(3000).Then([&] { second = term->Screen(); });
    term->Key(kbEsc).Key(kbEsc);
    Exec(&probe);
    // Both pictures are filled in while the script plays, so they can be compared only after Exec
    // returns.
    EXPECT_NE(first, second);
}

TEST_F(SaverTest, TheHotCornerStartsItWithinASecondAndAgainAfterAWake) {
    // With a delay of ten minutes only the corner can explain a start after 1.1 seconds, a pause
    // long enough to include a change of the clock's second.
    SkyOnTime = 600;
    term->MouseMove(width_ - 1, 0).Pause(1100).Then([&] { EXPECT_TRUE(SkyShown()); });
    // Any mouse event wakes the screen, even one that stays in the corner, and resting there
    // starts the saver again.
    term->MouseMove(width_ - 1, 0).Then([&] { EXPECT_FALSE(SkyShown()); });
    term->Pause(1100).Then([&] { EXPECT_TRUE(SkyShown()); });
    term->MouseMove(10, 10).Pause(5000).Then([&] { EXPECT_FALSE(SkyShown()); });
    term->Key(kbEsc);
    Exec(&probe);
}

TEST_F(SaverTest, SwitchedOffOrWithoutADelayItNeverComes) {
    ScreenSaver = false;
    // Two minutes are four times the 30 second delay, so neither the corner nor the count works
    // while the saver is off.
    term->MouseMove(width_ - 1, 0).Pause(120000).Then([&] { EXPECT_FALSE(SkyShown()); });
    // The settings change inside the script; set directly here, they would already hold for the
    // first pause.
    term->Then([&] {
        ScreenSaver = true;
        SkyOnTime = 0;
    });
    term->MouseMove(width_ - 2, 1).Pause(120000).Then([&] { EXPECT_FALSE(SkyShown()); });
    term->Key(kbEsc);
    Exec(&probe);
}

// A program short of memory: the saver window is refused.
class ShortApp : public plvision::TApplication {
  public:
    using plvision::TApplication::TApplication;
    // Claims a lack of memory at every check, so the saver's window is refused, and counts the
    // reports instead of showing them.
    bool LowMemory() override { return true; }
    void OutOfMemory() override { ++reports; }
    int reports = 0;
};

TEST(SaverShort, StaysOffWhenItsWindowCannotBeMade) {
    // There is no fixture here, so the global settings are saved and put back by hand.
    const bool saver = ScreenSaver;
    const uint16_t delay = SkyOnTime;
    ScreenSaver = true;
    SkyOnTime = 30;
    auto t = std::make_unique<HeadlessTerminal>(80, 25);
    // The application takes the terminal over below, so a plain pointer is kept for writing the
    // script.
    HeadlessTerminal* term = t.get();
    term->SetIdleLimit(10 * 60 * 1000);
    ShortApp app(std::move(t));
    app.Init();
    Probe probe;
    std::string before;
    term->Pause(100).Then([&] { before = term->Screen(); });
    term->Pause(35000).Then([&] {
        EXPECT_EQ(app.Sky(), nullptr);
        EXPECT_EQ(term->Screen(), before);
        EXPECT_EQ(app.reports, 1);  // reported once, not at every fetch
    });
    term->Type("z").Key(kbEsc);
    TProgram::deskTop->ExecView(&probe);
    EXPECT_EQ(probe.line->data, "z");  // nothing swallowed
    ScreenSaver = saver;
    SkyOnTime = delay;
}

}  // namespace
}  // namespace mtw
