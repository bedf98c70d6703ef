#pragma once
// What the views need of a terminal: its size and colours, a way to show a
// cell grid and the cursor, and a wait for input that gives up after a
// timeout. Two backends implement it: ncursesw for people, and an in-memory
// one for tests.

#include <cstdint>
#include <optional>

#include "platform/term/cell_grid.h"

namespace mtw {

// How much colour the terminal can show; the application picks its palette
// from it (colour, black-and-white or monochrome).
enum class ColorMode { kColor, kBlackWhite, kMonochrome };

enum : uint8_t {
    mbLeftButton = 0x01,
    mbRightButton = 0x02,
    mbMiddleButton = 0x04,
};

struct InputEvent {
    enum class Kind { kKey, kMouseDown, kMouseUp, kMouseMove, kMouseWheel, kResize };
    Kind kind = Kind::kKey;
    uint16_t key = 0;        // PC key code (kKey)
    uint16_t modifiers = 0;  // kbShift, kbCtrlShift, kbAltShift ... (keys and mouse)
    int x = 0, y = 0;        // cell of the mouse; new size for kResize
    uint8_t buttons = 0;     // buttons held after this event
    int wheel = 0;           // -1 up, +1 down (kMouseWheel)
};

class Terminal {
  public:
    virtual ~Terminal() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual ColorMode Colors() const = 0;

    // Where the cursor shows at the next Flush; `block` is the insert shape.
    virtual void SetCursor(int x, int y, bool visible, bool block) = 0;
    // Shows `grid`, sending only the cells that differ from what is shown.
    virtual void Flush(const CellGrid& grid) = 0;
    // Waits at most `timeout_ms` for input (a negative time: until input
    // comes); nothing when the time ran out.
    virtual std::optional<InputEvent> Wait(int timeout_ms) = 0;
    // Whether input is there already, so that Wait(0) would return it: a
    // flush now would be overtaken by what the next event draws, as when keys
    // come faster than they are handled or many come in one read (a paste).
    virtual bool InputWaiting() { return false; }
    virtual void Beep() {}
    // Something else wrote on the screen (a wall message, a program in the
    // background): what the terminal is believed to show is forgotten, and
    // the next Flush clears it and sends every cell and the cursor again.
    virtual void Redraw() = 0;
};

}  // namespace mtw
