/*
 * Lays out and draws the menu titles in one row. GetItemRect is the single source of title
 * positions, so drawing and the mouse hit test inherited from TMenuView agree.
 */
#include "platform/ui/menubar.h"

namespace mtw {

TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuView(bounds, std::move(menu)) {
    growMode = gfGrowHiX;
    options |= ofPreProcess;
    // Sets the items' disabled flags before the first draw; later changes arrive by broadcast.
    UpdateMenu(Menu());
}

// Each title takes its length without tildes plus a blank on either side. Titles of 4 and 7
// characters cover columns 1 to 6 and 7 to 15. An index past the end gives an empty rectangle.
TRect TMenuBar::GetItemRect(int index) const {
    int x = 1;
    const auto& items = Menu()->items;
    for (int i = 0; i < index && i < static_cast<int>(items.size()); ++i)
        x += CStrLen(items[static_cast<std::size_t>(i)].name) + 2;
    const int w = index < static_cast<int>(items.size())
                      ? CStrLen(items[static_cast<std::size_t>(index)].name) + 2
                      : 0;
    return TRect(x, 0, x + w, 1);
}

void TMenuBar::Draw() {
    const uint16_t normal = GetColor(0x0301);
    const uint16_t selected = GetColor(0x0604);
    const uint16_t disabled = GetColor(0x0202);
    const uint16_t disabled_selected = GetColor(0x0505);
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<uint8_t>(normal & 0xFF), size.x);
    const auto& items = Menu()->items;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const TMenuItem& item = items[static_cast<std::size_t>(i)];
        if (item.IsLine()) continue;
        const TRect r = GetItemRect(i);
        // Positions only grow, so the titles after this one are outside too.
        if (r.a.x >= size.x) break;
        const bool cur = i == current_;
        const uint16_t colors =
            item.disabled ? (cur ? disabled_selected : disabled) : (cur ? selected : normal);
        b.MoveChar(r.a.x, ' ', static_cast<uint8_t>(colors & 0xFF), r.Width());
        b.MoveCStr(r.a.x + 1, item.name, colors, size.x - r.a.x - 1);
    }
    WriteLine(0, 0, size.x, 1, b);
}

}  // namespace mtw
