#pragma once
// What the settings had to say at start-up (a wrong line of the setting
// file, a value that cannot be taken), in a program with a screen: its lines
// on standard error would vanish under the screen, so they are kept
// (KeepSettingReports) and shown here.

namespace mtw {

// Each kept report in an error box that waits for the user; before the
// application exists (no screen) on the console.
void PokazUwagiUstawien();

}  // namespace mtw
