#include "platform/ui/desktop.h"

#include <algorithm>
#include <memory>

#include "platform/ui/program.h"

namespace mtw {

int DesktopRow(int rows, int screen_rows, int height) {
    // Only the screen one row short of the design is laid out as the design:
    // a smaller one (which the programs refuse) centres in what there is.
    const int short_by = screen_rows == kDesignScreenRows - 1 ? 1 : 0;
    const int y = std::min((rows + short_by - height) / 2, rows - height);
    return std::max(0, y);
}

int DesktopRow(int rows, int height) {
    const int screen = TProgram::application ? TProgram::application->size.y : kDesignScreenRows;
    return DesktopRow(rows, screen, height);
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    background = Insert(std::make_unique<TBackground>(GetExtent(), kDefaultPattern));
}

void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
        case cmNext:
            if (Valid(cmReleasedFocus)) SelectNext(true);
            break;
        case cmPrev:
            if (current && Valid(cmReleasedFocus)) {
                TView* was = current;
                // `was` keeps naming the window sent back, so the search below can pass over it.
                PutInFrontOf(was, background);
                // The frontmost window takes over.
                for (auto it = SubViews().rbegin(); it != SubViews().rend(); ++it) {
                    TView* v = *it;
                    if (v != was && (v->options & ofSelectable) && (v->state & sfVisible)) {
                        v->Select();
                        break;
                    }
                }
            }
            break;
        default:
            // Other commands leave uncleared; cmNext and cmPrev are cleared even when Valid
            // refuses.
            return;
    }
    ClearEvent(event);
}

}  // namespace mtw
