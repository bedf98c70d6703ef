#pragma once
// The Polish glyphs of the screen font. Applying the options asks for them
// whenever the screen emulation is on; loading them into the terminal's code
// page overlay is the business of the screen layer, which installs itself
// here. Until it does, the request is only counted.

#include <functional>

namespace mtw {

// Loads the 18 Polish glyphs at their Mazovia codes.
void PlFonts();

// How often the glyphs were asked for since the program started.
unsigned PlFontsRequests();

// The screen layer's loader; empty: none.
void SetPlFontsLoader(std::function<void()> loader);

}  // namespace mtw
