#pragma once
// A one-line text editor of at most `maxLen` bytes (at most 255, the longest
// string of a data record). The text scrolls when it is wider than the
// view; arrows at the ends show that more is hidden. Shift with the cursor
// keys, the mouse, or a double click select text; typing replaces the
// selection. Ins toggles between inserting and overwriting (block cursor).
// Its data is the string as a length byte and maxLen bytes.

#include <string>

#include "platform/ui/view.h"

namespace mtw {

class TInputLine : public TView {
  public:
    TInputLine(const TRect& bounds, int maxLen);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t flags, bool enable) override;
    // Passive, active, selected text, arrows.
    TPalette GetPalette() const override { return {19, 19, 20, 21}; }

    std::size_t DataSize() const override { return static_cast<std::size_t>(maxLen) + 1; }
    void GetData(std::span<uint8_t> rec) override;
    void SetData(std::span<const uint8_t> rec) override;
    bool Valid(uint16_t command) override;

    // Selects the whole text (or nothing) and puts the cursor at its end.
    void SelectAll(bool enable);
    // Replaces the text (cut to maxLen) and selects it all.
    void SetText(std::string_view text);

    std::string data;
    int maxLen;
    int curPos = 0;
    int firstPos = 0;
    int selStart = 0;
    int selEnd = 0;

  protected:
    bool CanScroll(int delta) const;

  private:
    // The handlers HandleEvent hands each kind of event to.
    void HandleMouseDown(TEvent& event);
    void ScrollWhileHeld(TEvent& event, int delta);
    void DragSelection(TEvent& event);
    void HandleKeyDown(TEvent& event);
    // Each is true when it took the key.
    bool MoveCursor(uint16_t key);
    bool EditKey(uint16_t key);
    bool TypeChar(uint8_t c);
    int MousePos(const TEvent& event) const;
    void DeleteSelection();
    void AdjustFirst();
};

}  // namespace mtw
