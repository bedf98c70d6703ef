#include "testrun/pktdial.h"

#include <memory>

#include "platform/ui/program.h"
#include "testrun/czas.h"
#include "views/count.h"
#include "views/tytul.h"

namespace mtw {

TPktDial::TPktDial(const TRect& bounds, const std::string& Msg, int32_t Pkt, int32_t AllPkt)
    : TDialog(bounds, "") {
    // No close icon and no dragging: the window's only end is its own.
    flags = 0;
    const int w = size.x;
    const int h = size.y;
    Insert(std::make_unique<TTytul>(TRect(1, 1, w - 1, h - 1), Msg));
    Counter = Insert(std::make_unique<TCountView>(TRect(2, h - 1, 20, h)));
    Counter->SetCount(AllPkt);
    Counter->SetCurrent(Pkt);
    Czas::Start();
    Czas::Stop();
    // The window's first pass comes after a wait: it must not outlast the
    // window's time.
    TProgram::WakeWithin((kPktDialCzas + 1) * 10);
}

void TPktDial::HandleEvent(TEvent& event) {
    // A key, a click or a command a status line made of a key would close
    // or hold the window early; its end is its own EndModal, never an event.
    if (event.what & (evKeyboard | evMouseDown | evCommand)) ClearEvent(event);
    TDialog::HandleEvent(event);
    Czas::Stop();
    const int32_t shown = Czas::PokazCzas();
    if (shown > kPktDialCzas) {
        EndModal(cmCancel);
    } else {
        // Nothing else may happen meanwhile: the loop wakes for the end.
        TProgram::WakeWithin(static_cast<int>(kPktDialCzas + 1 - shown) * 10);
    }
}

std::string PktText(uint8_t b, uint8_t max) {
    // The static text centres a line that begins with the character 3.
    constexpr char kSrodek = 3;
    return std::string(1, kSrodek) + std::to_string(b) + " pkt. z " + std::to_string(max) + " pkt.";
}

}  // namespace mtw
