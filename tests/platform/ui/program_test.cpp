// The program's event source: the status line sees keys first; scroll bars.

#include <memory>

#include "platform/ui/dialog.h"
#include "platform/ui/input_line.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/window.h"
#include "ui_fixture.h"

namespace mtw {
namespace {

// A stand-in for a status line that, like the Polish keyboard emulation,
// turns Alt+E into the Mazovia ę and swallows Alt+Q.
struct KeyFilterLine : TView {
    explicit KeyFilterLine(TRect r) : TView(r) {}
    void HandleEvent(TEvent& e) override {
        if (e.what == evKeyDown) {
            ++keys;
            if (e.keyDown.keyCode == kbAltE) e.keyDown.keyCode = 0x91;
            if (e.keyDown.keyCode == kbAltQ) ClearEvent(e);
        } else if (e.what == evMouseDown) {
            ++clicks;
            ClearEvent(e);
        }
    }
    void Update() override { ++updates; }
    int keys = 0, clicks = 0, updates = 0;
};

struct StatusApp : TProgram {
    using TProgram::TProgram;
    std::unique_ptr<TView> InitStatusLine(TRect r) override {
        r.a.y = r.b.y - 1;
        auto line = std::make_unique<KeyFilterLine>(r);
        filter = line.get();
        return line;
    }
    KeyFilterLine* filter = nullptr;
};

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto t = std::make_unique<HeadlessTerminal>();
        term = t.get();
        app = std::make_unique<StatusApp>(std::move(t));
        app->Init();
    }
    void TearDown() override {
        EXPECT_EQ(term->Pending(), 0u) << "script steps never played: their checks did not run";
    }
    HeadlessTerminal* term = nullptr;
    std::unique_ptr<StatusApp> app;
};

TEST_F(ProgramTest, TheDesktopLeavesTheStatusLineItsRow) {
    EXPECT_EQ(TProgram::statusLine, app->filter);
    EXPECT_EQ(TProgram::deskTop->GetBounds(), TRect(0, 0, 80, 24));
}

TEST_F(ProgramTest, KeysPassTheStatusLineBeforeAnyDialog) {
    TDialog d(TRect(0, 0, 30, 6), "x");
    auto* line = d.Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 10));
    term->Key(kbAltE).Key(kbAltQ).Type("a").Key(kbEsc);
    EXPECT_EQ(TProgram::deskTop->ExecView(&d), cmCancel);
    EXPECT_EQ(line->data,
              "\x91"
              "a");
    EXPECT_EQ(app->filter->keys, 4);
}

// Text another program wrote on the screen stays there until Ctrl-L, which
// repaints every cell; no view gets the key.
TEST_F(ProgramTest, CtrlLRepaintsTheWholeScreenAndIsNoViewsKey) {
    TDialog d(TRect(0, 0, 30, 6), "okno");
    auto* line = d.Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 10));
    const std::string wall = "Broadcast message from root";
    std::string przed;
    term->Then([&] {
        przed = term->Text(0);
        term->WriteOver(0, 0, wall);
        EXPECT_NE(term->Text(0), przed);
    });
    term->Type("a");  // an ordinary flush leaves the cells it believes shown
    term->Then([&] { EXPECT_NE(term->Text(0).find(wall), std::string::npos); });
    term->Key(kbCtrlL).Then([&] {
        EXPECT_EQ(term->Text(0), przed);
        EXPECT_EQ(term->Redraws(), 1);
    });
    term->Type("b").Key(kbEsc);
    EXPECT_EQ(TProgram::deskTop->ExecView(&d), cmCancel);
    EXPECT_EQ(line->data, "ab");
    EXPECT_EQ(app->filter->keys, 3) << "Ctrl-L is the program's, before the status line";
}

TEST_F(ProgramTest, MousePressesOnTheStatusLineGoToItFirst) {
    TDialog d(TRect(0, 0, 30, 6), "x");
    term->Click(5, 24).Click(5, 3).Key(kbEsc);
    TProgram::deskTop->ExecView(&d);
    EXPECT_EQ(app->filter->clicks, 1);
}

// The status line follows at every pass before the loop waits: before the
// wait that the pause fills, and before the one that brings the Esc.
TEST_F(ProgramTest, IdlePassesUpdateTheStatusLine) {
    TDialog d(TRect(0, 0, 30, 6), "x");
    term->Pause(200).Key(kbEsc);
    TProgram::deskTop->ExecView(&d);
    EXPECT_EQ(app->filter->updates, 2);
}

