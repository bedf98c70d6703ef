#pragma once
// The information pane of the file dialog: the directory and wildcard being
// listed, and the size and date of the focused entry.

#include <string>

#include "platform/ui/filecoll.h"

namespace mtw {

// The pane's second line for `rec`: name, size (or "Katalog" for a
// directory), three-letter month, day, year and the time on the 12-hour
// clock, as " %-12s %-9d %3s %2d, %4d  %2d:%02d%cm". A longer name pushes the
// rest to the right rather than being cut. The name is given as shown.
std::string FormatFileInfo(const TSearchRec& rec, const std::string& shown_name);

}  // namespace mtw
