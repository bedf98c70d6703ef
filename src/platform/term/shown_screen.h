#pragma once
// What a terminal shows: the cells last sent to it, and the glyph each one was
// drawn with. Both backends decide here which cells go out at a flush, so the
// headless one of the tests shows what a real terminal would, cell for cell,
// stale cells included.

#include <cstdint>
#include <vector>

#include "platform/term/cell_grid.h"
#include "platform/term/code_page.h"

namespace mtw {

class ShownScreen {
  public:
    ShownScreen() = default;
    // A screen of blanks that was never sent.
    ShownScreen(int width, int height) { Take(CellGrid(width, height)); }

    // Brings the shown screen to `grid`, calling `send(x, y, cell, glyph)` for
    // each cell that must go out: every cell after a change of size, of the
    // video glyphs (VideoGlyphsVersion) or Invalidate(), otherwise those whose
    // byte or attribute differs. Returns whether any cell went out.
    template <class Send>
    bool Update(const CellGrid& grid, Send&& send);

    // The next Update sends every cell (the terminal lost what it showed).
    void Invalidate() { full_ = true; }
    // Cell (x, y) shows `glyph` now, though nothing sent it: something else
    // wrote on the terminal (for the tests' terminal).
    void Overwrite(int x, int y, char32_t glyph) {
        if (x < 0 || y < 0 || x >= cells_.Width() || y >= cells_.Height()) return;
        glyphs_[static_cast<std::size_t>(y) * cells_.Width() + x] = glyph;
    }

    const CellGrid& Cells() const { return cells_; }
    // The glyph cell (x, y) was drawn with; a blank outside the screen.
    char32_t Glyph(int x, int y) const;

  private:
    void Take(const CellGrid& grid);

    CellGrid cells_;
    std::vector<char32_t> glyphs_;
    uint64_t version_ = 0;
    bool full_ = true;
};

template <class Send>
bool ShownScreen::Update(const CellGrid& grid, Send&& send) {
    if (grid.Width() != cells_.Width() || grid.Height() != cells_.Height()) Take(grid);
    if (version_ != VideoGlyphsVersion()) {
        version_ = VideoGlyphsVersion();
        full_ = true;
    }
    const CodePage& cp = CodePage::Video();
    bool sent = false;
    for (int y = 0; y < grid.Height(); ++y) {
        const TCell* row = grid.Row(y);
        TCell* was = cells_.Row(y);
        char32_t* glyphs = glyphs_.data() + static_cast<std::size_t>(y) * grid.Width();
        for (int x = 0; x < grid.Width(); ++x) {
            if (!full_ && row[x] == was[x]) continue;
            was[x] = row[x];
            glyphs[x] = cp.Glyph(row[x].ch);
            send(x, y, row[x], glyphs[x]);
            sent = true;
        }
    }
    full_ = false;
    return sent;
}

}  // namespace mtw
