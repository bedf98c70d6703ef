#pragma once
// The one-line menu bar at the top of the program. F10 (through the status
// line's cmMenu), Alt+letter and the mouse open it; the short-cut keys of
// its items work whenever the bar's program runs.

#include <memory>

#include "platform/ui/menuview.h"

namespace mtw {

class TMenuBar : public TMenuView {
  public:
    TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);

    void Draw() override;
    TRect GetItemRect(int index) const override;
};

}  // namespace mtw
