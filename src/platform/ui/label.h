#pragma once
// The caption of a control. Its hot key (between two '~') or a click gives
// the focus to the linked control; the caption lights up while that control
// has the focus.

#include "platform/ui/static_text.h"

namespace mtw {

class TLabel : public TStaticText {
  public:
    TLabel(const TRect& bounds, std::string_view text, TView* link);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    // Normal text, selected text, normal shortcut, selected shortcut.
    TPalette GetPalette() const override { return {7, 8, 9, 9}; }

    TView* link;
    bool light = false;

  private:
    void FocusLink(TEvent& event);
};

}  // namespace mtw
