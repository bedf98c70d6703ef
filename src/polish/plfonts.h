#pragma once
// The Polish glyphs of the screen font. Applying the options asks for them
// whenever the screen emulation is on; they go into the video code page's
// overlay (polish/plglyphs.h), unless a loader of its own is installed here.
// Tests count the requests with PlFontsRequests.

#include <functional>

#include "platform/base/scoped_seam.h"

namespace mtw {

// Loads the 18 Polish glyphs at their Mazovia codes.
void PlFonts();

// How often the glyphs were asked for since the program started.
unsigned PlFontsRequests();

// The screen layer's loader; empty: none.
std::function<void()> SetPlFontsLoader(std::function<void()> loader);
using ScopedPlFontsLoader = ScopedSeam<&SetPlFontsLoader>;

}  // namespace mtw
