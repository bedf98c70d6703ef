#pragma once
// The points of a question bank's full answer, asked before the bank is read:
// a partial answer gets its share of them, so with more points a share is
// kept more exactly. The same choice the command line gives with --points.

#include <memory>
#include <optional>

#include "platform/ui/dialog.h"
#include "views/pktline.h"

namespace mtw::nauczyciel {

// The number of points, 1 to 255; anything else is refused with a message.
class TPunktyLine : public TNrInputLine {
  public:
    using TNrInputLine::TNrInputLine;
    bool Valid(uint16_t command) override;
};

class TPunktyBanku : public TDialog {
  public:
    TPunktyBanku();
    TPunktyLine* Punkty = nullptr;
};

// Runs the dialog, starting at 1 point; nothing when the teacher cancels it
// (Anuluj, Esc).
std::optional<int> PodajPunktyBanku();

}  // namespace mtw::nauczyciel
