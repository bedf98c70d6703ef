#pragma once
// The program-wide switches that the Polish views and both programs follow
// (letter standard, keyboard emulation, screen saver, Polish message boxes)
// and the enabled commands: taken when a fixture starts and put back when it
// ends, so that no test sees what another one set.

#include "options/saver_state.h"
#include "platform/ui/view.h"
#include "polish/keyboard_state.h"
#include "polish/msglayout.h"
#include "polish/plstd.h"

namespace mtw::testing {

class SavedSwitches {
  public:
    void Take() {
        commands_ = TView::GetCommands();
        standard_ = plStandard;
        keyboard_ = Keyboard;
        prawy_alt_ = PrawyAlt;
        saver_ = ScreenSaver;
        sky_on_time_ = SkyOnTime;
        pl_msg_ = PlMsgOn;
    }
    void PutBack() const {
        TView::SetCommands(commands_);
        TView::commandSetChanged = false;
        plStandard = standard_;
        Keyboard = keyboard_;
        PrawyAlt = prawy_alt_;
        ScreenSaver = saver_;
        SkyOnTime = sky_on_time_;
        PlMsgOn = pl_msg_;
    }

  private:
    TCommandSet commands_;
    uint8_t standard_ = 0;
    bool keyboard_ = false, prawy_alt_ = false, saver_ = false;
    uint16_t sky_on_time_ = 0;
    bool pl_msg_ = false;
};

}  // namespace mtw::testing
