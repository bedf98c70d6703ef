#pragma once
// The line-drawing set of a terminal whose locale is not UTF-8 (ISO-8859-2,
// CP1250): frames, shades and arrows that the locale's charset lacks are
// drawn in the set the terminfo entry describes (acsc, entered by smacs and
// left by rmacs), as ncurses programs draw them, rather than as + - |.

#include <array>
#include <string>
#include <string_view>

namespace mtw {

// The VT100 line-drawing letter of a glyph ('q' for ─ and ═, 'l' for ┌ and
// ╔, 'a' for ░ ...); double lines take the single ones. 0 for a glyph the
// set has no sign for.
char Vt100LineOf(char32_t glyph);

class LineDrawing {
  public:
    // No set: Bytes gives nothing.
    LineDrawing() = default;
    // The set of a terminfo entry: `acsc` pairs each VT100 letter with the
    // terminal's own character for it; `enter` and `leave` switch the set on
    // and off.
    LineDrawing(std::string_view acsc, std::string enter, std::string leave);

    // The bytes that draw `glyph` in the set (enter, the terminal's
    // character, leave); empty when the terminal has no such sign.
    std::string Bytes(char32_t glyph) const;

    // Appends `glyph` in the set to `out`, where `out` may end with the
    // previous sign's leave at `*end` (nothing sent since): then the two
    // share one enter and leave. False (nothing appended) when the terminal
    // has no such sign. `*end` is where the leave now ends.
    bool Append(char32_t glyph, std::string& out, std::size_t* end) const;

  private:
    std::array<char, 128> map_{};
    std::string enter_, leave_;
};

}  // namespace mtw
