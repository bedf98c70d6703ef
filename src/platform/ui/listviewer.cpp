/*
 * Draws a list in columns and moves one focused item through it by key, mouse, wheel and scroll
 * bar. HandleEvent sends each event to a handler, and nearly all of these end in FocusItemNum,
 * which clamps the index and calls FocusItem to adjust `top_item` and the bars. The bars report
 * back by broadcast, and ScrollBarChanged turns their value into a focus or an indent. `focused`,
 * `top_item` and `range` are the shared state: SetRange must run before items can take the focus,
 * and an empty list keeps `focused` at 0, so code tests `range` before using it.
 */
#include "platform/ui/listviewer.h"

#include <algorithm>

#include "platform/ui/group.h"
#include "platform/ui/scroll_bar.h"

namespace mtw {
namespace {

const TPalette kListPalette{26, 26, 27, 28, 29};
constexpr uint8_t kDivider = 0xB3;

}  // namespace

TListViewer::TListViewer(const TRect& bounds, int cols, TScrollBar* h_scroll, TScrollBar* v_scroll)
    : TView(bounds), num_cols(std::max(cols, 1)), h_scroll_bar(h_scroll), v_scroll_bar(v_scroll) {
    options |= ofFirstClick | ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
    UpdateBars();
}

TPalette TListViewer::GetPalette() const {
    return kListPalette;
}

std::string TListViewer::GetText(int, int) {
    return {};
}

int TListViewer::ColumnWidth() const {
    // The added cell holds the divider. With 30 cells and 3 columns the width is 11: columns start
    // at 0, 11 and 22, dividers stand at 10 and 21, and the last column is cut to 8 cells by the
    // view's edge.
    return std::max(1, size.x / num_cols + 1);
}

void TListViewer::SetColumns(int cols, int widest) {
    num_cols = std::max(cols, 1);
    widest_ = std::max(widest, 0);
    indent = 0;
    UpdateBars();
    DrawView();
}

void TListViewer::UpdateBars() {
    const int page = std::max(size.y, 1);
    if (v_scroll_bar) {
        v_scroll_bar->SetParams(focused, 0, std::max(range - 1, 0), std::max(page - 1, 1), 1);
    }
    if (h_scroll_bar) {
        if (num_cols == 1) {
            // The 2 leaves a blank cell on each side of the text. An item 50 wide in a view of 30
            // gives a bar from 0 to 22.
            const int over = std::max(widest_ + 2 - size.x, 0);
            h_scroll_bar->SetParams(std::min(indent, over), 0, over, std::max(size.x - 1, 1), 1);
        } else {
            // With several columns this bar also holds the focused index. Its arrows step by
            // `page` items, which is one column, and its page step is a whole view.
            h_scroll_bar->SetParams(focused, 0, std::max(range - 1, 0), page * num_cols, page);
        }
    }
}

void TListViewer::SetRange(int r) {
    range = std::max(r, 0);
    // Runs before UpdateBars so that the bars never get a value beyond the new range.
    if (focused >= range) focused = std::max(range - 1, 0);
    if (top_item >= range) top_item = 0;
    UpdateBars();
}

// Doesn't check `item` against the range; FocusItemNum does that for its callers.
void TListViewer::FocusItem(int item) {
    focused = item;
    const int page = size.y * num_cols;
    if (item < top_item) {
        // With several columns `top_item` is moved to the first item of a column: with 10 rows,
        // item 17 gives 10.
        top_item = num_cols == 1 ? item : item - item % std::max(size.y, 1);
    } else if (page > 0 && item >= top_item + page) {
        // Scrolls just far enough to show the item in the last row or column. With 10 rows, item
        // 12 in one column gives a top of 3; item 34 in three columns gives 34 - 4 - 20 = 10, so
        // its column becomes the last one shown.
        top_item =
            num_cols == 1 ? item - size.y + 1 : item - item % size.y - size.y * (num_cols - 1);
    }
    if (top_item < 0) top_item = 0;
    UpdateBars();
}

void TListViewer::FocusItemNum(int item) {
    if (range <= 0) return;
    FocusItem(std::clamp(item, 0, range - 1));
}

void TListViewer::SelectItem(int) {
    Message(owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::Draw() {
    const bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
    const uint8_t normal = static_cast<uint8_t>(GetColor(active ? 1 : 2) & 0xFF);
    const uint8_t focus_color = static_cast<uint8_t>(GetColor(3) & 0xFF);
    const uint8_t selected_color = static_cast<uint8_t>(GetColor(4) & 0xFF);
    const uint8_t divider = static_cast<uint8_t>(GetColor(5) & 0xFF);
    const int col_width = ColumnWidth();
    const int text_width = num_cols == 1 ? size.x - 1 : col_width - 2;
    bool cursor_set = false;
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', normal, size.x);
        for (int col = 0; col < num_cols; ++col) {
            // Items run down each column first, then on to the next.
            const int item = top_item + col * size.y + y;
            const int x = col * col_width;
            uint8_t color = normal;
            if (item < range) {
                if (active && item == focused) {
                    color = focus_color;
                    SetCursor(x + 1, y);
                    cursor_set = true;
                } else if (IsSelected(item)) {
                    color = selected_color;
                }
            }
            const int cell = num_cols == 1 ? size.x : std::min(col_width - 1, size.x - x);
            b.MoveChar(x, ' ', color, cell);
            if (item < range) {
                std::string text = GetText(item, 255);
                if (num_cols == 1)
                    text = indent < static_cast<int>(text.size()) ? text.substr(indent) : "";
                b.MoveStr(x + 1, text, color, text_width);
            }
            if (col < num_cols - 1 && x + col_width - 1 < size.x)
                b.MoveChar(x + col_width - 1, kDivider, divider, 1);
        }
        WriteLine(0, y, size.x, 1, b);
    }
    // Without a focused item on show in an active list, the cursor is put outside the view.
    if (!cursor_set) SetCursor(-1, -1);
}

// Returns -1 outside the view. Over blank rows the result can be past the last item, so callers
// compare it with `range`.
int TListViewer::ItemAt(TPoint local) const {
    if (local.x < 0 || local.y < 0 || local.x >= size.x || local.y >= size.y) return -1;
    const int col = std::min(local.x / ColumnWidth(), num_cols - 1);
    return top_item + col * size.y + local.y;
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    const int old = focused;
    if (event.what == evMouseDown) {
        HandleMouseDown(event);
        ClearEvent(event);
    } else if (event.what == evMouseWheel) {
        FocusItemNum(focused + event.mouse.wheel);
        ClearEvent(event);
    } else if (event.what == evKeyDown) {
        if (HandleKey(event.keyDown.keyCode)) ClearEvent(event);
    } else if (event.what == evBroadcast) {
        HandleBroadcast(event);
    }
    // One redraw serves the keys, the wheel and the bars, whichever handler moved the focus.
    if (old != focused) DrawView();
}

// The focus follows the mouse while the button is held, and scrolls on when
// the mouse is dragged above or below the list; a double click selects.
void TListViewer::HandleMouseDown(TEvent& event) {
    // Read before the loop, because MouseEvent overwrites `event` with later mouse events.
    const bool double_click = (event.mouse.eventFlags & meDoubleClick) != 0;
    int item = ItemAt(MakeLocal(event.mouse.where));
    do {
        item = ItemAt(MakeLocal(event.mouse.where));
        if (item >= 0 && item < range && item != focused) {
            FocusItem(item);
            // Drawn here because HandleEvent gets to its own redraw only after the button is
            // released.
            DrawView();
        } else if (item < 0 && MakeLocal(event.mouse.where).y >= size.y) {
            // evMouseAuto events repeat while the button is held, so the list goes on scrolling
            // with the mouse at rest; the clamp stops it at the last item.
            FocusItemNum(focused + 1);
            DrawView();
        } else if (item < 0 && MakeLocal(event.mouse.where).y < 0) {
            FocusItemNum(focused - 1);
            DrawView();
        }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    if (double_click && item >= 0 && item < range) SelectItem(focused);
}

bool TListViewer::HandleKey(uint16_t key) {
    const int page = size.y * num_cols;
    const auto to = [this](int item) {
        FocusItemNum(item);
        return true;
    };
    switch (key) {
        case kbUp:
            return to(focused - 1);
        case kbDown:
            return to(focused + 1);
        case kbLeft:
            return StepSideways(-1);
        case kbRight:
            return StepSideways(1);
        case kbPgUp:
            return to(focused - page);
        case kbPgDn:
            return to(focused + page);
        case kbHome:
            return to(top_item);
        case kbEnd:
            // Home and End stay within the visible page. With 10 rows, one column and a top of 20,
            // End asks for 29, or gets 24 when there are 25 items.
            return to(top_item + page - 1);
        case kbCtrlPgUp:
            return to(0);
        case kbCtrlPgDn:
            return to(range - 1);
        case kbSpace:
            // In an empty list Space isn't taken, so the event stays uncleared for others.
            if (range <= 0) return false;
            SelectItem(focused);
            return true;
        default:
            return false;
    }
}

// Left and right move a column in a list of several; in a list of one they
// scroll the text sideways, when there is a bar to do it with.
bool TListViewer::StepSideways(int delta) {
    if (num_cols > 1) {
        // One column is `size.y` items; near the ends the clamp leads to the first or last item
        // instead.
        FocusItemNum(focused + delta * size.y);
    } else if (h_scroll_bar) {
        // `indent` isn't set here: ScrollBarChanged copies it from the bar when the bar's
        // broadcast arrives.
        h_scroll_bar->SetValue(h_scroll_bar->value + delta);
    } else {
        return false;
    }
    return true;
}

void TListViewer::HandleBroadcast(const TEvent& event) {
    const void* bar = event.message.infoPtr;
    if ((options & ofSelectable) && event.message.command == cmScrollBarClicked &&
        (bar == h_scroll_bar || bar == v_scroll_bar)) {
        Focus();
    } else if (event.message.command == cmScrollBarChanged) {
        ScrollBarChanged(bar);
    }
}

void TListViewer::ScrollBarChanged(const void* bar) {
    // FocusItem writes the focus back to the bars, so a bar that already agrees with `focused`
    // must be ignored, or the two would keep answering each other.
    if (bar == v_scroll_bar && v_scroll_bar && v_scroll_bar->value != focused) {
        FocusItemNum(v_scroll_bar->value);
        DrawView();
    } else if (bar == h_scroll_bar && h_scroll_bar) {
        if (num_cols == 1) {
            indent = h_scroll_bar->value;
            DrawView();
        } else if (h_scroll_bar->value != focused) {
            FocusItemNum(h_scroll_bar->value);
            DrawView();
        }
    }
}

void TListViewer::SetState(uint16_t flags, bool enable) {
    // Comes first, since the test for showing the bars reads the state that this call updates.
    TView::SetState(flags, enable);
    if (flags & (sfSelected | sfActive | sfVisible)) {
        // A list's bars are shown only while the list's window is active.
        const bool show = GetState(sfActive) && GetState(sfVisible);
        for (TScrollBar* bar : {h_scroll_bar, v_scroll_bar}) {
            if (!bar) continue;
            if (show)
                bar->Show();
            else
                bar->Hide();
        }
        DrawView();
    }
}

void TListViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    // The page steps and the sideways range depend on the size, which has just changed.
    UpdateBars();
}

}  // namespace mtw
