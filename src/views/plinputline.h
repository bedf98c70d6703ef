#pragma once
// An input line that keeps its text in Mazovia and shows it in the letter
// standard the user chose, converting a copy at every drawing so that a
// change of standard shows at once.

#include "platform/ui/input_line.h"

namespace mtw {

class TPlInputLine : public TInputLine {
  public:
    using TInputLine::TInputLine;
    void Draw() override;
};

}  // namespace mtw
