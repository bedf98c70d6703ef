#pragma once
// The shapes of the 18 Polish letters that the screen-font emulation puts into
// the video character set at their Mazovia codes. An adapter with a loadable
// character generator takes the bitmaps; the terminal overlay takes the
// letter each code now stands for.

#include <array>
#include <cstdint>

namespace mtw {

struct PlGlyph {
    uint8_t code;                  // Mazovia code the glyph replaces
    char32_t letter;               // the Polish letter it draws
    std::array<uint8_t, 16> rows;  // 8 x 16 bitmap, bit 7 leftmost, top row first
};

// In the order they are loaded: capitals, then small letters.
extern const std::array<PlGlyph, 18> kPlGlyphs;

// Puts the 18 glyphs into the video code page: from now on every cell that
// holds one of the codes shows its Polish letter, on the screen at once. They
// stay until the program ends; loading them again changes nothing.
void LoadPlGlyphs();

}  // namespace mtw
