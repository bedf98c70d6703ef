/*
 * Draws a window's border and turns mouse presses on it into window commands or drags. Draw takes
 * one Look from the owner's state and passes it to the helpers, so all parts of a drawing agree on
 * colours and line style. HandleEvent tests the top line's icons first, then a double click, then
 * a move, and otherwise the resize corner.
 */
#include "platform/ui/frame.h"

#include <string>

#include "platform/ui/group.h"
#include "platform/ui/window.h"

namespace mtw {

using namespace frame_chars;

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast;
}

void TFrame::SetState(uint16_t flags, bool enable) {
    TView::SetState(flags, enable);
    // The line style, colours and icons depend on these two flags, so a change of either needs a
    // redraw.
    if (flags & (sfActive | sfDragging)) DrawView();
}

// How the frame is drawn at the moment: in its active colours and double
// lines while its window is active, the icons only while it is not dragged.
struct TFrame::Look {
    TWindow* window;
    bool active, dragging;
    uint8_t frame_attr, title_attr, icon_attr;
    bool IconsShown(uint16_t flag) const {
        return window && active && !dragging && (window->flags & flag);
    }
};

TFrame::Look TFrame::CurrentLook() const {
    Look k{dynamic_cast<TWindow*>(owner),
           owner && (owner->state & sfActive),
           owner && (owner->state & sfDragging),
           0,
           0,
           0};
    // While an active window is dragged it keeps its double lines, which follow `active` alone,
    // but takes the passive colours.
    const bool lit = k.active && !k.dragging;
    k.frame_attr = MapColor(lit ? 3 : 1);
    k.title_attr = MapColor(lit ? 4 : 2);
    k.icon_attr = MapColor(5);
    return k;
}

void TFrame::Draw() {
    const Look k = CurrentLook();
    const bool dbl = k.active;
    const int w = size.x;
    const uint8_t h = dbl ? kDoubleHorizontal : kSingleHorizontal;
    const uint8_t v = dbl ? kDoubleVertical : kSingleVertical;
    // Top line: corners, title in the middle, number and icons.
    TDrawBuffer top = Line(h, dbl ? kDoubleTopLeft : kSingleTopLeft,
                           dbl ? kDoubleTopRight : kSingleTopRight, k.frame_attr);
    if (k.window) DrawTitleAndIcons(top, k);
    WriteLine(0, 0, w, 1, top);
    // Sides, with the inside blank in the frame's colour.
    if (size.y > 2) WriteLine(0, 1, w, size.y - 2, Line(' ', v, v, k.frame_attr));
    if (size.y > 1) DrawBottom(k);
}

// A line across the frame: `fill` between the cells `left` and `right`.
TDrawBuffer TFrame::Line(uint8_t fill, uint8_t left, uint8_t right, uint8_t attr) const {
    TDrawBuffer b;
    // The fill covers the full width, so it must come before the two end cells. PutChar is given
    // no attribute; the colour of the ends is the one set here.
    b.MoveChar(0, fill, attr, size.x);
    b.PutChar(0, left);
    b.PutChar(size.x - 1, right);
    return b;
}

// The number and the title between the icons' places, then the close and
// zoom icons.
void TFrame::DrawTitleAndIcons(TDrawBuffer& b, const Look& k) const {
    TWindow* window = k.window;
    const int w = size.x;
    // The limits keep the title clear of the icons. With w = 40 in an active window with both
    // icons and a number, right_limit goes from 34 to 32, the digit stands in column 33,
    // left_limit is 6, and the title may have 32 - 6 - 2 = 24 characters.
    int right_limit = w - 2;
    if (k.active && (window->flags & wfZoom)) right_limit = w - 6;
    if (window->number != wnNoNumber && window->number < 10) {
        const int nx = right_limit - 2;
        b.PutChar(nx + 1, static_cast<uint8_t>('0' + window->number));
        right_limit = nx;
    }
    const int left_limit = (k.active && (window->flags & wfClose)) ? 6 : 2;
    const std::string title = window->GetTitle(std::max(0, right_limit - left_limit - 2));
    if (!title.empty()) {
        // The length includes a blank on either side. A 10-character title at w = 40 gives len 12
        // and tx 14, so its text fills columns 15 to 24. A title too long to be centred starts at
        // left_limit instead.
        const int len = static_cast<int>(title.size()) + 2;
        const int tx = std::max(left_limit, (w - len) / 2);
        b.MoveChar(tx, ' ', k.title_attr, 1);
        b.MoveStr(tx + 1, title, k.title_attr);
        b.MoveChar(tx + 1 + static_cast<int>(title.size()), ' ', k.title_attr, 1);
    }
    if (k.IconsShown(wfClose) && w >= 6) {
        b.MoveStr(2, "[", k.frame_attr);
        b.MoveChar(3, kCloseIcon, k.icon_attr, 1);
        b.MoveStr(4, "]", k.frame_attr);
    }
    if (k.IconsShown(wfZoom) && w >= 10) {
        TPoint min, max;
        window->SizeLimits(min, max);
        b.MoveStr(w - 5, "[", k.frame_attr);
        // A window already at its largest size shows the icon for going back.
        b.MoveChar(w - 4, window->size == max ? kUnzoomIcon : kZoomIcon, k.icon_attr, 1);
        b.MoveStr(w - 3, "]", k.frame_attr);
    }
}

