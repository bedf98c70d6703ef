#include "options/plapplication.h"

#include "model/haslo.h"
#include "views/tvpass.h"
#include "options/log.h"
#include "options/saver_state.h"
#include "options/sky.h"
#include "platform/base/clock.h"
#include "platform/base/lock_policy.h"
#include "platform/ui/clockview.h"
#include "platform/ui/heapview.h"
#include "polish/msgpl.h"
#include "polish/plstatusline.h"
#include "views/info.h"

namespace mtw::plvision {

TApplication::TApplication() : TProgram() {
    Przejmij();
}

TApplication::TApplication(std::unique_ptr<Terminal> terminal)
    : TProgram(std::move(terminal)) {
    Przejmij();
}

namespace {

// What a lock of a shared folder tells (the results folder's, the folder
// of a test being saved): the user why the program waits, the run log which
// lock is used and which dead holder's was taken over.
void SluchajBlokad(LockEvent e, const std::string& tekst) {
    switch (e) {
        case LockEvent::kWaiting:
            ShowInfo(tekst);
            break;
        case LockEvent::kWaitOver:
            HideInfo();
            break;
        case LockEvent::kTakenOver:
        case LockEvent::kKind:
            AddLog(tekst);
            break;
    }
}

}  // namespace

void TApplication::Przejmij() {
    InstallMsgPl();
    SetLockListener(SluchajBlokad);
    SetGetPassHandler(GetPass);
    SetApplicationExists(true);
}

TApplication::~TApplication() {
    HideSky();
    HideInfo();
    SetLockListener({});
    SetApplicationExists(false);
    SetGetPassHandler({});
    UninstallMsgPl();
}

std::unique_ptr<TView> TApplication::InitStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    return std::make_unique<TStatusLine>(r, std::vector<TStatusDef>{TStatusDef(0, 0xFFFF)});
}

void TApplication::GetEvent(TEvent& event) {
    TProgram::GetEvent(event);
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

void TApplication::Idle() {
    TProgram::Idle();
    // Idle seconds count, and the stars move, only on passes in a new second.
    if (ScreenSaver && (timer_.SkyOn || SkyOnTime != 0)) WakeWithin(MsToNextSecond());
}

void TApplication::ShowSky() {
    std::unique_ptr<TSky> sky = ValidView(std::make_unique<TSky>());
    if (!sky) {
        // With the count back at 0 and a delay of 60, the next try waits for 60 more idle seconds,
        // unless the pointer rests in the corner.
        timer_.ShowFailed();
        return;
    }
    sky_ = Insert(std::move(sky));
    timer_.SkyOn = true;
    HideMouse();
}

void TApplication::HideSky() {
    if (!sky_) return;
    // Ownership comes back here and the window is destroyed on return; clearing sky_ makes a
    // second call, as from the destructor, do nothing.
    std::unique_ptr<TView> gone = Remove(sky_);
    sky_ = nullptr;
    ShowMouse();
}

void TApplication::WstawZegarISterte(TClockView*& Zegar, THeapView*& Sterta) {
    TRect r = GetExtent();
    r.a.x = r.b.x - 9;
    r.b.y = r.a.y + 1;
    if (auto z = ValidView(std::make_unique<TClockView>(r))) Zegar = Insert(std::move(z));
    r = GetExtent();
    // The last column stays free: on 80 columns the view takes 72 to 78.
    r.b.x -= 1;
    r.a.x = r.b.x - 7;
    r.a.y = r.b.y - 1;
    if (auto s = ValidView(std::make_unique<THeapView>(r))) Sterta = Insert(std::move(s));
}

}  // namespace mtw::plvision
