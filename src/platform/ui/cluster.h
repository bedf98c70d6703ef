#pragma once
// The common part of check boxes and radio buttons: items laid out in
// columns as high as the view, a focused item, a value word, hot keys on the
// items' '~' letters, the mouse. The help context is the cluster's plus the
// index of the focused item.

#include <string>
#include <vector>

#include "platform/ui/view.h"

namespace mtw {

class TCluster : public TView {
  public:
    TCluster(const TRect& bounds, std::vector<std::string> items);

    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t flags, bool enable) override;
    // Normal, focused item, normal shortcut, focused shortcut, disabled item.
    TPalette GetPalette() const override { return {16, 17, 18, 18, 31}; }
    uint16_t GetHelpCtx() const override;

    std::size_t DataSize() const override { return 2; }
    void GetData(std::span<uint8_t> rec) override;
    void SetData(std::span<const uint8_t> rec) override;

    virtual bool Mark(int item) const = 0;
    virtual void Press(int item) = 0;
    // The focus moved to `item` by the arrow keys.
    virtual void MovedTo(int item) { (void)item; }

    // Items can be switched off one by one (bit i of enableMask: item i can
    // be chosen).
    bool ButtonState(int item) const;

    int Column(int item) const;
    int Row(int item) const { return size.y > 0 ? item % size.y : 0; }
    // The item under `local`, or -1.
    int FindSel(TPoint local) const;
    int ItemCount() const { return static_cast<int>(strings.size()); }

    std::vector<std::string> strings;
    uint16_t value = 0;
    int sel = 0;
    uint32_t enableMask = 0xFFFFFFFF;

  protected:
    // Draws every item as `icon` (such as " [ ] ") with `marker` in its
    // third cell when marked.
    void DrawBox(std::string_view icon, uint8_t marker);

  private:
    void HandleMouseDown(TEvent& event);
    void HandleKeyDown(TEvent& event);
    int Step(int from, int delta) const;
    int ArrowTarget(uint16_t key) const;
    bool PressHotKey(TEvent& event);
    void MoveSel(int item);
};

}  // namespace mtw