// The bottom line, with the resize corner of a window that can grow.
void TFrame::DrawBottom(const Look& k) {
    const bool dbl = k.active;
    const int w = size.x;
    TDrawBuffer bottom = Line(dbl ? kDoubleHorizontal : kSingleHorizontal,
                              dbl ? kDoubleBottomLeft : kSingleBottomLeft,
                              dbl ? kDoubleBottomRight : kSingleBottomRight, k.frame_attr);
    if (k.IconsShown(wfGrow) && w >= 4) {
        // The last two cells are redrawn with single-line characters in the icon colour, which
        // marks the corner that HandleEvent accepts for resizing.
        bottom.MoveChar(w - 2, kSingleHorizontal, k.icon_attr, 1);
        bottom.MoveChar(w - 1, kSingleBottomRight, k.icon_attr, 1);
    }
    WriteLine(0, size.y - 1, w, 1, bottom);
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    auto* window = dynamic_cast<TWindow*>(owner);
    if (!window || event.what != evMouseDown) return;
    TPoint local = MakeLocal(event.mouse.where);
    bool active = window->state & sfActive;
    auto track_icon = [&](int x0, uint16_t command) {
        // The command goes only if the button is let go over the icon.
        bool inside = true;
        // Consumes mouse events until MouseEvent reports the end of the press. The position is
        // then worked out once more from the final event, and that test decides whether the
        // command is sent; an icon at x0 = 2 covers columns 2 to 4 of the top line.
        while (MouseEvent(event, evMouseMove | evMouseAuto)) {
            TPoint p = MakeLocal(event.mouse.where);
            inside = p.y == 0 && p.x >= x0 && p.x < x0 + 3;
        }
        TPoint p = MakeLocal(event.mouse.where);
        inside = p.y == 0 && p.x >= x0 && p.x < x0 + 3;
        if (inside) PutEvent(TEvent::Command(command, window));
        ClearEvent(event);
    };
    if (local.y == 0) {
        // The icons work only in an active window, as they are drawn only there. In an inactive
        // one a press at the same place goes on to the tests below and can start a move.
        if (active && (window->flags & wfClose) && local.x >= 2 && local.x <= 4) {
            track_icon(2, cmClose);
            return;
        }
        if (active && (window->flags & wfZoom) && local.x >= size.x - 5 && local.x <= size.x - 3) {
            track_icon(size.x - 5, cmZoom);
            return;
        }
        // This must be tested before wfMove, since otherwise the drag would take the second press
        // of a double click. It needs no active window.
        if ((event.mouse.eventFlags & meDoubleClick) && (window->flags & wfZoom)) {
            PutEvent(TEvent::Command(cmZoom, window));
            ClearEvent(event);
            return;
        }
        if (window->flags & wfMove) {
            TPoint min, max;
            window->SizeLimits(min, max);
            window->DragView(event, window->dragMode | dmDragMove, window->owner->GetExtent(), min,
                             max);
            ClearEvent(event);
        }
    } else if (local.x >= size.x - 2 && local.y >= size.y - 1 && (window->flags & wfGrow)) {
        // The grip is the last two columns of the bottom row: in a 40 by 10 frame, columns 38 and
        // 39 of row 9. The window's own size limits bound the drag.
        TPoint min, max;
        window->SizeLimits(min, max);
        window->DragView(event, window->dragMode | dmDragGrow, window->owner->GetExtent(), min,
                         max);
        ClearEvent(event);
    }
}

}  // namespace mtw
