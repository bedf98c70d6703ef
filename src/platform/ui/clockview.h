#pragma once
// The time of day, hh:mm:ss, at the right end of the menu line. The program
// calls Update from its idle passes; the view redraws when the second
// changes, and asks the loop to wake when the next one begins.

#include <string>

#include "platform/ui/view.h"

namespace mtw {

class TClockView : public TView {
  public:
    explicit TClockView(const TRect& bounds);

    void Draw() override;
    void Update() override;
    TPalette GetPalette() const override;

  private:
    std::string text_;
};

// "hh:mm:ss" of the current wall time.
std::string ClockText();

}  // namespace mtw
