/*
 * Keeps the blank starting record that Update fills.
 */
#include "platform/term/shown_screen.h"

namespace mtw {

char32_t ShownScreen::Glyph(int x, int y) const {
    if (!cells_.Contains(x, y)) return U' ';
    return glyphs_[static_cast<std::size_t>(y) * cells_.Width() + x];
}

void ShownScreen::Take(const CellGrid& grid) {
    cells_.Resize(grid.Width(), grid.Height());
    glyphs_.assign(static_cast<std::size_t>(grid.Width()) * grid.Height(), U' ');
    // A fresh record says nothing about the terminal, so comparing cells must wait.
    full_ = true;
}

}  // namespace mtw
