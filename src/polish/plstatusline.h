#pragma once
// The status line of both programs. The framework hands it every key before
// the menus, the desktop or any dialog sees it, so this is where Alt + letter
// becomes a Polish letter for every view of the program, modal dialogs
// included.

#include "platform/ui/statusline.h"

namespace mtw::plvision {

class TStatusLine : public ::mtw::TStatusLine {
  public:
    using ::mtw::TStatusLine::TStatusLine;
    void HandleEvent(TEvent& event) override;
};

}  // namespace mtw::plvision
