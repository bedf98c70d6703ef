#pragma once
// Views that show text the user or the program's files can change (the help
// viewer, the file information pane) convert a copy of it at every drawing,
// so that a change of the letter standard shows at once. The framework knows
// no letter standards: the program installs the conversion here.

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/scoped_seam.h"

namespace mtw {

using DisplayFilter = std::function<std::string(std::string_view text)>;

// `text` as it should reach the screen; unchanged while no filter is set.
std::string ForDisplay(std::string_view text);

// Installs `filter` and returns the one it replaces; empty means none.
DisplayFilter SetDisplayFilter(DisplayFilter filter);
using ScopedDisplayFilter = ScopedSeam<&SetDisplayFilter>;

}  // namespace mtw
