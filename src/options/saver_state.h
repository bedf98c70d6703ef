#pragma once
// What the screen saver does, as the program options set it.

#include <cstdint>

namespace mtw {

// The saver is enabled.
extern bool ScreenSaver;
// Idle seconds before the saver starts; 0: never.
extern uint16_t SkyOnTime;

}  // namespace mtw
