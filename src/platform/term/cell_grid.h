#pragma once
// The screen as the programs see it: a grid of cells, each a byte of the video
// character set and a CGA attribute byte (foreground in the low nibble,
// background above it). The grid knows nothing of views or terminals.

#include <cstdint>
#include <vector>

namespace mtw {

struct TCell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
    bool operator==(const TCell&) const = default;
};

class CellGrid {
  public:
    CellGrid() = default;
    CellGrid(int width, int height) { Resize(width, height); }

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Changes the size; every cell becomes a blank in light grey on black.
    void Resize(int width, int height);

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Cells outside the grid read as a blank and ignore writes.
    TCell At(int x, int y) const;
    void Put(int x, int y, TCell c);
    // The cells of row y from column x on; the caller keeps within the width.
    TCell* Row(int y) { return cells_.data() + static_cast<std::size_t>(y) * width_; }
    const TCell* Row(int y) const { return cells_.data() + static_cast<std::size_t>(y) * width_; }

    bool operator==(const CellGrid&) const = default;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<TCell> cells_;
};

}  // namespace mtw
