#pragma once
// One record for every event: what happened, the key with its character and
// scan code, the mouse with its position and buttons, the command with its
// info pointer.

#include <cstdint>
#include <string_view>

#include "platform/term/keys.h"
#include "platform/term/terminal.h"
#include "platform/ui/geometry.h"

namespace mtw {

enum : uint16_t {
    evNothing = 0x0000,
    evMouseDown = 0x0001,
    evMouseUp = 0x0002,
    evMouseMove = 0x0004,
    evMouseAuto = 0x0008,
    evKeyDown = 0x0010,
    evMouseWheel = 0x0020,
    evCommand = 0x0100,
    evBroadcast = 0x0200,

    evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel,
    evKeyboard = evKeyDown,
    evMessage = 0xFF00,
};

// Mouse event flags.
enum : uint8_t {
    meMouseMoved = 0x01,
    meDoubleClick = 0x02,
};

struct MouseEventType {
    TPoint where;            // in the coordinates of the screen (MakeLocal for a view's)
    uint8_t eventFlags = 0;  // meDoubleClick, meMouseMoved
    uint16_t controlKeyState = 0;
    uint8_t buttons = 0;  // mbLeftButton ...
    int wheel = 0;        // -1 up, +1 down
};

struct KeyDownEvent {
    uint16_t keyCode = 0;          // scan code above, character below
    uint16_t controlKeyState = 0;  // kbShift, kbCtrlShift, kbAltShift ...
    uint8_t CharCode() const { return keyCode & 0xFF; }
    uint8_t ScanCode() const { return keyCode >> 8; }
    void SetCharCode(uint8_t c) { keyCode = static_cast<uint16_t>((keyCode & 0xFF00) | c); }
};

struct MessageEvent {
    uint16_t command = 0;
    void* infoPtr = nullptr;
    long infoLong = 0;
};

struct TEvent {
    uint16_t what = evNothing;
    MouseEventType mouse;
    KeyDownEvent keyDown;
    MessageEvent message;

    static TEvent Command(uint16_t command, void* info = nullptr) {
        TEvent e;
        e.what = evCommand;
        e.message.command = command;
        e.message.infoPtr = info;
        return e;
    }
    static TEvent Broadcast(uint16_t command, void* info = nullptr) {
        TEvent e = Command(command, info);
        e.what = evBroadcast;
        return e;
    }
    static TEvent KeyDown(uint16_t key, uint16_t state = 0) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown.keyCode = key;
        e.keyDown.controlKeyState = state;
        return e;
    }
};

// The Alt code of a hot key character (Alt+A for 'a' and 'A'); 0 if none.
uint16_t GetAltCode(char c);
// The character of an Alt code ('A' for Alt+A); 0 if none.
char GetAltChar(uint16_t keyCode);
// The hot key of a title: the character after the first '~', upper-cased
// when it is an ASCII letter; 0 when the title has none.
char HotKey(const std::string_view title);
// The width of a title on the screen: its length without the '~' marks.
int CStrLen(std::string_view title);
// Upper case of ASCII letters only; other bytes (Mazovia letters) unchanged.
uint8_t UpCase(uint8_t c);

}  // namespace mtw
