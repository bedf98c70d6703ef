/*
 * Draws a push button and turns clicks, keys and broadcasts into Press, which sends the command.
 * The default role moves between buttons by broadcast: one that gains the focus sends
 * cmGrabDefault, the bfDefault button gives up amDefault and clears the event as its answer, and
 * cmReleaseDefault hands the role back when the focus leaves. Only a button with amDefault set
 * answers cmDefault.
 */
#include "platform/ui/button.h"

#include "platform/ui/group.h"
#include "platform/ui/program.h"

namespace mtw {

using namespace button_chars;

TButton::TButton(const TRect& bounds, std::string_view t, uint16_t cmd, uint8_t f)
    : TView(bounds), title(t), command(cmd), flags(f), amDefault((f & bfDefault) != 0) {
    // Pre- and post-processing let the button see keys while another view has the focus; the bare
    // letter in PressesMe depends on the second pass.
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
    if (!CommandEnabled(cmd)) state |= sfDisabled;
}

void TButton::Draw() {
    DrawState(false);
}

void TButton::DrawState(bool down) {
    uint16_t colors;
    if (state & sfDisabled) {
        colors = GetColor(0x0404);
    } else if ((state & sfSelected) && (state & sfActive)) {
        // The low byte picks the title's palette entry and the high byte the shortcut's: 0x0703
        // takes entries 3 and 7, which GetPalette maps to 12 and 14.
        colors = GetColor(0x0703);
    } else if (amDefault) {
        colors = GetColor(0x0602);
    } else {
        colors = GetColor(0x0501);
    }
    uint8_t face = static_cast<uint8_t>(colors & 0xFF);
    uint8_t shadow = static_cast<uint8_t>(GetColor(8));
    bool markers = TProgram::appPalette == apMonochrome;
    int w = size.x;
    int face_w = w - 1;
    int title_row = std::max(0, size.y / 2 - 1);
    // The last row is left for the bottom shadow. A button one row high has none, so its only row
    // is drawn here and the function returns from the loop.
    for (int y = 0; y + 1 < size.y || (size.y == 1 && y == 0); ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', face, w);
        int x0 = 0;
        if (down) {
            // Pressed, the face moves one column right over the side shadow.
            b.PutAttribute(0, shadow);
            x0 = 1;
        } else {
            b.MoveChar(w - 1, y == 0 ? kShadowTop : kShadowSide, shadow, 1);
        }
        if (y == title_row) {
            int len = CStrLen(title);
            // Centred on the face without its shadow column: a title of 2 cells in a width of 10
            // starts at (9 - 2) / 2 = 3.
            int tx = (flags & bfLeftJust) ? 1 : std::max(0, (face_w - len) / 2);
            b.MoveCStr(x0 + tx, title, colors, face_w - tx);
            if (markers && (state & sfSelected)) {
                b.PutChar(x0, 0x10);
                b.PutChar(x0 + face_w - 1, 0x11);
            }
        }
        WriteLine(0, y, w, 1, b);
        if (size.y == 1) return;
    }
    TDrawBuffer bottom;
    bottom.MoveChar(0, ' ', shadow, w);
    if (!down) bottom.MoveChar(1, kShadowBottom, shadow, w - 1);
    WriteLine(0, size.y - 1, w, 1, bottom);
}

void TButton::Press() {
    Message(owner, evBroadcast, cmRecordHistory, nullptr);
    if (flags & bfBroadcast) {
        Message(owner, evBroadcast, command, this);
    } else {
        PutEvent(TEvent::Command(command, this));
    }
}

void TButton::MakeDefault(bool enable) {
    if (flags & bfDefault) return;
    if (enable) {
        // Only where a default button gives its role up.
        amDefault = Message(owner, evBroadcast, cmGrabDefault, this) != nullptr;
    } else {
        // Released only if the grab was answered, otherwise the bfDefault button never lost the
        // role.
        if (amDefault) Message(owner, evBroadcast, cmReleaseDefault, this);
        amDefault = false;
    }
    DrawView();
}

void TButton::SetState(uint16_t f, bool enable) {
    TView::SetState(f, enable);
    if (f & (sfSelected | sfActive)) DrawView();
    if (f & sfFocused) MakeDefault(enable);
}

void TButton::HandleEvent(TEvent& event) {
    // Consumed before the base class sees it, so a click on a disabled button has no further
    // effect.
    if (event.what == evMouseDown && (state & sfDisabled)) {
        ClearEvent(event);
        return;
    }
    TView::HandleEvent(event);
    switch (event.what) {
        case evMouseDown:
            HandleMouseDown(event);
            break;
        case evKeyDown:
            if (!(state & sfDisabled) && PressesMe(event.keyDown)) {
                Press();
                ClearEvent(event);
            }
            break;
        case evBroadcast:
            HandleBroadcast(event);
            break;
        default:
            break;
    }
}

// The button shows pressed while the mouse is over it, and is pressed when
// the button is released there.
void TButton::HandleMouseDown(TEvent& event) {
    const TRect click = GetExtent();
    bool down = false;
    do {
        const bool inside = click.Contains(MakeLocal(event.mouse.where));
        // Redraws only when the mouse crosses the edge, not on every movement.
        if (inside != down) {
            down = inside;
            DrawState(down);
        }
    } while (MouseEvent(event, evMouseMove));
    // Leaving the button before the release cancels the press.
    if (down) {
        DrawState(false);
        Press();
    }
    ClearEvent(event);
}

// Alt with the hot key, the bare hot key once the focused view let it go,
// Space while focused.
bool TButton::PressesMe(const KeyDownEvent& key) const {
    const char c = HotKey(title);
    // Without the zero checks, a title with no hot key would match keys that have no code or
    // character, such as F1 (3B00h) in the letter test below.
    const bool hot = c != 0 && GetAltCode(c) != 0 && key.keyCode == GetAltCode(c);
    const bool letter = c != 0 && owner && owner->phase == phPostProcess &&
                        UpCase(key.CharCode()) == static_cast<uint8_t>(c);
    const bool space = (state & sfFocused) && key.CharCode() == ' ';
    return hot || letter || space;
}

// Enter's cmDefault for the default role, the role handed over while
// another button has the focus, the command's enabling.
void TButton::HandleBroadcast(TEvent& event) {
    switch (event.message.command) {
        case cmDefault:
            if (amDefault && !(state & sfDisabled)) {
                Press();
                ClearEvent(event);
            }
            break;
        case cmGrabDefault:
        case cmReleaseDefault:
            if (flags & bfDefault) {
                amDefault = event.message.command == cmReleaseDefault;
                DrawView();
                ClearEvent(event);
            }
            break;
        case cmCommandSetChanged: {
            const bool enabled = CommandEnabled(command);
            // Equality means the flag is out of date: enabled while sfDisabled is set, or the
            // reverse. SetState does not redraw for sfDisabled, hence the explicit DrawView.
            if (enabled == ((state & sfDisabled) != 0)) {
                SetState(sfDisabled, !enabled);
                DrawView();
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace mtw
