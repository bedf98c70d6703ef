#pragma once
// A list box whose items are in order, with type-ahead: typed characters
// build a prefix, and the focus goes to the first item whose key starts with
// it (ignoring ASCII case). Backspace takes the last character back; any
// other move of the focus starts a new prefix.

#include <string>

#include "platform/ui/listbox.h"

namespace mtw {

class TSortedListBox : public TListBox {
  public:
    TSortedListBox(const TRect& bounds, int columns, TScrollBar* scroll_bar);

    // Sorts the texts (ignoring ASCII case) before showing them.
    void NewList(std::vector<std::string> items) override;
    void HandleEvent(TEvent& event) override;
    void Draw() override;

    // The text type-ahead compares with; the item's text by default.
    virtual std::string GetKey(int item);

    const std::string& SearchText() const { return search_; }

  private:
    // The first item whose key starts with `prefix`, or -1.
    int Search(const std::string& prefix);
    std::string search_;
};

}  // namespace mtw
