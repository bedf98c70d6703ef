/*
 * Draws a text-mode scroll bar and turns mouse and key input into a new value. Clicks, drags,
 * wheel turns and keys end in SetValue and so in SetParams, which clamps and stores the value,
 * redraws the bar and then tells the owner through ScrollDraw. Position maps the value to a cell
 * along the bar; drawing and hit testing both use it, so the indicator is found where it is shown.
 */
#include "platform/ui/scroll_bar.h"

#include <algorithm>
#include <optional>

#include "platform/ui/group.h"

namespace mtw {

namespace {
constexpr std::array<uint8_t, 5> kVerticalChars = {0x1E, 0x1F, 0xB1, 0xFE, 0xB2};
constexpr std::array<uint8_t, 5> kHorizontalChars = {0x11, 0x10, 0xB1, 0xFE, 0xB2};
}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    if (Vertical()) {
        growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        chars = kVerticalChars;
    } else {
        growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        chars = kHorizontalChars;
    }
}

// Scales the value to one of the cells between the arrows, rounded to the nearest. With length 10,
// range 0 to 100 and value 50, (50 * 7 + 50) / 100 is 4, plus 1 gives cell 5. The product is
// formed in long long because a wide range could overflow int.
int TScrollBar::Position() const {
    int range = maxVal - minVal;
    // Without a range there is nothing to divide by; cell 1 is the first one after the arrow.
    if (range <= 0) return 1;
    return static_cast<int>((static_cast<long long>(value - minVal) * (Length() - 3) + range / 2) /
                            range) +
           1;
}

void TScrollBar::Draw() {
    int n = Length();
    if (n <= 0) return;
    TDrawBuffer b;
    uint8_t page = static_cast<uint8_t>(GetColor(1));
    uint8_t arrows = static_cast<uint8_t>(GetColor(2));
    uint8_t indicator = static_cast<uint8_t>(GetColor(3));
    b.MoveChar(0, chars[0], arrows, 1);
    if (maxVal == minVal) {
        b.MoveChar(1, chars[4], page, n - 2);
    } else {
        b.MoveChar(1, chars[2], page, n - 2);
        b.MoveChar(Position(), chars[3], indicator, 1);
    }
    b.MoveChar(n - 1, chars[1], arrows, 1);
    if (Vertical()) {
        // The buffer holds the bar as one row, so a vertical bar is written cell by cell, each as
        // a block of one by one.
        for (int y = 0; y < n; ++y) WriteBuf(0, y, 1, 1, b.Data() + y);
    } else {
        WriteLine(0, 0, n, 1, b);
    }
}

void TScrollBar::ScrollDraw() {
    Message(owner, evBroadcast, cmScrollBarChanged, this);
}

int TScrollBar::ScrollStep(int part) {
    // Bit 1 of the part code picks page or arrow and bit 0 the direction: sbPageLeft (2) gives
    // -pgStep, sbDownArrow (5) gives +arStep. The 4 that marks a vertical part touches neither
    // bit, so renumbering the enum would break this.
    int step = (part & 2) ? pgStep : arStep;
    return (part & 1) ? step : -step;
}

void TScrollBar::SetParams(int v, int min, int max, int pg, int ar) {
    // std::clamp needs its lower bound not above its upper one, so max is raised to min first.
    max = std::max(max, min);
    v = std::clamp(v, min, max);
    bool redraw = v != value || min != minVal || max != maxVal;
    bool changed = v != value;
    value = v;
    minVal = min;
    maxVal = max;
    pgStep = pg;
    arStep = ar;
    // The fields are stored before the redraw and the broadcast, so a handler that reads the bar
    // finds the new state. A changed range alone redraws without a broadcast.
    if (redraw) DrawView();
    if (changed) ScrollDraw();
}

int TScrollBar::PartCode(TPoint local) const {
    if (!GetExtent().Contains(local)) return -1;
    int mark = Vertical() ? local.y : local.x;
    int pos = Position();
    int part;
    // With no range Position still returns 1 but no indicator is drawn, so that cell counts as
    // part of a page area.
    if (mark == pos && maxVal != minVal) {
        return sbIndicator;
    } else if (mark < 1) {
        part = sbLeftArrow;
    } else if (mark < pos) {
        part = sbPageLeft;
    } else if (mark < Length() - 1) {
        part = sbPageRight;
    } else {
        part = sbRightArrow;
    }
    return Vertical() ? part + 4 : part;
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evMouseDown) {
        HandleMouseDown(event);
    } else if (event.what == evMouseWheel) {
        SetValue(value + event.mouse.wheel * arStep * 3);
        ClearEvent(event);
    } else if (event.what == evKeyDown && (state & sfVisible)) {
        if (const std::optional<int> v = KeyTarget(event.keyDown.keyCode)) {
            SetValue(*v);
            ClearEvent(event);
        }
    }
}

void TScrollBar::HandleMouseDown(TEvent& event) {
    Message(owner, evBroadcast, cmScrollBarClicked, this);
    // The owner has heard of the click by now, before the value can move.
    const int part = PartCode(MakeLocal(event.mouse.where));
    if (part == sbIndicator) {
        DragIndicator(event);
    } else if (part >= 0) {
        StepWhileHeld(event, part);
    }
    ClearEvent(event);
}

// The indicator follows the mouse until the button is released; the cells
// between the arrows share the range in proportion, rounded.
void TScrollBar::DragIndicator(TEvent& event) {
    do {
        const TPoint p = MakeLocal(event.mouse.where);
        const int mark = std::clamp(Vertical() ? p.y : p.x, 1, Length() - 2);
        const int range = maxVal - minVal;
        // The inverse of Position. With length 10 and range 0 to 100, cell 5 gives (4 * 100 + 3) /
        // 7 = 57, which Position maps back to cell 5. The lower limit of 1 avoids a division by
        // zero on a bar of length 3.
        const int span = std::max(1, Length() - 3);
        SetValue(minVal +
                 static_cast<int>((static_cast<long long>(mark - 1) * range + span / 2) / span));
    } while (MouseEvent(event, evMouseMove));
}

// An arrow or a page area held down steps again at each repeat while the
// mouse is still on it.
void TScrollBar::StepWhileHeld(TEvent& event, int part) {
    do {
        // The part is tested anew at each repeat because the indicator moves: paging stops once it
        // arrives under the mouse.
        if (PartCode(MakeLocal(event.mouse.where)) == part) SetValue(value + ScrollStep(part));
    } while (MouseEvent(event, evMouseAuto));
}

// The value a key moves to: by an arrow step, by a page, to either end;
// the keys of a vertical bar differ from those of a horizontal one.
std::optional<int> TScrollBar::KeyTarget(uint16_t key) const {
    const bool v = Vertical();
    // A target may lie beyond either end, since SetParams clamps it later.
    const struct {
        uint16_t key;
        int to;
    } moves[] = {
        {v ? kbUp : kbLeft, value - arStep},       {v ? kbDown : kbRight, value + arStep},
        {v ? kbPgUp : kbCtrlLeft, value - pgStep}, {v ? kbPgDn : kbCtrlRight, value + pgStep},
        {v ? kbCtrlPgUp : kbHome, minVal},         {v ? kbCtrlPgDn : kbEnd, maxVal},
    };
    for (const auto& m : moves)
        if (m.key == key) return m.to;
    return std::nullopt;
}

}  // namespace mtw
