#pragma once
// The points window of a test: after every answer but the last it shows, for
// just over a second, the points of that answer and the running totals, and
// then closes by itself. The student can neither close nor skip nor hold it.

#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"

namespace mtw {

class TCountView;

// How long the window stays, in hundredths of a second: it closes on the
// first pass after more than this has gone by.
inline constexpr int32_t kPktDialCzas = 100;

class TPktDial : public TDialog {
  public:
    // `Msg` fills the interior (Mazovia; a leading character 3 centres it);
    // the counter on the bottom frame row shows `Pkt` of `AllPkt`. Starts
    // the stopwatch.
    TPktDial(const TRect& bounds, const std::string& Msg, int32_t Pkt, int32_t AllPkt);

    // Discards the student's keys and mouse presses, and any command that
    // reaches the window, then ends the modal run with cmCancel once the
    // interval is over. The window asks the loop to wake for that moment,
    // so a pass comes then even while nothing happens.
    void HandleEvent(TEvent& event) override;

    TCountView* Counter = nullptr;
};

// The text of the window for `b` points of a question worth `max`:
// the character 3, then "2 pkt. z 3 pkt.".
std::string PktText(uint8_t b, uint8_t max);

}  // namespace mtw
