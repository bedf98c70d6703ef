#pragma once
// A list box of texts. Its data is the focused item's index (a 16-bit word);
// the texts themselves are given with NewList.

#include <string>
#include <vector>

#include "platform/ui/listviewer.h"

namespace mtw {

class TListBox : public TListViewer {
  public:
    TListBox(const TRect& bounds, int columns, TScrollBar* scroll_bar);

    // Replaces the texts; the focus goes to the first.
    virtual void NewList(std::vector<std::string> items);
    const std::vector<std::string>& List() const { return items_; }

    std::string GetText(int item, int max_len) override;
    std::size_t DataSize() const override { return 2; }
    void GetData(std::span<uint8_t> rec) override;
    void SetData(std::span<const uint8_t> rec) override;

  protected:
    std::vector<std::string> items_;
};

}  // namespace mtw
