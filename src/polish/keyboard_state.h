#pragma once
// What the Polish keyboard emulation does, as the program options set it.

namespace mtw {

// Alt + letter types Polish letters.
extern bool Keyboard;
// Only the right Alt key does (clear: both Alt keys).
extern bool PrawyAlt;

}  // namespace mtw
