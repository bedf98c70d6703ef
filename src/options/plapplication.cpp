#include "options/plapplication.h"

#include "options/saver_state.h"
#include "options/sky.h"
#include "platform/base/clock.h"

namespace mtw::plvision {

TApplication::~TApplication() { HideSky(); }

void TApplication::GetEvent(TEvent& event) {
    ::mtw::TApplication::GetEvent(event);
    const bool came = event.what != evNothing;
    const TPoint mouse = MouseWhere();
    const bool hotCorner = mouse.y == 0 && mouse.x == size.x - 1;
    switch (timer_.Step(ScreenSaver, SkyOnTime, came, Now().second, hotCorner)) {
        case SkyAction::kNone:
            break;
        case SkyAction::kShow:
            ShowSky();
            break;
        case SkyAction::kRedraw:
            if (sky_) MakeInterior(*sky_);
            break;
        case SkyAction::kHide:
            // The event only wakes the screen.
            ClearEvent(event);
            HideSky();
            break;
    }
}

void TApplication::ShowSky() {
    std::unique_ptr<TSky> sky = ValidView(std::make_unique<TSky>());
    if (!sky) {
        timer_.ShowFailed();
        return;
    }
    sky_ = Insert(std::move(sky));
    timer_.SkyOn = true;
    HideMouse();
}

void TApplication::HideSky() {
    if (!sky_) return;
    std::unique_ptr<TView> gone = Remove(sky_);
    sky_ = nullptr;
    ShowMouse();
}

}  // namespace mtw::plvision
