#pragma once
// The video character set: which Unicode character each of the 256 cell bytes
// shows. The tables come from iconv at run time (code page 437 unless
// MTW_CODEPAGE chooses 852 or 1250). An overlay replaces the glyphs of single
// codes, as loading user character patterns into the adapter did; the Polish
// screen font uses it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace mtw {

class CodePage {
  public:
    // Builds the table of `number` (437, 852 or 1250). Positions iconv cannot
    // convert show U+FFFD; the control positions show their PC glyphs.
    static std::optional<CodePage> Load(int number);

    // The code page that MTW_CODEPAGE names, 437 when unset. A malformed value
    // is reported on standard error once and 437 is used.
    static const CodePage& Video();

    // The character that code `b` shows, overlay included.
    char32_t Glyph(uint8_t b) const;
    // The code that shows `c` (overlay first), or -1 when none does.
    int CodeOf(char32_t c) const;

    void SetOverlay(uint8_t code, char32_t glyph);
    void ClearOverlays();
    bool HasOverlay(uint8_t code) const { return overlay_[code] != 0; }

  private:
    std::array<char32_t, 256> base_{};
    std::array<char32_t, 256> overlay_{};
};

// The glyph overlay of the video code page, for later code such as the Polish
// screen font. Every cell that holds a changed code shows its new glyph at the
// terminal's next flush, wherever it is on the screen.
void SetVideoGlyph(uint8_t code, char32_t glyph);
void ClearVideoGlyphs();

// Moves on whenever what the video code page shows changes (another code
// page, a glyph put into the overlay or taken out). The backends send only
// the cells whose bytes changed; a new glyph changes no byte, so they compare
// this at every flush and send the whole screen when it moved.
uint64_t VideoGlyphsVersion();

// A plain-ASCII stand-in for `c`, for terminals whose locale is not UTF-8:
// box-drawing characters become + - |, accented letters lose their accents,
// anything else without a stand-in becomes '?'.
char AsciiStandIn(char32_t c);

// `c` as a terminal whose locale is not UTF-8 can show it: itself when the
// locale's character set has it (the Polish letters under ISO-8859-2 or
// CP1250, which the terminal library then sends in that set), else its
// ASCII stand-in.
char32_t LocaleGlyph(char32_t c);

}  // namespace mtw
