/*
 * Draws a one-line caption and moves the focus to the view in `link` on a click or hot key. Focus
 * broadcasts update `light`, from which Draw picks the colours.
 */
#include "platform/ui/label.h"

#include "platform/ui/group.h"

namespace mtw {

TLabel::TLabel(const TRect& bounds, std::string_view t, TView* l)
    : TStaticText(bounds, t), link(l) {
    // Keys are seen both before and after the focused view. Alt with the letter works in either
    // phase, the bare letter only in the later one, so a focused input line can take it first.
    options |= ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

void TLabel::Draw() {
    uint16_t color = light ? GetColor(0x0402) : GetColor(0x0301);
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<uint8_t>(color), size.x);
    b.MoveCStr(1, text, color, size.x - 1);
    WriteLine(0, 0, size.x, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
    if (link && (link->options & ofSelectable)) link->Focus();
    // The event is used up even when `link` is null or can't be selected.
    ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    if (event.what == evMouseDown) {
        FocusLink(event);
    } else if (event.what == evKeyDown) {
        char c = HotKey(text);
        if (c == 0) return;
        bool alt = GetAltCode(c) != 0 && event.keyDown.keyCode == GetAltCode(c);
        bool plain = owner && owner->phase == phPostProcess &&
                     UpCase(event.keyDown.CharCode()) == static_cast<uint8_t>(c);
        if (alt || plain) FocusLink(event);
    } else if (event.what == evBroadcast && link &&
               (event.message.command == cmReceivedFocus ||
                event.message.command == cmReleasedFocus)) {
        // The link's own state is read, so broadcasts about other views change nothing and cause
        // no redraw.
        bool now = (link->state & sfFocused) != 0;
        if (now != light) {
            light = now;
            DrawView();
        }
    }
}

}  // namespace mtw
