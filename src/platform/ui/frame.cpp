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
    if (flags & (sfActive | sfDragging)) DrawView();
}

void TFrame::Draw() {
    auto* window = dynamic_cast<TWindow*>(owner);
    bool active = owner && (owner->state & sfActive);
    bool dragging = owner && (owner->state & sfDragging);
    uint8_t frame_attr, title_attr;
    if (active && !dragging) {
        frame_attr = MapColor(3);
        title_attr = MapColor(4);
    } else {
        frame_attr = MapColor(1);
        title_attr = MapColor(2);
    }
    uint8_t icon_attr = MapColor(5);
    bool dbl = active;
    uint8_t h = dbl ? kDoubleHorizontal : kSingleHorizontal;
    uint8_t v = dbl ? kDoubleVertical : kSingleVertical;
    int w = size.x;

    TDrawBuffer b;
    // Top line: corners, title in the middle, number and icons.
    b.MoveChar(0, h, frame_attr, w);
    b.PutChar(0, dbl ? kDoubleTopLeft : kSingleTopLeft);
    b.PutChar(w - 1, dbl ? kDoubleTopRight : kSingleTopRight);
    if (window) {
        int right_limit = w - 2;
        if (active && (window->flags & wfZoom)) right_limit = w - 6;
        if (window->number != wnNoNumber && window->number < 10) {
            int nx = right_limit - 2;
            b.PutChar(nx + 1, static_cast<uint8_t>('0' + window->number));
            right_limit = nx;
        }
        int left_limit = (active && (window->flags & wfClose)) ? 6 : 2;
        std::string title = window->GetTitle(std::max(0, right_limit - left_limit - 2));
        if (!title.empty()) {
            int len = static_cast<int>(title.size()) + 2;
            int tx = std::max(left_limit, (w - len) / 2);
            b.MoveChar(tx, ' ', title_attr, 1);
            b.MoveStr(tx + 1, title, title_attr);
            b.MoveChar(tx + 1 + static_cast<int>(title.size()), ' ', title_attr, 1);
        }
        if (active && !dragging && (window->flags & wfClose) && w >= 6) {
            b.MoveStr(2, "[", frame_attr);
            b.MoveChar(3, kCloseIcon, icon_attr, 1);
            b.MoveStr(4, "]", frame_attr);
        }
        if (active && !dragging && (window->flags & wfZoom) && w >= 10) {
            TPoint min, max;
            window->SizeLimits(min, max);
            b.MoveStr(w - 5, "[", frame_attr);
            b.MoveChar(w - 4, window->size == max ? kUnzoomIcon : kZoomIcon, icon_attr, 1);
            b.MoveStr(w - 3, "]", frame_attr);
        }
    }
    WriteLine(0, 0, w, 1, b);

    // Sides, with the inside blank in the frame's colour.
    TDrawBuffer mid;
    mid.MoveChar(0, ' ', frame_attr, w);
    mid.PutChar(0, v);
    mid.PutChar(w - 1, v);
    if (size.y > 2) WriteLine(0, 1, w, size.y - 2, mid);

    if (size.y > 1) {
        TDrawBuffer bottom;
        bottom.MoveChar(0, h, frame_attr, w);
        bottom.PutChar(0, dbl ? kDoubleBottomLeft : kSingleBottomLeft);
        bottom.PutChar(w - 1, dbl ? kDoubleBottomRight : kSingleBottomRight);
        if (window && active && !dragging && (window->flags & wfGrow) && w >= 4) {
            bottom.MoveChar(w - 2, kSingleHorizontal, icon_attr, 1);
            bottom.MoveChar(w - 1, kSingleBottomRight, icon_attr, 1);
        }
        WriteLine(0, size.y - 1, w, 1, bottom);
    }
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
        if (active && (window->flags & wfClose) && local.x >= 2 && local.x <= 4) {
            track_icon(2, cmClose);
            return;
        }
        if (active && (window->flags & wfZoom) && local.x >= size.x - 5 && local.x <= size.x - 3) {
            track_icon(size.x - 5, cmZoom);
            return;
        }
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
        TPoint min, max;
        window->SizeLimits(min, max);
        window->DragView(event, window->dragMode | dmDragGrow, window->owner->GetExtent(), min,
                         max);
        ClearEvent(event);
    }
}

}  // namespace mtw
