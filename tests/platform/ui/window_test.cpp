// Moving, resizing, zooming and closing windows with the keyboard.

#include <memory>
#include <vector>

#include "platform/term/key_decoder.h"
#include "platform/ui/window.h"
#include "ui_fixture.h"

namespace mtw {
namespace {

// Puts one 30 by 10 window on an 80 by 25 desktop, sends it commands, keys and mouse events, and
// compares its bounds and the desktop's current window with what is expected. Keys for a resize
// are queued first, because handling cmResize reads them up to the Enter or Esc before Command
// returns. The mouse tests fetch events from the program and dispatch them by hand, with no modal
// run. The desktop owns the window, so win is a plain pointer that must not be followed once the
// window is closed.
class WindowTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        win = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(5, 3, 35, 13), "w", 1));
    }
    // Hands the command straight to the desktop instead of queueing it, so its effect can be
    // checked as soon as this returns.
    void Command(uint16_t c) {
        TEvent e = TEvent::Command(c);
        TProgram::deskTop->HandleEvent(e);
    }
    TWindow* win = nullptr;
};

TEST_F(WindowTest, SelectingAWindowEnablesTheWindowCommands) {
    for (uint16_t c : {cmClose, cmZoom, cmResize, cmNext, cmPrev})
        EXPECT_TRUE(TView::CommandEnabled(c)) << c;
    win->flags = wfMove;
    auto* other = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 8), "o", 2));
    other->flags = wfMove;
    // Changing the flags is not a selection in itself. The other window took the selection when
    // inserted, so selecting win again makes the enabled commands follow its new flags.
    win->Select();
    EXPECT_FALSE(TView::CommandEnabled(cmZoom));
    EXPECT_FALSE(TView::CommandEnabled(cmClose));
    // wfMove alone is enough for cmResize, since that command also moves windows.
    EXPECT_TRUE(TView::CommandEnabled(cmResize));
}

TEST_F(WindowTest, ResizeMovesWithArrowsAndGrowsWithShiftArrows) {
    // Two Rights and a Down move the origin from (5, 3) to (7, 4) and the far corner to (37, 14).
    // The shifted keys then push only that corner, to (38, 15).
    term->Key(kbRight).Key(kbRight).Key(kbDown).Key(kbRight, kbLeftShift).Key(kbDown, kbLeftShift);
    term->Key(kbEnter);
    Command(cmResize);
    EXPECT_EQ(win->GetBounds(), TRect(7, 4, 38, 15));
}

// Ctrl+Left and Ctrl+Right move eight columns, however the key was made: as
// the terminal decoder makes it from xterm's "ESC [ 1 ; 5 C" (Ctrl is
// parameter 5), or scripted by its code.
TEST_F(WindowTest, CtrlArrowsMoveAndGrowEightColumns) {
    // An xterm modifier parameter is 1 plus a bit sum with Shift as 1 and Ctrl as 4, so 5 is Ctrl
    // and 6 is Ctrl with Shift.
    const uint16_t ctrl = ModifiersOfXtermParam(5);
    const uint16_t ctrl_shift = ModifiersOfXtermParam(6);
    struct Case {
        const char* what;
        std::vector<InputEvent> keys;
        TRect want;
    };
    // Moves shift both sides by 8, so Ctrl+Left takes x from 5 to -3, partly off the desktop.
    // Growing shifts only the right side, from 35 to 43.
    const Case cases[] = {
        {"decoded Ctrl+Right", {MakeKeyEvent(kbRight, ctrl)}, TRect(13, 3, 43, 13)},
        {"scripted kbCtrlRight", {MakeKeyEvent(kbCtrlRight)}, TRect(13, 3, 43, 13)},
        {"decoded Ctrl+Left", {MakeKeyEvent(kbLeft, ctrl)}, TRect(-3, 3, 27, 13)},
        {"twice right, once left",
         {MakeKeyEvent(kbRight, ctrl), MakeKeyEvent(kbRight, ctrl), MakeKeyEvent(kbLeft, ctrl)},
         TRect(13, 3, 43, 13)},
        {"decoded Ctrl+Shift+Right grows",
         {MakeKeyEvent(kbRight, ctrl_shift)},
         TRect(5, 3, 43, 13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one window, so each starts again from the same bounds.
        win->Locate(TRect(5, 3, 35, 13));
        for (const InputEvent& k : c.keys) term->Input(k);
        term->Key(kbEnter);
        Command(cmResize);
        EXPECT_EQ(win->GetBounds(), c.want);
    }
}

TEST_F(WindowTest, EscGoesBackToWhereTheWindowWas) {
    term->Key(kbLeft).Key(kbUp).Key(kbEsc);
    Command(cmResize);
    EXPECT_EQ(win->GetBounds(), TRect(5, 3, 35, 13));
}

TEST_F(WindowTest, MoveIsLimitedToTheDesktop) {
    // Ten steps up from row 3 would end at -7 without the limit.
    for (int i = 0; i < 10; ++i) term->Key(kbUp);
    term->Key(kbEnter);
    Command(cmResize);
    EXPECT_EQ(win->origin.y, 0);
}

TEST_F(WindowTest, ZoomTogglesBetweenFullSizeAndTheOldBounds) {
    Command(cmZoom);
    EXPECT_EQ(win->GetBounds(), TRect(0, 0, 80, 25));
    Command(cmZoom);
    EXPECT_EQ(win->GetBounds(), TRect(5, 3, 35, 13));
}

TEST_F(WindowTest, CloseRemovesTheWindowAndNextCyclesTheOthers) {
    auto* second = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 8), "b", 2));
    EXPECT_EQ(TProgram::deskTop->current, second);
    Command(cmNext);
    EXPECT_EQ(TProgram::deskTop->current, win);
    EXPECT_EQ(TProgram::deskTop->Last(), win);  // brought to the front
    // cmNext made win current, so it is the window that closes and the selection falls back to the
    // second one.
    Command(cmClose);
    EXPECT_FALSE(TProgram::deskTop->Has(win));
    EXPECT_EQ(TProgram::deskTop->current, second);
}

