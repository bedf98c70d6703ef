#pragma once
// The help window: one topic of a help file, scrolled with the arrows, the
// page keys and the bars. Tab and Shift+Tab move between the topic's cross
// references, Enter (or a double click) follows the one selected, Esc
// closes the window. The text is converted for display at every drawing.

#include <cstdint>
#include <string_view>

#include "platform/ui/helpfile.h"
#include "platform/ui/window.h"

namespace mtw {

class TScrollBar;

// The help window's eight colours, to be appended to an application palette
// (frame passive, active and icon, scroll bar page and controls, text,
// cross reference, selected cross reference). The window maps its colours
// to the eight entries after the standard application palette.
extern const TPalette CHelpColor;
extern const TPalette CHelpBlackWhite;
extern const TPalette CHelpMonochrome;

class THelpViewer : public TView {
  public:
    THelpViewer(const TRect& bounds, TScrollBar* h_scroll, TScrollBar* v_scroll,
                const THelpFile* file, uint16_t context);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void ChangeBounds(const TRect& bounds) override;
    void SetState(uint16_t flags, bool enable) override;
    TPalette GetPalette() const override;

    // Shows the topic of `context` from its start.
    void SwitchToTopic(uint16_t context);

    int Selected() const { return selected_; }  // cross reference, -1 for none
    TPoint Delta() const { return delta_; }

  private:
    bool HandleRefKey(uint16_t key);
    bool ScrollKey(uint16_t key);
    void HandleMouseDown(TEvent& event);
    void HandleBroadcast(const TEvent& event);
    void ScrollTo(int x, int y);
    void MakeSelectedVisible();
    int RefAt(TPoint local) const;
    void UpdateBars();
    int Widest() const;

    const THelpFile* file_;
    const THelpTopic* topic_;
    TScrollBar* h_scroll_;
    TScrollBar* v_scroll_;
    TPoint delta_;
    int selected_ = -1;
};

class THelpWindow : public TWindow {
  public:
    // The window shows `file` (which must outlive it) at `context`.
    THelpWindow(const THelpFile* file, uint16_t context, std::string_view title);

    void HandleEvent(TEvent& event) override;
    TPalette GetPalette() const override;

    THelpViewer* viewer = nullptr;
};

}  // namespace mtw
