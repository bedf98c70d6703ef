#pragma once
// The area between the menu bar and the status line that holds the windows.
// cmNext brings the next window forward, cmPrev sends the current one back.
//
// The windows are drawn for the screen of 80 x 25. A terminal of 24 rows
// (what xterm, PuTTY and GNOME Terminal open with) gets a desktop one row
// shorter: a centred window stands there where it stands on 25 rows, and
// only one that would then reach below the desktop is moved up as far as it
// must (DesktopRow).

#include "platform/ui/background.h"
#include "platform/ui/group.h"

namespace mtw {

// The rows of the screen the windows are drawn for.
inline constexpr int kDesignScreenRows = 25;

// The row of a desktop `rows` rows tall at which a window `height` rows tall
// stands centred, `screen_rows` being the height of the whole screen. On a
// screen one row short of kDesignScreenRows: where it stands on the taller
// one, moved up only as far as it must to end on the desktop. Otherwise in
// the middle. Never above the desktop's top.
int DesktopRow(int rows, int screen_rows, int height);
// The same on the running program's desktop (plain centring in `rows` when
// no program runs).
int DesktopRow(int rows, int height);

class TDeskTop : public TGroup {
  public:
    // Pattern of the background: the light shade of the PC character set.
    static constexpr uint8_t kDefaultPattern = 0xB0;

    explicit TDeskTop(const TRect& bounds);
    void HandleEvent(TEvent& event) override;
    int CenteredRow(int height) const override { return DesktopRow(size.y, height); }

    TBackground* background = nullptr;
};

}  // namespace mtw
