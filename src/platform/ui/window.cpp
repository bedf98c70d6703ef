/*
 * Gives a group its frame, title and window commands. Events go through TGroup first, and what it
 * leaves uncleared is matched against `flags`, which also decide the commands SetState enables on
 * selection. Zoom takes the full size from SizeLimits and keeps the place to return to in
 * zoomRect.
 */
#include "platform/ui/window.h"

#include "platform/ui/frame.h"
#include "platform/ui/scroll_bar.h"

namespace mtw {

TWindow::TWindow(const TRect& bounds, std::string_view title, int16_t num)
    : TGroup(bounds), zoomRect(GetBounds()), number(num), title_(title) {
    state |= sfShadow;
    options |= ofSelectable | ofTopSelect;
    growMode = gfGrowAll | gfGrowRel;
    frame = Insert(std::make_unique<TFrame>(GetExtent()));
}

void TWindow::Close() {
    if (!Valid(cmClose)) return;
    frame = nullptr;
    if (owner) owner->Destroy(this);
}

std::string TWindow::GetTitle(int max_size) const {
    // A negative value cast to size_t would be huge and return the whole title.
    if (max_size < 0) max_size = 0;
    return title_.substr(0, static_cast<std::size_t>(max_size));
}

void TWindow::SetTitle(std::string_view title) {
    title_ = std::string(title);
    if (frame) frame->DrawView();
}

void TWindow::Zoom() {
    TPoint min, max;
    SizeLimits(min, max);
    // Only the size is compared. With max 80 x 23, a 40 x 10 window is saved and enlarged; the
    // next call finds the sizes equal and goes back.
    if (size != max) {
        zoomRect = GetBounds();
        Locate(TRect(0, 0, max.x, max.y));
    } else {
        Locate(zoomRect);
    }
}

TScrollBar* TWindow::StandardScrollBar(uint16_t opts) {
    TRect r = GetExtent();
    // In a 40 x 10 window the vertical bar takes column 39, rows 1 to 8, and the horizontal one
    // row 9, columns 2 to 37, so the corners stay free.
    if (opts & sbVertical) {
        r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    } else {
        r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    }
    auto bar = std::make_unique<TScrollBar>(r);
    if (opts & sbHandleKeyboard) bar->options |= ofPostProcess;
    return Insert(std::move(bar));
}

void TWindow::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.what == evCommand) {
        bool mine = event.message.infoPtr == nullptr || event.message.infoPtr == this;
        switch (event.message.command) {
            case cmResize:
                if ((flags & (wfMove | wfGrow)) && owner) {
                    TPoint min, max;
                    SizeLimits(min, max);
                    // wfMove and wfGrow have the values of dmDragMove and dmDragGrow, so the flags
                    // pass straight into the drag mode.
                    DragView(event, dragMode | (flags & (wfMove | wfGrow)), owner->GetExtent(), min,
                             max);
                    ClearEvent(event);
                }
                break;
            case cmClose:
                if ((flags & wfClose) && mine) {
                    // Cleared before Close, which may destroy this window: no member may be
                    // touched after that.
                    ClearEvent(event);
                    if (state & sfModal) {
                        // A modal window is still in use by its run, so cmCancel is queued instead
                        // of destroying it here.
                        PutEvent(TEvent::Command(cmCancel));
                    } else {
                        Close();
                    }
                }
                break;
            case cmZoom:
                if ((flags & wfZoom) && mine) {
                    Zoom();
                    ClearEvent(event);
                }
                break;
            default:
                break;
        }
    } else if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbTab) {
            FocusNext(true);
            ClearEvent(event);
        } else if (event.keyDown.keyCode == kbShiftTab) {
            FocusNext(false);
            ClearEvent(event);
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum) {
        // The pointer field carries a window number here, not an address.
        if (reinterpret_cast<intptr_t>(event.message.infoPtr) == number &&
            (options & ofSelectable)) {
            Select();
            ClearEvent(event);
        }
    }
}

void TWindow::SetState(uint16_t flags_, bool enable) {
    TGroup::SetState(flags_, enable);
    if (flags_ & sfSelected) {
        // This nested call carries no sfSelected, so it does not enter this branch again.
        SetState(sfActive, enable);
        if (enable) {
            TCommandSet commands{cmNext, cmPrev};
            if (flags & (wfGrow | wfMove)) commands += cmResize;
            if (flags & wfClose) commands += cmClose;
            if (flags & wfZoom) commands += cmZoom;
            EnableCommands(commands);
        } else {
            // All of them: the window's flags may have changed meanwhile.
            DisableCommands({cmNext, cmPrev, cmResize, cmClose, cmZoom});
        }
    }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TView::SizeLimits(min, max);
    min = kMinWinSize;
}

TPalette TWindow::GetPalette() const {
    switch (palette) {
        case wpCyanWindow:
            return {16, 17, 18, 19, 20, 21, 22, 23};
        case wpGrayWindow:
            return {24, 25, 26, 27, 28, 29, 30, 31};
        default:
            return {8, 9, 10, 11, 12, 13, 14, 15};
    }
}

}  // namespace mtw
