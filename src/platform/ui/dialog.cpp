/*
 * Turns keys and button commands into the end of a modal dialog. Esc and Enter are not acted on
 * directly but posted as new events, so the resulting cmCancel comes round through HandleEvent
 * like a pressed button.
 */
#include "platform/ui/dialog.h"

#include <string>

namespace mtw {

TDialog::TDialog(const TRect& bounds, std::string_view title) : TWindow(bounds, title, wnNoNumber) {
    growMode = 0;
    flags = wfMove | wfClose;
    palette = wpGrayWindow;
}

void TDialog::HandleEvent(TEvent& event) {
    // The window and its controls go first: a control that clears Enter keeps it from becoming
    // cmDefault.
    TWindow::HandleEvent(event);
    switch (event.what) {
        case evKeyDown:
            if (event.keyDown.keyCode == kbEsc) {
                ClearEvent(event);
                PutEvent(TEvent::Command(cmCancel));
            } else if (event.keyDown.keyCode == kbEnter) {
                ClearEvent(event);
                PutEvent(TEvent::Broadcast(cmDefault));
            }
            break;
        case evCommand:
            switch (event.message.command) {
                case cmOK:
                case cmCancel:
                case cmYes:
                case cmNo:
                    // Outside a modal run the command stays uncleared.
                    if (state & sfModal) {
                        EndModal(event.message.command);
                        ClearEvent(event);
                    }
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

bool TDialog::Valid(uint16_t command) {
    // Cancelling skips the group's check, so unacceptable field contents cannot hold the user in.
    if (command == cmCancel) return true;
    return TGroup::Valid(command);
}

TPalette TDialog::GetPalette() const {
    std::string bytes;
    for (int i = 32; i <= 63; ++i) bytes += static_cast<char>(i);
    return TPalette(bytes);
}

}  // namespace mtw
