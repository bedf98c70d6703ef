#pragma once
// The application base of both programs. Every modal loop fetches its events
// here, so this is where the screen saver watches for idle time: after the
// chosen number of idle seconds a star field covers the screen, and the next
// event (key, mouse, anything) only removes it.

#include <memory>

#include "options/skytimer.h"
#include "platform/ui/program.h"

namespace mtw {

class TClockView;
class THeapView;
class TSky;

namespace plvision {

class TApplication : public TProgram {
  public:
    // Opens the user's terminal, or runs on the one given (tests). While the
    // application exists, messages, password questions and error reports
    // show in its dialogs.
    TApplication();
    explicit TApplication(std::unique_ptr<Terminal> terminal);
    ~TApplication() override;

    void GetEvent(TEvent& event) override;
    // Asks the loop to wake at the clock's next second while the saver counts
    // idle seconds or shows its stars.
    void Idle() override;
    // A Polish status line without items; the programs give their own.
    std::unique_ptr<TView> InitStatusLine(TRect r) override;

    // Both programs' clock, at the right end of the top line, and free
    // memory, at the right end of the status line; each is kept in its
    // field when the view could be made.
    void WstawZegarISterte(TClockView*& Zegar, THeapView*& Sterta);

    // The saver window while it is shown, else nullptr.
    TSky* Sky() const { return sky_; }

  private:
    void Przejmij();
    void ShowSky();
    void HideSky();

    SkyTimer timer_;
    TSky* sky_ = nullptr;
};

}  // namespace plvision
}  // namespace mtw
