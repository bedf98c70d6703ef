#pragma once
// A framed group with a title and an optional number that the user can
// move, resize, zoom and close. Tab and Shift+Tab move the focus between its
// controls. While a window is selected the window commands (cmClose, cmZoom,
// cmResize, cmNext, cmPrev) are enabled.

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/group.h"

namespace mtw {

class TFrame;
class TScrollBar;

enum : uint8_t { wfMove = 0x01, wfGrow = 0x02, wfClose = 0x04, wfZoom = 0x08 };
enum : int16_t { wnNoNumber = 0 };
enum : uint8_t { wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2 };

// Options of StandardScrollBar.
enum : uint16_t { sbHorizontal = 0x0000, sbVertical = 0x0001, sbHandleKeyboard = 0x0002 };

class TWindow : public TGroup {
  public:
    // `title` is shown as given (the caller converts it for display).
    TWindow(const TRect& bounds, std::string_view title, int16_t number);

    // Destroys the window if Valid(cmClose) agrees.
    virtual void Close();
    // The title, cut to `max_size` characters.
    virtual std::string GetTitle(int max_size) const;
    void SetTitle(std::string_view title);
    const std::string& Title() const { return title_; }
    // Between its full size on the owner and the size it had before.
    virtual void Zoom();
    // A scroll bar on the right or bottom frame line, inserted and returned.
    TScrollBar* StandardScrollBar(uint16_t options);

    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t flags, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
    TPalette GetPalette() const override;

    uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect zoomRect;
    int16_t number;
    uint8_t palette = wpBlueWindow;
    TFrame* frame = nullptr;

    // The smallest window that still shows its frame and icons.
    static constexpr TPoint kMinWinSize{16, 6};

  private:
    std::string title_;
};

}  // namespace mtw
