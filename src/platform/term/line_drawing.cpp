/*
 * Draws frame, shade and arrow glyphs through a terminal's alternate character set. A glyph is
 * first reduced to its VT100 letter by a fixed table, then that letter is looked up in the map the
 * constructor filled from the acsc pairs. Append writes the terminal's character between the enter
 * and leave strings, and merges neighbouring signs into one such span; Bytes is the same for a
 * single glyph.
 */
#include "platform/term/line_drawing.h"

#include <utility>

namespace mtw {
namespace {

struct Line {
    char32_t glyph;
    char vt100;
};

// The frames of the video code page, single and double, and the signs of
// the VT100 set that it shows.
constexpr Line kLines[] = {
    {U'\u2500', 'q'}, {U'\u2501', 'q'}, {U'\u2550', 'q'},  // ─ ━ ═
    {U'\u2502', 'x'}, {U'\u2503', 'x'}, {U'\u2551', 'x'},  // │ ┃ ║
    {U'\u250C', 'l'}, {U'\u2552', 'l'}, {U'\u2553', 'l'}, {U'\u2554', 'l'},  // ┌ ╒ ╓ ╔
    {U'\u2510', 'k'}, {U'\u2555', 'k'}, {U'\u2556', 'k'}, {U'\u2557', 'k'},  // ┐ ╕ ╖ ╗
    {U'\u2514', 'm'}, {U'\u2558', 'm'}, {U'\u2559', 'm'}, {U'\u255A', 'm'},  // └ ╘ ╙ ╚
    {U'\u2518', 'j'}, {U'\u255B', 'j'}, {U'\u255C', 'j'}, {U'\u255D', 'j'},  // ┘ ╛ ╜ ╝
    {U'\u251C', 't'}, {U'\u255E', 't'}, {U'\u255F', 't'}, {U'\u2560', 't'},  // ├ ╞ ╟ ╠
    {U'\u2524', 'u'}, {U'\u2561', 'u'}, {U'\u2562', 'u'}, {U'\u2563', 'u'},  // ┤ ╡ ╢ ╣
    {U'\u252C', 'w'}, {U'\u2564', 'w'}, {U'\u2565', 'w'}, {U'\u2566', 'w'},  // ┬ ╤ ╥ ╦
    {U'\u2534', 'v'}, {U'\u2567', 'v'}, {U'\u2568', 'v'}, {U'\u2569', 'v'},  // ┴ ╧ ╨ ╩
    {U'\u253C', 'n'}, {U'\u256A', 'n'}, {U'\u256B', 'n'}, {U'\u256C', 'n'},  // ┼ ╪ ╫ ╬
    {U'\u2591', 'a'}, {U'\u2592', 'a'}, {U'\u2593', 'a'},                    // ░ ▒ ▓
    {U'\u2588', '0'},                                                        // █
    {U'\u25B2', '-'}, {U'\u25BC', '.'}, {U'\u25C4', ','}, {U'\u25BA', '+'},  // ▲ ▼ ◄ ►
    {U'\u00B7', '~'}, {U'\u2219', '~'},                                      // · ∙
    {U'\u00B0', 'f'}, {U'\u00B1', 'g'}, {U'\u2264', 'y'}, {U'\u2265', 'z'},  // ° ± ≤ ≥
    {U'\u03C0', '{'}, {U'\u2260', '|'}, {U'\u00A3', '}'},                    // π ≠ £
};

}  // namespace

char Vt100LineOf(char32_t glyph) {
    for (const Line& l : kLines)
        if (l.glyph == glyph) return l.vt100;
    return 0;
}

LineDrawing::LineDrawing(std::string_view acsc, std::string enter, std::string leave)
    : enter_(std::move(enter)), leave_(std::move(leave)) {
    // Without a string to enter the set the map stays all zero, so Append refuses every glyph.
    if (enter_.empty()) return;
    // The pairs are read two at a time, and an odd last character is ignored. If a letter comes
    // twice, the later pair wins.
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
        const unsigned char vt = static_cast<unsigned char>(acsc[i]);
        if (vt < map_.size()) map_[vt] = acsc[i + 1];
    }
}

std::string LineDrawing::Bytes(char32_t glyph) const {
    std::string out;
    // npos cannot equal the length of the empty string, so Append starts with enter.
    std::size_t end = std::string::npos;
    Append(glyph, out, &end);
    return out;
}

bool LineDrawing::Append(char32_t glyph, std::string& out, std::size_t* end) const {
    const char vt = Vt100LineOf(glyph);
    const char own = vt ? map_[static_cast<unsigned char>(vt)] : '\0';
    if (!own) return false;
    // When nothing followed the previous sign, its leave is cut off and the set is still on. With
    // three-byte enter and leave, a first sign takes 7 bytes; a second cuts that to 4 and ends at
    // 8, not 14. The length test keeps the subtraction from wrapping below zero.
    if (*end == out.size() && out.size() >= leave_.size())
        out.resize(out.size() - leave_.size());
    else
        out += enter_;
    out += own;
    // Leave is written after each sign, so `out` never ends with the set switched on.
    out += leave_;
    *end = out.size();
    return true;
}

}  // namespace mtw
