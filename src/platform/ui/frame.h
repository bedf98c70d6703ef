#pragma once
// The border of a window: double lines while the window is active, single
// lines otherwise, the title, the window number, the close and zoom icons.
// The mouse works on it: the icons, dragging the top line to move the
// window and the bottom-right corner to resize it.

#include "platform/ui/draw_buffer.h"
#include "platform/ui/view.h"

namespace mtw {

class TFrame : public TView {
  public:
    explicit TFrame(const TRect& bounds);
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t flags, bool enable) override;
    // Passive frame, passive title, active frame, active title, icons.
    TPalette GetPalette() const override { return {1, 1, 2, 2, 3}; }

  private:
    struct Look;
    Look CurrentLook() const;
    TDrawBuffer Line(uint8_t fill, uint8_t left, uint8_t right, uint8_t attr) const;
    void DrawTitleAndIcons(TDrawBuffer& b, const Look& k) const;
    void DrawBottom(const Look& k);
};

// The PC characters of frames.
namespace frame_chars {
constexpr uint8_t kDoubleTopLeft = 0xC9, kDoubleTopRight = 0xBB, kDoubleBottomLeft = 0xC8,
                  kDoubleBottomRight = 0xBC, kDoubleHorizontal = 0xCD, kDoubleVertical = 0xBA;
constexpr uint8_t kSingleTopLeft = 0xDA, kSingleTopRight = 0xBF, kSingleBottomLeft = 0xC0,
                  kSingleBottomRight = 0xD9, kSingleHorizontal = 0xC4, kSingleVertical = 0xB3;
constexpr uint8_t kCloseIcon = 0xFE, kZoomIcon = 0x18, kUnzoomIcon = 0x12;
}  // namespace frame_chars

}  // namespace mtw
