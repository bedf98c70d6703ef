/*
 * Lets the group route an event first, then acts on cmNext or cmPrev if the command is still
 * there. Either one moves the focus only when Valid(cmReleasedFocus) agrees.
 */
#include "platform/ui/desktop.h"

#include <memory>

namespace mtw {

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
