#pragma once
// Key codes in the PC form the programs were written against: the scan code in
// the high byte and the character in the low byte (Alt+A is 1E00h, F1 is
// 3B00h). The terminal backends decode whatever the terminal sends into these,
// so the views above never see a terminal escape sequence.

#include <cstdint>

namespace mtw {

enum : uint16_t {
    kbNoKey = 0x0000,

    kbEsc = 0x011B,
    kbBack = 0x0E08,
    kbTab = 0x0F09,
    kbShiftTab = 0x0F00,
    kbEnter = 0x1C0D,
    kbCtrlEnter = 0x1C0A,
    kbCtrlL = 0x260C,  // repaints the screen
    kbSpace = 0x3920,
    kbCtrlBack = 0x0E7F,

    kbF1 = 0x3B00,
    kbF2 = 0x3C00,
    kbF3 = 0x3D00,
    kbF4 = 0x3E00,
    kbF5 = 0x3F00,
    kbF6 = 0x4000,
    kbF7 = 0x4100,
    kbF8 = 0x4200,
    kbF9 = 0x4300,
    kbF10 = 0x4400,
    kbF11 = 0x8500,
    kbF12 = 0x8600,

    kbShiftF1 = 0x5400,
    kbShiftF10 = 0x5D00,
    kbCtrlF1 = 0x5E00,
    kbCtrlF5 = 0x6200,
    kbCtrlF9 = 0x6600,
    kbCtrlF10 = 0x6700,
    kbAltF1 = 0x6800,
    kbAltF3 = 0x6A00,
    kbAltF10 = 0x7100,

    kbHome = 0x4700,
    kbUp = 0x4800,
    kbPgUp = 0x4900,
    kbLeft = 0x4B00,
    kbRight = 0x4D00,
    kbEnd = 0x4F00,
    kbDown = 0x5000,
    kbPgDn = 0x5100,
    kbIns = 0x5200,
    kbDel = 0x5300,

    kbCtrlLeft = 0x7300,
    kbCtrlRight = 0x7400,
    kbCtrlEnd = 0x7500,
    kbCtrlPgDn = 0x7600,
    kbCtrlHome = 0x7700,
    kbCtrlPgUp = 0x8400,
    kbCtrlUp = 0x8D00,
    kbCtrlDown = 0x9100,
    kbCtrlIns = 0x9200,
    kbCtrlDel = 0x9300,
    kbShiftIns = 0x0500,
    kbShiftDel = 0x0700,

    kbAltA = 0x1E00,
    kbAltB = 0x3000,
    kbAltC = 0x2E00,
    kbAltD = 0x2000,
    kbAltE = 0x1200,
    kbAltF = 0x2100,
    kbAltG = 0x2200,
    kbAltH = 0x2300,
    kbAltI = 0x1700,
    kbAltJ = 0x2400,
    kbAltK = 0x2500,
    kbAltL = 0x2600,
    kbAltM = 0x3200,
    kbAltN = 0x3100,
    kbAltO = 0x1800,
    kbAltP = 0x1900,
    kbAltQ = 0x1000,
    kbAltR = 0x1300,
    kbAltS = 0x1F00,
    kbAltT = 0x1400,
    kbAltU = 0x1600,
    kbAltV = 0x2F00,
    kbAltW = 0x1100,
    kbAltX = 0x2D00,
    kbAltY = 0x1500,
    kbAltZ = 0x2C00,
    kbAlt1 = 0x7800,
    kbAlt9 = 0x8000,
    kbAlt0 = 0x8100,
    kbAltMinus = 0x8200,
    kbAltEqual = 0x8300,
    kbAltSpace = 0x0200,

    kbCtrlA = 0x1E01,
    kbCtrlC = 0x2E03,
    kbCtrlY = 0x1519,
    kbCtrlZ = 0x2C1A,
    kbCtrlBackslash = 0x2B1C,
};

// Modifier state of a key or mouse event, in the bits of the PC keyboard flag
// bytes: the low byte as at 0040:0017, the left-hand keys of 0040:0018 above.
// A terminal cannot tell left from right, so the backends report Shift as the
// left Shift, and an Esc-prefixed key as the left Alt.
enum : uint16_t {
    kbRightShift = 0x0001,
    kbLeftShift = 0x0002,
    kbShift = kbRightShift | kbLeftShift,
    kbCtrlShift = 0x0004,
    kbAltShift = 0x0008,
    kbScrollState = 0x0010,
    kbNumState = 0x0020,
    kbCapsState = 0x0040,
    kbInsState = 0x0080,
    kbLeftCtrl = 0x0100,
    kbLeftAlt = 0x0200,
};

// The scan code a PC keyboard gives for a printable ASCII character (0 for
// characters without a key of their own).
uint8_t ScanCodeOf(char c);

// Alt+letter and Alt+digit codes (Alt+A gives 1E00h); 0 for other characters.
uint16_t AltCodeOf(char c);

// The letter or digit whose Alt code `key` is (1E00h gives 'A'); 0 otherwise.
char CharOfAltCode(uint16_t key);

// The key code of an ordinary character typed without modifiers: its scan
// code (if any) above the character itself.
uint16_t KeyCodeOfChar(uint8_t c);

}  // namespace mtw
