#include "views/enter_dialog.h"

namespace mtw {

void TEnterNextDialog::HandleEvent(TEvent& event) {
    // A focused button would take Enter for a press; here it never does.
    if (event.what == evKeyDown && event.keyDown.keyCode == kbEnter) {
        SelectNext(true);
        ClearEvent(event);
        return;
    }
    TDialog::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmDefault) {
        SelectNext(true);
        ClearEvent(event);
    }
}

}  // namespace mtw
