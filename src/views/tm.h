#pragma once
// The information bar: one line over the status line telling the user what
// a longer operation is doing. At most one is shown at a time.

#include <string>

#include "platform/ui/static_text.h"

namespace mtw {

class TM : public TStaticText {
  public:
    // Covers the whole last line of the application.
    explicit TM(const std::string& AText);
    // Maps onto the application's menu bar colours; the text takes the first.
    TPalette GetPalette() const override { return TPalette{2, 3, 4, 5, 6, 7}; }
};

// The bar on the screen, or nullptr.
extern TM* MM;

// The application's side of ShowInfo and HideInfo: `shown` is the text as it
// should appear (already in the display standard).
void ShowInfoBar(const std::string& shown);
void HideInfoBar();

}  // namespace mtw
