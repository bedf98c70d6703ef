// Mouse reports into events: every press and every release its own event,
// in order, also when the library folded them into a click.

#include "platform/term/mouse_report.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/term/keys.h"

namespace mtw {
namespace {

using Kind = InputEvent::Kind;

// Hand-built mouse reports go through AppendMouseEvents, and the events it appends are compared
// with the expected kinds and button masks. The caller owns the held mask and the queue: a call
// updates the mask and adds to the end of the queue, so both carry over from one report to the
// next. Events reduces a queue to Want pairs, which lets gtest compare whole sequences in order
// and print them readably when they differ. Position, wheel and modifiers are not part of a Want
// and are checked on the events themselves.
struct Want {
    Kind kind;
    uint8_t buttons;  // held after the event
};

std::vector<Want> Events(const std::deque<InputEvent>& out) {
    std::vector<Want> w;
    for (const InputEvent& e : out) w.push_back({e.kind, e.buttons});
    return w;
}

bool operator==(const Want& a, const Want& b) {
    return a.kind == b.kind && a.buttons == b.buttons;
}

void PrintTo(const Want& w, std::ostream* os) {
    // The numeric value of the kind picks the name, so the names must stay in the order of the
    // enumerators, and a new kind needs its name here.
    static const char* const kNames[] = {"key", "down", "up", "move", "wheel", "resize"};
    *os << kNames[static_cast<int>(w.kind)] << "/" << int{w.buttons};
}

MouseReport At(int x, int y) {
    MouseReport r;
    r.x = x;
    r.y = y;
    return r;
}

TEST(MouseReport, EachPressAndReleaseBecomesItsOwnEvent) {
    struct Case {
        const char* what;
        uint8_t held_before;
        MouseReport report;
        std::vector<Want> want;
        uint8_t held_after;
    };
    MouseReport press = At(3, 4), release = At(3, 4), click = At(3, 4), twice = At(3, 4),
                thrice = At(3, 4), right_click = At(3, 4), move = At(3, 4), up_and_down = At(3, 4);
    press.pressed = mbLeftButton;
    release.released = mbLeftButton;
    click.clicked = mbLeftButton;
    twice.doubleClicked = mbLeftButton;
    thrice.tripleClicked = mbLeftButton;
    right_click.clicked = mbRightButton;
    // One report can carry a release and a press together. The release must come out first: held
    // goes from the right button to 0, then to the left button.
    up_and_down.released = mbRightButton;
    up_and_down.pressed = mbLeftButton;
    const Case cases[] = {
        {"press", 0, press, {{Kind::kMouseDown, mbLeftButton}}, mbLeftButton},
        {"release", mbLeftButton, release, {{Kind::kMouseUp, 0}}, 0},
        {"click: press and release in one read",
         0,
         click,
         {{Kind::kMouseDown, mbLeftButton}, {Kind::kMouseUp, 0}},
         0},
        {"double click",
         0,
         twice,
         {{Kind::kMouseDown, mbLeftButton},
          {Kind::kMouseUp, 0},
          {Kind::kMouseDown, mbLeftButton},
          {Kind::kMouseUp, 0}},
         0},
        {"triple click",
         0,
         thrice,
         {{Kind::kMouseDown, 1},
          {Kind::kMouseUp, 0},
          {Kind::kMouseDown, 1},
          {Kind::kMouseUp, 0},
          {Kind::kMouseDown, 1},
          {Kind::kMouseUp, 0}},
         0},
        {"right click while the left is held",
         mbLeftButton,
         right_click,
         {{Kind::kMouseDown, mbLeftButton | mbRightButton}, {Kind::kMouseUp, mbLeftButton}},
         mbLeftButton},
        {"one up, another down",
         mbRightButton,
         up_and_down,
         {{Kind::kMouseUp, 0}, {Kind::kMouseDown, mbLeftButton}},
         mbLeftButton},
        {"movement while held",
         mbLeftButton,
         move,
         {{Kind::kMouseMove, mbLeftButton}},
         mbLeftButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because the call changes the mask it is given while the cases are const.
        uint8_t held = c.held_before;
        std::deque<InputEvent> out;
        AppendMouseEvents(c.report, held, out);
        EXPECT_EQ(Events(out), c.want);
        EXPECT_EQ(held, c.held_after);
        // When one report yields several events, each must still carry the position of that
        // report.
        for (const InputEvent& e : out) {
            EXPECT_EQ(e.x, 3);
            EXPECT_EQ(e.y, 4);
        }
    }
}

TEST(MouseReport, TheWheelAndTheModifiersTravelInTheEvents) {
    // Both reports share this mask and queue: the wheel gives out[0], the click adds its press as
    // out[1] and its release as out[2].
    uint8_t held = 0;
    std::deque<InputEvent> out;
    MouseReport wheel = At(1, 1);
    wheel.wheel = 1;
    AppendMouseEvents(wheel, held, out);
    MouseReport shift_click = At(2, 2);
    shift_click.clicked = mbLeftButton;
    shift_click.modifiers = kbLeftShift;
    AppendMouseEvents(shift_click, held, out);
    // ASSERT rather than EXPECT, since the lines below index the queue and must not run when it is
    // shorter.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::kMouseWheel);
    EXPECT_EQ(out[0].wheel, 1);
    EXPECT_EQ(out[1].modifiers, kbLeftShift);
    EXPECT_EQ(out[2].modifiers, kbLeftShift);
    EXPECT_EQ(held, 0);
}

}  // namespace
}  // namespace mtw