TEST_F(ProgramTest, ScrollBarStepsAndTellsItsOwner) {
    struct Listener : TWindow {
        using TWindow::TWindow;
        void HandleEvent(TEvent& e) override {
            if (e.what == evBroadcast && e.message.command == cmScrollBarChanged) ++changes;
            TWindow::HandleEvent(e);
        }
        int changes = 0;
    };
    auto* w = TProgram::deskTop->Insert(std::make_unique<Listener>(TRect(0, 0, 20, 12), "w", 1));
    TScrollBar* bar = w->StandardScrollBar(sbVertical);
    bar->SetParams(0, 0, 20, 5, 1);
    EXPECT_EQ(bar->GetBounds(), TRect(19, 1, 20, 11));
    EXPECT_EQ(bar->PartCode({0, 0}), sbUpArrow);
    EXPECT_EQ(bar->PartCode({0, 9}), sbDownArrow);
    EXPECT_EQ(bar->PartCode({0, 1}), sbIndicator);
    EXPECT_EQ(bar->PartCode({0, 5}), sbPageDown);
    // Two clicks on the down arrow, one on the page below the indicator.
    term->Click(19, 10).Click(19, 10).Click(19, 6).Then([&] { w->EndModal(cmOK); });
    TProgram::deskTop->ExecView(w);
    EXPECT_EQ(bar->value, 2 + 5);
    EXPECT_EQ(w->changes, 3);
    app->Flush();
    // Indicator at row 1 + 7 * 7 / 20 rounded: 3 -> screen row 1 + 3.
    EXPECT_EQ(term->Char(19, 4), 0xFE);
    bar->SetValue(99);
    EXPECT_EQ(bar->value, 20);
}

// A bar of 10 cells at the right of a window at (0, 0): screen row 2 is its
// first cell after the arrow, row 10 its down arrow.
class ScrollBarTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        w = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 12), "w", 1));
        bar = w->StandardScrollBar(sbVertical);
        bar->SetParams(0, 0, 20, 5, 1);
    }
    TWindow* w = nullptr;
    TScrollBar* bar = nullptr;
};

TEST_F(ScrollBarTest, KeysStepByArrowOrPageOrGoToAnEndForTheBarsDirection) {
    TScrollBar* across = w->StandardScrollBar(sbHorizontal);
    struct Case {
        TScrollBar* bar;
        uint16_t key;
        int value;  // -1: the key is not the bar's
    };
    const Case cases[] = {
        {bar, kbUp, 9},        {bar, kbDown, 11},       {bar, kbPgUp, 5},
        {bar, kbPgDn, 15},     {bar, kbCtrlPgUp, 0},    {bar, kbCtrlPgDn, 20},
        {bar, kbLeft, -1},     {bar, kbHome, -1},       {across, kbLeft, 9},
        {across, kbRight, 11}, {across, kbCtrlLeft, 5}, {across, kbCtrlRight, 15},
        {across, kbHome, 0},   {across, kbEnd, 20},     {across, kbUp, -1},
        {across, kbPgDn, -1},
    };
    for (const Case& c : cases) {
        c.bar->SetParams(10, 0, 20, 5, 1);
        TEvent e = TEvent::KeyDown(c.key);
        c.bar->HandleEvent(e);
        EXPECT_EQ(e.what, c.value < 0 ? evKeyDown : evNothing) << c.key;
        EXPECT_EQ(c.bar->value, c.value < 0 ? 10 : c.value) << c.key;
    }
    bar->Hide();  // a hidden bar takes no keys
    TEvent e = TEvent::KeyDown(kbDown);
    bar->HandleEvent(e);
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(bar->value, 10);
}

TEST_F(ScrollBarTest, TheWheelStepsThreeArrowSteps) {
    bar->SetParams(10, 0, 20, 5, 2);
    TEvent e;
    e.what = evMouseWheel;
    e.mouse.where = {19, 5};
    e.mouse.wheel = 1;
    bar->HandleEvent(e);
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(bar->value, 16);
    e.what = evMouseWheel;
    e.mouse.wheel = -1;
    bar->HandleEvent(e);
    EXPECT_EQ(bar->value, 10);
}

TEST_F(ScrollBarTest, DraggingTheIndicatorSetsTheValueInProportion) {
    // Seven cells between the first and the last place of the indicator
    // share the range of 20, rounded.
    term->MouseDown(19, 2).MouseMove(19, 5).Then([&] { EXPECT_EQ(bar->value, 9); });
    term->MouseMove(19, 9).Then([&] { EXPECT_EQ(bar->value, 20); });
    term->MouseMove(19, 20).Then([&] { EXPECT_EQ(bar->value, 20); });  // past the end
    term->MouseMove(19, 0).Then([&] { EXPECT_EQ(bar->value, 0); });    // past the start
    term->MouseUp(19, 0).Then([&] { w->EndModal(cmOK); });
    TProgram::deskTop->ExecView(w);
}

TEST_F(ScrollBarTest, AnArrowHeldDownRepeatsWhileTheMouseIsOnIt) {
    // The program repeats a held button every 50 ms.
    term->MouseDown(19, 10).Pause(500).Then([&] { EXPECT_EQ(bar->value, 1 + 10); });
    term->MouseMove(19, 6).Pause(200).Then([&] { EXPECT_EQ(bar->value, 11); });
    term->MouseMove(19, 10).Pause(100).Then([&] { EXPECT_EQ(bar->value, 13); });
    term->MouseUp(19, 10).Pause(100).Then([&] {
        EXPECT_EQ(bar->value, 13);
        w->EndModal(cmOK);
    });
    TProgram::deskTop->ExecView(w);
}

}  // namespace
}  // namespace mtw
