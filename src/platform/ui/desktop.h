#pragma once
// The area between the menu bar and the status line that holds the windows.
// cmNext brings the next window forward, cmPrev sends the current one back.

#include "platform/ui/background.h"
#include "platform/ui/group.h"

namespace mtw {

class TDeskTop : public TGroup {
  public:
    // Pattern of the background: the light shade of the PC character set.
    static constexpr uint8_t kDefaultPattern = 0xB0;

    explicit TDeskTop(const TRect& bounds);
    void HandleEvent(TEvent& event) override;

    TBackground* background = nullptr;
};

}  // namespace mtw
