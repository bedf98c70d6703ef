#pragma once
// The " 3 z 12 " counter that sits on the bottom frame row of a dialog: the
// current number stands out, the rest continues the frame line. A current
// number beyond the total (a question being added) takes other colours.

#include <cstdint>

#include "platform/ui/view.h"

namespace mtw {

class TCountView : public TView {
public:
    explicit TCountView(const TRect& bounds);

    void SetCount(int32_t value);
    void SetCurrent(int32_t value);

    void Draw() override;
    // Passive frame, active frame, frame icon, selected label, label shortcut
    // of the owner.
    TPalette GetPalette() const override;

    int32_t Current = 1;
    int32_t Count = 0;
};

}  // namespace mtw
