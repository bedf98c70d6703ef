#pragma once
// The pattern behind the desktop's windows.

#include "platform/ui/view.h"

namespace mtw {

class TBackground : public TView {
  public:
    TBackground(const TRect& bounds, uint8_t pattern);
    void Draw() override;
    TPalette GetPalette() const override { return {1}; }

    uint8_t pattern;
};

}  // namespace mtw
