#pragma once
// A list of items in one or more columns with an item that has the focus,
// scroll bars that follow it, the keys and the mouse. What the items are is
// left to derived classes (GetText and the range).
//
// A vertical bar follows the focused item. A horizontal bar moves the
// columns of a multi-column list, and pans the text of a one-column list
// whose items are wider than the view, so that long names can be read
// whole.

#include <string>

#include "platform/ui/view.h"

namespace mtw {

class TScrollBar;

class TListViewer : public TView {
  public:
    TListViewer(const TRect& bounds, int num_cols, TScrollBar* h_scroll, TScrollBar* v_scroll);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t flags, bool enable) override;
    void ChangeBounds(const TRect& bounds) override;
    // Active, inactive, focused, selected, column divider.
    TPalette GetPalette() const override;

    // The text of `item`, at most `max_len` bytes.
    virtual std::string GetText(int item, int max_len);
    virtual bool IsSelected(int item) const { return item == focused; }
    // Moves the focus to `item` and scrolls it into view.
    virtual void FocusItem(int item);
    // The user chose `item` (Space, a double click): tells the owner with
    // cmListItemSelected.
    virtual void SelectItem(int item);
    // Sets the number of items; the focus stays within them.
    void SetRange(int range);
    // FocusItem for an index clamped to the items; nothing for an empty list.
    void FocusItemNum(int item);
    // Sets the number of columns and the width one item needs (0: no text
    // is wider than a column), which sets the horizontal bar.
    void SetColumns(int num_cols, int widest);

    int num_cols;
    int top_item = 0;
    int focused = 0;
    int range = 0;
    int indent = 0;  // columns panned to the left (one-column lists)
    TScrollBar* h_scroll_bar;
    TScrollBar* v_scroll_bar;

  protected:
    int ColumnWidth() const;
    int ItemAt(TPoint local) const;
    void UpdateBars();

  private:
    // The handlers HandleEvent hands each kind of event to.
    void HandleMouseDown(TEvent& event);
    bool HandleKey(uint16_t key);  // true when the key was taken
    bool StepSideways(int delta);
    void HandleBroadcast(const TEvent& event);
    void ScrollBarChanged(const void* bar);
    int widest_ = 0;
};

}  // namespace mtw
