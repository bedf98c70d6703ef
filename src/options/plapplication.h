#pragma once
// The application base of both programs. Every modal loop fetches its events
// here, so this is where the screen saver watches for idle time: after the
// chosen number of idle seconds a star field covers the screen, and the next
// event (key, mouse, anything) only removes it.

#include <memory>

#include "options/skytimer.h"
#include "platform/ui/application.h"

namespace mtw {

class TSky;

namespace plvision {

class TApplication : public ::mtw::TApplication {
public:
    using ::mtw::TApplication::TApplication;
    ~TApplication() override;

    void GetEvent(TEvent& event) override;

    // The saver window while it is shown, else nullptr.
    TSky* Sky() const { return sky_; }
    const SkyTimer& Timer() const { return timer_; }

private:
    void ShowSky();
    void HideSky();

    SkyTimer timer_;
    TSky* sky_ = nullptr;
};

}  // namespace plvision
}  // namespace mtw
