#pragma once
// A window for controls. Esc gives cmCancel; Enter gives the broadcast
// cmDefault, which the default button answers; cmOK, cmCancel, cmYes and
// cmNo end a modal dialog (when Valid agrees).

#include "platform/ui/window.h"

namespace mtw {

class TDialog : public TWindow {
  public:
    TDialog(const TRect& bounds, std::string_view title);

    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
    TPalette GetPalette() const override;
};

}  // namespace mtw
