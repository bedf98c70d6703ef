/*
 * Translates between characters and PC key codes using the layout of the keyboard rows. The scan
 * code lookup is the base of the other functions, and the way back from an Alt code tries
 * characters through the forward function, so the two cannot disagree. A result of 0 means there
 * is no code.
 */
#include "platform/term/keys.h"

#include <string_view>

#include "platform/base/ascii.h"

namespace mtw {
namespace {

// Rows of the PC keyboard, with the scan code of each row's first key.
struct KeyRow {
    uint8_t first;
    std::string_view plain;
    std::string_view shifted;
};

constexpr KeyRow kRows[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
};

}  // namespace

uint8_t ScanCodeOf(char c) {
    if (c == ' ') return 0x39;
    for (const KeyRow& row : kRows) {
        auto p = row.plain.find(c);
        if (p == std::string_view::npos) p = row.shifted.find(c);
        // The position in either string counts keys from the row's first: 'd' and 'D' are at 2 in
        // the row from 1Eh, so both give 20h.
        if (p != std::string_view::npos) return static_cast<uint8_t>(row.first + p);
    }
    return 0;
}

uint16_t AltCodeOf(char c) {
    const auto u = static_cast<unsigned char>(AsciiLower(c));
    if (u >= 'a' && u <= 'z') return static_cast<uint16_t>(ScanCodeOf(static_cast<char>(u)) << 8);
    if (u >= '1' && u <= '9') return static_cast<uint16_t>((0x78 + (u - '1')) << 8);
    if (u == '0') return kbAlt0;
    if (u == '-') return kbAltMinus;
    if (u == '=') return kbAltEqual;
    if (u == ' ') return kbAltSpace;
    return 0;
}

char CharOfAltCode(uint16_t key) {
    if ((key & 0xFF) != 0 || key == 0) return 0;
    // Minus, equals and space are not tried, so callers must test their Alt codes separately.
    for (char c = 'A'; c <= 'Z'; ++c)
        if (AltCodeOf(c) == key) return c;
    for (char c = '0'; c <= '9'; ++c)
        if (AltCodeOf(c) == key) return c;
    return 0;
}

uint16_t KeyCodeOfChar(uint8_t c) {
    if (c >= 0x80) return c;  // national letters come without a scan code
    return static_cast<uint16_t>((ScanCodeOf(static_cast<char>(c)) << 8) | c);
}

}  // namespace mtw
