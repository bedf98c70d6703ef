/*
 * Sizes, places and draws a framed menu with one item per row. FitRect works out the bounds from
 * the items, and Draw relies on the same margins, so a change to the columns in one must be made
 * in the other, and in GetItemRect, which the mouse hit test uses.
 */
#include "platform/ui/menubox.h"

#include <algorithm>

namespace mtw {
namespace {

// Box-drawing characters of the video code page.
constexpr uint8_t kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9;
constexpr uint8_t kHorizontal = 0xC4, kVertical = 0xB3, kTeeLeft = 0xC3, kTeeRight = 0xB4;
constexpr uint8_t kSubMenuMark = 0x10;

}  // namespace

TRect TMenuBox::FitRect(const TRect& bounds, const TMenu* menu) {
    // The height starts with the two frame rows. The 6 added to a name is three cells on each
    // side: blank, frame, blank. A name of 7 with a parameter of 2 needs 7 + 6 + 2 + 2 = 17
    // columns, which leaves two blanks between them.
    int w = 10;
    int h = 2;
    if (menu) {
        for (const TMenuItem& item : menu->items) {
            if (!item.IsLine()) {
                int l = CStrLen(item.name) + 6;
                if (item.IsSubMenu())
                    l += 3;
                else if (!item.param.empty())
                    l += CStrLen(item.param) + 2;
                w = std::max(w, l);
            }
            ++h;
        }
    }
    int x = bounds.a.x;
    int y = bounds.a.y;
    // With a right edge of 80, a box 17 wide asked for at 70 starts at 63. One wider than the edge
    // allows starts at 0 and reaches past it.
    if (x + w > bounds.b.x) x = std::max(bounds.b.x - w, 0);
    if (y + h > bounds.b.y) y = std::max(bounds.b.y - h, 0);
    return TRect(x, y, x + w, y + h);
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parent)
    : TMenuView(FitRect(bounds, menu), menu, parent) {
    state |= sfShadow;
    options |= ofPreProcess;
    UpdateMenu(Menu());
}

TMenuBox::TMenuBox(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuView(bounds, std::move(menu)) {
    // The size is set only now because the base has taken over `menu`, leaving the parameter
    // empty; Menu() gives the items.
    SetBounds(FitRect(bounds, Menu()));
    state |= sfShadow;
    options |= ofPreProcess;
    UpdateMenu(Menu());
}

TRect TMenuBox::GetItemRect(int index) const {
    // Row 0 is the frame, so item 0 is in row 1. The side columns are left out, so a click on the
    // frame hits no item.
    return TRect(2, index + 1, size.x - 2, index + 2);
}

void TMenuBox::Draw() {
    const uint16_t normal = GetColor(0x0301);
    const uint16_t selected = GetColor(0x0604);
    const uint16_t disabled = GetColor(0x0202);
    const uint16_t disabled_selected = GetColor(0x0505);
    const uint8_t frame = static_cast<uint8_t>(normal & 0xFF);
    TDrawBuffer b;
    // Overwrites the whole row in the shared buffer, leaving the outermost column on each side
    // blank.
    auto edge = [&](uint8_t left, uint8_t fill, uint8_t right) {
        b.MoveChar(0, ' ', frame, size.x);
        b.PutChar(0, ' ');
        b.MoveChar(1, left, frame, 1);
        b.MoveChar(2, fill, frame, size.x - 4);
        b.MoveChar(size.x - 2, right, frame, 1);
    };
    edge(kTopLeft, kHorizontal, kTopRight);
    WriteLine(0, 0, size.x, 1, b);
    const auto& items = Menu()->items;
    int y = 1;
    // Stops above the last row, which is kept for the bottom frame even if the box is too low for
    // its items.
    for (int i = 0; i < static_cast<int>(items.size()) && y < size.y - 1; ++i, ++y) {
        const TMenuItem& item = items[static_cast<std::size_t>(i)];
        if (item.IsLine()) {
            edge(kTeeLeft, kHorizontal, kTeeRight);
        } else {
            const bool cur = i == current_;
            const uint16_t colors =
                item.disabled ? (cur ? disabled_selected : disabled) : (cur ? selected : normal);
            const uint8_t text = static_cast<uint8_t>(colors & 0xFF);
            b.MoveChar(0, ' ', frame, size.x);
            b.MoveChar(1, kVertical, frame, 1);
            b.MoveChar(size.x - 2, kVertical, frame, 1);
            b.MoveChar(2, ' ', text, size.x - 4);
            b.MoveCStr(3, item.name, colors, size.x - 6);
            if (item.IsSubMenu()) {
                b.MoveChar(size.x - 4, kSubMenuMark, text, 1);
            } else if (!item.param.empty()) {
                const int w = CStrLen(item.param);
                // Ends the parameter three cells from the right edge, so that parameters of
                // different lengths line up on the right.
                b.MoveStr(size.x - 3 - w, item.param, text, w);
            }
        }
        WriteLine(0, y, size.x, 1, b);
    }
    edge(kBottomLeft, kHorizontal, kBottomRight);
    WriteLine(0, size.y - 1, size.x, 1, b);
}

TMenuPopup::TMenuPopup(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuBox(bounds, std::move(menu)) {}

}  // namespace mtw
