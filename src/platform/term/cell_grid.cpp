/*
 * Keeps the cells in one vector, row after row, so that cell (x, y) sits at index y times the
 * width plus x.
 */
#include "platform/term/cell_grid.h"

#include <algorithm>

namespace mtw {

void CellGrid::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // The old contents are dropped, not moved.
    cells_.assign(static_cast<std::size_t>(width_) * height_, TCell{});
}

TCell CellGrid::At(int x, int y) const {
    if (!Contains(x, y)) return TCell{};
    return cells_[static_cast<std::size_t>(y) * width_ + x];
}

void CellGrid::Put(int x, int y, TCell c) {
    if (Contains(x, y)) cells_[static_cast<std::size_t>(y) * width_ + x] = c;
}

}  // namespace mtw
