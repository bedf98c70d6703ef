#pragma once
// How a line refuses to let its dialog close: it takes the focus, the user
// reads why, and its whole text is selected for retyping.

#include <string>

#include "platform/ui/input_line.h"

namespace mtw {

// Always false, to be returned from Valid.
bool Odmow(TInputLine& line, const std::string& message);

}  // namespace mtw
