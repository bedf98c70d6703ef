#pragma once
// The " 3 z 12 " counter that sits on the bottom frame row of a dialog: the
// current number stands out, the rest continues the frame line. A current
// number beyond the total (a question being added) takes other colours.

#include <cstdint>
#include <memory>

#include "platform/stream/registry.h"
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

    // The teacher program can stream a counter (nothing stores one in a
    // file): the view's own fields, then Current and Count.
    uint16_t StreamType() const override { return kStreamType; }
    void Store(TStream& s) const override;
    static std::unique_ptr<TObject> Load(TStream& s);

    static constexpr uint16_t kStreamType = 992;

    int32_t Current = 1;
    int32_t Count = 0;
};

extern const TStreamRec RCountView;

// Makes counters streamable (teacher program only).
void RegisterCount();

}  // namespace mtw
