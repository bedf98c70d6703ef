#pragma once
// A push button: a title with a '~' hot key, the command it sends and the
// default flag. It is pressed by a mouse click (released over it), by Space
// or Enter while it has the focus, by its hot key (Alt+letter, or the bare
// letter when the focused control does not take it) and, if it is the
// default button, by the broadcast cmDefault that Enter makes in a dialog.
// It greys itself while its command is disabled.

#include <string>
#include <string_view>

#include "platform/ui/view.h"

namespace mtw {

enum : uint8_t {
    bfNormal = 0x00,
    bfDefault = 0x01,
    bfLeftJust = 0x02,
    bfBroadcast = 0x04,
    bfGrabFocus = 0x08,
};

class TButton : public TView {
  public:
    TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);

    void Draw() override;
    void DrawState(bool down);
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t flags, bool enable) override;
    // Normal, default, selected and disabled text; normal, default and
    // selected shortcut; shadow.
    TPalette GetPalette() const override { return {10, 11, 12, 13, 14, 14, 14, 15}; }

    // Takes over the default role while focused, in a dialog that has a
    // default button, so that Enter presses the focused button.
    void MakeDefault(bool enable);
    // Sends the command (or broadcasts it, with bfBroadcast).
    virtual void Press();

    std::string title;
    uint16_t command;
    uint8_t flags;
    bool amDefault;

  private:
    void HandleMouseDown(TEvent& event);
    bool PressesMe(const KeyDownEvent& key) const;
    void HandleBroadcast(TEvent& event);
};

// The PC characters of a button's shadow.
namespace button_chars {
constexpr uint8_t kShadowTop = 0xDC, kShadowSide = 0xDB, kShadowBottom = 0xDF;
}

}  // namespace mtw
