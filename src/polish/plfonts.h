#pragma once
// The Polish glyphs of the screen font. Applying the options asks for them
// whenever the screen emulation is on; they go into the video code page's
// overlay (polish/plglyphs.h). Tests count the requests with PlFontsRequests.

namespace mtw {

// Loads the 18 Polish glyphs at their Mazovia codes.
void PlFonts();

// How often the glyphs were asked for since the program started.
unsigned PlFontsRequests();

}  // namespace mtw
