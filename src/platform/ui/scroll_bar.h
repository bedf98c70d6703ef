#pragma once
// A scroll bar: vertical when one column wide, horizontal otherwise. Arrows
// step by arStep, the page areas by pgStep, the indicator can be dragged.
// A change of value is broadcast to the owner as cmScrollBarChanged (with
// the bar as info), a click as cmScrollBarClicked.

#include <array>
#include <optional>

#include "platform/ui/view.h"

namespace mtw {

enum : int {
    sbLeftArrow = 0,
    sbRightArrow = 1,
    sbPageLeft = 2,
    sbPageRight = 3,
    sbUpArrow = 4,
    sbDownArrow = 5,
    sbPageUp = 6,
    sbPageDown = 7,
    sbIndicator = 8,
};

class TScrollBar : public TView {
  public:
    explicit TScrollBar(const TRect& bounds);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    // Page area, arrows, indicator.
    TPalette GetPalette() const override { return {4, 5, 5}; }

    // Called when the value changed; tells the owner.
    virtual void ScrollDraw();
    // How far one click on `part` moves the value.
    virtual int ScrollStep(int part);

    void SetParams(int value, int min, int max, int pgStep, int arStep);
    void SetValue(int v) { SetParams(v, minVal, maxVal, pgStep, arStep); }

    bool Vertical() const { return size.x == 1; }
    // The part of the bar under `local`, or -1.
    int PartCode(TPoint local) const;

    int value = 0;
    int minVal = 0;
    int maxVal = 0;
    int pgStep = 1;
    int arStep = 1;
    // Up/left arrow, down/right arrow, page area, indicator, bar with no range.
    std::array<uint8_t, 5> chars;

  private:
    void HandleMouseDown(TEvent& event);
    void DragIndicator(TEvent& event);
    void StepWhileHeld(TEvent& event, int part);
    std::optional<int> KeyTarget(uint16_t key) const;
    int Length() const { return Vertical() ? size.y : size.x; }
    int Position() const;
};

}  // namespace mtw
