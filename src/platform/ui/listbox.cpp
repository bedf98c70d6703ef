/*
 * Keeps the strings behind a TListViewer and exchanges the focused index with a data record.
 */
#include "platform/ui/listbox.h"

namespace mtw {

TListBox::TListBox(const TRect& bounds, int columns, TScrollBar* scroll_bar)
    : TListViewer(bounds, columns, nullptr, scroll_bar) {}

void TListBox::NewList(std::vector<std::string> items) {
    items_ = std::move(items);
    focused = 0;
    top_item = 0;
    SetRange(static_cast<int>(items_.size()));
    if (range > 0) FocusItem(0);
    DrawView();
}

std::string TListBox::GetText(int item, int max_len) {
    if (item < 0 || item >= static_cast<int>(items_.size())) return {};
    return items_[static_cast<std::size_t>(item)].substr(0, static_cast<std::size_t>(max_len));
}

void TListBox::GetData(std::span<uint8_t> rec) {
    PutRecordWord(rec, 0, static_cast<uint16_t>(focused));
}

void TListBox::SetData(std::span<const uint8_t> rec) {
    // The index is clamped to the current items, and ignored while there are none, so NewList has
    // to come before SetData.
    FocusItemNum(GetRecordWord(rec, 0));
    DrawView();
}

}  // namespace mtw
