/*
 * Keeps a list in order and moves the focus to the first item that matches what has been typed.
 * Loading a list sorts it and drops the typed prefix; key handling lengthens or shortens the
 * prefix and looks up the match, and drawing sets the cursor behind it. The prefix belongs to the
 * item it led to, so a focus change made by the base class clears it.
 */
#include "platform/ui/sortedlistbox.h"

#include <algorithm>

#include "platform/base/dirlist.h"

namespace mtw {

TSortedListBox::TSortedListBox(const TRect& bounds, int columns, TScrollBar* scroll_bar)
    : TListBox(bounds, columns, scroll_bar) {
    ShowCursor();
}

void TSortedListBox::NewList(std::vector<std::string> items) {
    // The stable sort leaves names that differ only in case in the order they were given.
    std::stable_sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
        return CompareNamesIgnoringCase(a, b) < 0;
    });
    search_.clear();
    TListBox::NewList(std::move(items));
}

std::string TSortedListBox::GetKey(int item) {
    return GetText(item, 255);
}

int TSortedListBox::Search(const std::string& prefix) {
    for (int i = 0; i < range; ++i) {
        const std::string key = GetKey(i);
        if (key.size() >= prefix.size() &&
            CompareNamesIgnoringCase(std::string_view(key).substr(0, prefix.size()), prefix) == 0)
            return i;
    }
    return -1;
}

void TSortedListBox::HandleEvent(TEvent& event) {
    const int old = focused;
    if (event.what == evKeyDown && event.keyDown.keyCode != kbEnter &&
        event.keyDown.keyCode != kbEsc && event.keyDown.keyCode != kbTab &&
        event.keyDown.keyCode != kbSpace) {
        const uint8_t ch = event.keyDown.CharCode();
        if (event.keyDown.keyCode == kbBack) {
            if (!search_.empty()) {
                search_.pop_back();
                // An emptied prefix would match the first item, so the focus stays where it is
                // instead.
                if (int at = Search(search_); at >= 0 && !search_.empty()) FocusItem(at);
                DrawView();
                ClearEvent(event);
                return;
            }
        } else if (ch >= ' ' && GetAltChar(event.keyDown.keyCode) == 0) {
            const std::string wanted = search_ + static_cast<char>(ch);
            const int at = Search(wanted);
            // A character that leads to no item is swallowed and the old prefix stays.
            if (at >= 0) {
                search_ = wanted;
                FocusItem(at);
                DrawView();
            }
            ClearEvent(event);
            // Returning here skips the check at the end, which would take the focus change just
            // made for a foreign one and clear the prefix.
            return;
        }
    }
    TListBox::HandleEvent(event);
    // The focus moved some other way: a new prefix starts.
    if (focused != old) {
        search_.clear();
        DrawView();
    }
}

void TSortedListBox::Draw() {
    TListBox::Draw();
    // The cursor stands after the typed prefix in the focused item.
    const int shown = static_cast<int>(search_.size()) - indent;
    if (cursor.x >= 0 && shown > 0) SetCursor(cursor.x + shown, cursor.y);
}

}  // namespace mtw
