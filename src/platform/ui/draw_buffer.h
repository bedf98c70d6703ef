#pragma once
// One line of cells that a view fills before it writes the line to the
// screen. Titles may mark their hot key between two '~': MoveCStr draws the
// marked part in the second attribute.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/term/cell_grid.h"

namespace mtw {

class TDrawBuffer {
  public:
    // Wide enough for any screen line (grows on demand).
    TDrawBuffer() : cells_(kInitial) {}

    // `count` cells of character `c` (0: keep the character) in `attr`
    // (0: keep the attribute), from column `x`.
    void MoveChar(int x, uint8_t c, uint8_t attr, int count);
    // The bytes of `s` from column `x` in `attr` (0: keep); returns the
    // number of cells written. `max_width` limits the width.
    int MoveStr(int x, std::string_view s, uint8_t attr, int max_width = 1 << 30);
    // `s` with '~' marks: text outside the marks in the low byte of
    // `attrs`, inside them in the high byte. Returns the cells written.
    int MoveCStr(int x, std::string_view s, uint16_t attrs, int max_width = 1 << 30);
    void PutChar(int x, uint8_t c);
    void PutAttribute(int x, uint8_t attr);

    const TCell* Data() const { return cells_.data(); }
    TCell* Data() { return cells_.data(); }
    int Size() const { return static_cast<int>(cells_.size()); }

  private:
    static constexpr int kInitial = 256;
    void Reserve(int x);
    std::vector<TCell> cells_;
};

}  // namespace mtw
