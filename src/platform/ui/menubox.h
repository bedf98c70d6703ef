#pragma once
// A framed box of menu items, opened from the menu bar or another box, or
// run on its own (the student program's menus, the question-kind popup).
//
// The box fits itself to its items: it starts at the top-left corner of the
// bounds it is given and, where it would reach past their right or bottom
// edge, moves left or up to end there.

#include <memory>

#include "platform/ui/menuview.h"

namespace mtw {

class TMenuBox : public TMenuView {
  public:
    // A box opened from `parent`; the menu stays the parent's.
    TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parent);
    // A box of its own, which owns its menu.
    TMenuBox(const TRect& bounds, std::unique_ptr<TMenu> menu);

    void Draw() override;
    TRect GetItemRect(int index) const override;

    // The bounds a box showing `menu` takes inside `bounds`.
    static TRect FitRect(const TRect& bounds, const TMenu* menu);
};

// A box run from a program's own code (not from the bar), such as a choice
// between a few commands. It owns its menu.
class TMenuPopup : public TMenuBox {
  public:
    TMenuPopup(const TRect& bounds, std::unique_ptr<TMenu> menu);
};

}  // namespace mtw