TEST_F(WindowTest, AltDigitSelectsTheWindowOfThatNumber) {
    TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 8), "b", 2));
    TEvent e = TEvent::KeyDown(kbAlt1);
    // The key goes to the program, not the desktop. Window 2 is current at this point, so Alt+1
    // has to change the selection.
    app->HandleEvent(e);
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(TProgram::deskTop->current, win);
}

TEST_F(WindowTest, DraggingTheTopLineMovesTheWindow) {
    // The pointer travels 5 columns and 2 rows from the grab point, and the origin does the same,
    // from (5, 3) to (10, 5).
    term->MouseDown(15, 3).MouseMove(20, 5).MouseUp(20, 5);
    TEvent e;
    // Only the press is fetched here; the drag it starts reads the move and the release itself.
    app->GetEvent(e);
    app->HandleEvent(e);
    EXPECT_EQ(win->origin, (TPoint{10, 5}));
}

TEST_F(WindowTest, ADoubleTapOnTheTopLineZooms) {
    // Both taps in one report, as the terminal library folds them into a
    // double click: two presses and two releases, the second press a double
    // click.
    MouseReport r;
    r.x = 15;
    r.y = 3;
    r.doubleClicked = mbLeftButton;
    term->Report(r);
    // press (a drag to its release), press (zoom asked), the zoom, release
    for (int i = 0; i < 4; ++i) {
        TEvent e;
        app->GetEvent(e);
        app->HandleEvent(e);
    }
    EXPECT_EQ(win->GetBounds(), TRect(0, 0, 80, 25));
}

TEST_F(WindowTest, HomeEndPgUpAndPgDnMoveTheWindowToAnEdgeOfTheDesktop) {
    struct Case {
        uint16_t key;
        TRect want;
    };
    // The window keeps its size and its other coordinate: End gives x = 80 - 30 = 50, and PgDn
    // gives y = 25 - 10 = 15.
    const Case cases[] = {
        {kbHome, TRect(0, 3, 30, 13)},
        {kbEnd, TRect(50, 3, 80, 13)},
        {kbPgUp, TRect(5, 0, 35, 10)},
        {kbPgDn, TRect(5, 15, 35, 25)},
    };
    for (const Case& c : cases) {
        win->Locate(TRect(5, 3, 35, 13));
        term->Key(c.key).Key(kbEnter);
        Command(cmResize);
        EXPECT_EQ(win->GetBounds(), c.want) << c.key;
    }
}

TEST_F(WindowTest, DraggingTheBottomRightCornerResizesTheWindow) {
    // The far corner (35, 13) is exclusive, so the window's last cell is (34, 12). Released at
    // (40, 15), that cell ends there and the bounds reach (41, 16).
    term->MouseDown(34, 12).MouseMove(37, 14).MouseMove(40, 15).MouseUp(40, 15);
    TEvent e;
    app->GetEvent(e);
    app->HandleEvent(e);
    EXPECT_EQ(win->GetBounds(), TRect(5, 3, 41, 16));
}

}  // namespace
}  // namespace mtw
