/*
 * Holds a directory's entries, supplies their text to the list box and reports focus and selection
 * to the owner by broadcast. SetEntries replaces the collection, picks the column layout and
 * focuses the first entry. The broadcasts carry pointers into entries_, valid only until the next
 * SetEntries.
 */
#include "platform/ui/filelist.h"

#include <algorithm>

#include "platform/ui/group.h"

namespace mtw {

TFileListBox::TFileListBox(const TRect& bounds, TScrollBar* scroll_bar)
    : TSortedListBox(bounds, 2, scroll_bar) {
    // The bar under the list scrolls it sideways.
    h_scroll_bar = scroll_bar;
    v_scroll_bar = nullptr;
}

// Unlike GetText, the key has no trailing '/' and is not cut.
std::string TFileListBox::GetKey(int item) {
    if (item < 0 || item >= static_cast<int>(entries_.Count())) return {};
    return DiskNameToText(entries_.At(static_cast<std::size_t>(item)).name);
}

std::string TFileListBox::GetText(int item, int max_len) {
    if (item < 0 || item >= static_cast<int>(entries_.Count())) return {};
    const TSearchRec& r = entries_.At(static_cast<std::size_t>(item));
    std::string text = DiskNameToText(r.name);
    if (r.IsDirectory()) text += '/';
    return text.substr(0, static_cast<std::size_t>(max_len));
}

void TFileListBox::SetEntries(TFileCollection entries) {
    entries_ = std::move(entries);
    int widest = 0;
    for (int i = 0; i < static_cast<int>(entries_.Count()); ++i)
        widest = std::max(widest, static_cast<int>(GetText(i, 255).size()));
    // Two columns leave (width / 2 - 1) cells of text each.
    const int two_col_text = size.x / 2 - 1;
    // With size.x = 34 a column has 34 / 2 - 1 = 16 cells: a widest text of 16 gives two columns,
    // 17 gives one. The '/' of a directory counts, since GetText adds it.
    SetColumns(widest <= two_col_text ? 2 : 1, widest);
    focused = 0;
    top_item = 0;
    SetRange(static_cast<int>(entries_.Count()));
    if (range > 0) {
        FocusItem(0);
    } else {
        // With no entry to focus, a null record tells listeners to drop the one they show.
        Message(owner, evBroadcast, cmFileFocused, nullptr);
    }
    DrawView();
}

void TFileListBox::FocusItem(int item) {
    TSortedListBox::FocusItem(item);
    if (item >= 0 && item < static_cast<int>(entries_.Count()))
        Message(owner, evBroadcast, cmFileFocused,
                const_cast<TSearchRec*>(&entries_.At(static_cast<std::size_t>(item))));
}

void TFileListBox::SelectItem(int item) {
    if (item >= 0 && item < static_cast<int>(entries_.Count()))
        Message(owner, evBroadcast, cmFileDoubleClicked,
                const_cast<TSearchRec*>(&entries_.At(static_cast<std::size_t>(item))));
}

}  // namespace mtw

namespace mtw {

void TFileListBox::SetState(uint16_t flags, bool enable) {
    TSortedListBox::SetState(flags, enable);
    // The range check keeps an empty list, where focused is 0 but range is 0 too, from indexing
    // entries_.
    if ((flags & sfFocused) && enable && focused >= 0 && focused < range)
        Message(owner, evBroadcast, cmFileFocused,
                const_cast<TSearchRec*>(&entries_.At(static_cast<std::size_t>(focused))));
}

}  // namespace mtw
