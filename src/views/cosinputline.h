#pragma once
// An input line that must not be left empty: a dialog that ends with
// anything but cancel is refused while the line is empty, and the line gets
// the focus with its text selected.

#include "views/plinputline.h"

namespace mtw {

class TCosInputLine : public TPlInputLine {
  public:
    using TPlInputLine::TPlInputLine;
    bool Valid(uint16_t command) override;
};

}  // namespace mtw
