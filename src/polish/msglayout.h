#pragma once
// What a message box shows and where: its caption, its buttons in their fixed
// order with commands and help contexts, and their places on the bottom row.
// The box itself (msgpl.h) builds views from this.

#include <cstdint>
#include <string>
#include <vector>

namespace mtw {

// Help contexts of the message box buttons.
enum : uint16_t {
    hcCancelBtn = 42,
    hcOKBtn = 43,
    hcYesBtn = 44,
    hcNoBtn = 45,
};

struct MsgButton {
    uint16_t command;
    uint16_t helpCtx;
    std::string text;  // Mazovia, with ~ around the hot key
    int x;             // column inside the box
    int y;             // row inside the box
};

constexpr int kMsgButtonWidth = 10;
constexpr int kMsgButtonHeight = 2;
constexpr int kMsgButtonGap = 2;

// False shows English captions and buttons, true Polish ones.
extern bool PlMsgOn;

// Caption for the kind in the low two bits of `options`, in the current
// language, not yet converted to the display standard.
const std::string& MsgTitle(uint16_t options);

// The buttons chosen by `options` (Yes, No, OK, Cancel), placed in a row
// centred in a box `width` x `height`, on its row height - 3.
std::vector<MsgButton> MsgButtons(uint16_t options, int width, int height);

}  // namespace mtw
