/*
 * Holds the emulation's two shared switches, both on at start.
 */
#include "polish/keyboard_state.h"

namespace mtw {

bool Keyboard = true;
bool PrawyAlt = true;

}  // namespace mtw
