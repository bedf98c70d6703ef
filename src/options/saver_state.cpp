/*
 * Holds the saver settings, which start enabled with a 60-second delay.
 */
#include "options/saver_state.h"

namespace mtw {

bool ScreenSaver = true;
uint16_t SkyOnTime = 60;

}  // namespace mtw
