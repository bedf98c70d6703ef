#pragma once
// A dialog in which Enter moves on to the next control instead of closing:
// the teacher fills many lines in a row, and only a button (its hot key, a
// click, or Space on it) ends the dialog.

#include "platform/ui/dialog.h"

namespace mtw {

class TEnterNextDialog : public TDialog {
  public:
    using TDialog::TDialog;
    void HandleEvent(TEvent& event) override;
};

}  // namespace mtw
