#pragma once
// The file dialog's name line. While it does not have the focus it follows
// the list: the focused file's name, or a directory's name with the wildcard.

#include "platform/ui/input_line.h"

namespace mtw {

class TFileInputLine : public TInputLine {
  public:
    TFileInputLine(const TRect& bounds, int max_len);

    void HandleEvent(TEvent& event) override;
};

}  // namespace mtw
