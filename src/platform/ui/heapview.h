#pragma once
// The memory still available to programs, at the right end of the status
// line. The figure is shown in the largest unit that keeps it within the
// view (bytes, then K, M, G, T of 1024). Update, from the program's idle
// passes, reads it at most once a second while the user works, and only every
// ten seconds while the program waits: what changes it then is other
// programs, and reading /proc/meminfo costs a waiting program more than its
// clock does. It reads only in a pass that follows no input, such as the
// clock's tick: the figure moves with every allocation, and drawn in the
// pass after a key it would make that key's write several times the key's
// own few bytes. The view never wakes the loop by itself; it takes the
// passes that come.

#include <cstdint>
#include <string>

#include "platform/ui/view.h"

namespace mtw {

class THeapView : public TView {
  public:
    explicit THeapView(const TRect& bounds);

    void Draw() override;
    void Update() override;
    TPalette GetPalette() const override;

  private:
    void Read();

    std::string text_;
    uint64_t last_read_ms_ = 0;
    uint64_t inputs_seen_ = 0;  // the program's input count at the last read
    uint64_t inputs_at_pass_ = 0;  // and at the last pass
};

// `bytes` in at most `width` characters, right-aligned: the plain number when
// it fits, else the count of the smallest unit (K, M, G, T) that fits, with
// the unit's letter.
std::string FormatMemory(uint64_t bytes, int width);

}  // namespace mtw
