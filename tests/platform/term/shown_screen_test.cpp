// Which cells a flush sends: those that changed, and every one of them once
// the glyphs of the video code page changed, since a new glyph changes no
// byte of the grid.

#include "platform/term/shown_screen.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/term/code_page.h"
#include "platform/term/headless_terminal.h"

namespace mtw {
namespace {

class ShownScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearVideoGlyphs(); }
    void TearDown() override { ClearVideoGlyphs(); }

    // The cells one update sends.
    std::vector<std::pair<int, int>> Sent(ShownScreen& s, const CellGrid& g) {
        std::vector<std::pair<int, int>> sent;
        s.Update(g, [&](int x, int y, TCell, char32_t) { sent.emplace_back(x, y); });
        return sent;
    }
};

TEST_F(ShownScreenTest, SendsEverythingFirstThenOnlyWhatChanged) {
    ShownScreen s;
    CellGrid g(3, 2);
    EXPECT_EQ(Sent(s, g).size(), 6u);
    EXPECT_TRUE(Sent(s, g).empty());
    g.Put(2, 1, {'x', 0x07});
    EXPECT_EQ(Sent(s, g), (std::vector<std::pair<int, int>>{{2, 1}}));
    g.Put(2, 1, {'x', 0x70});  // the colour alone
    EXPECT_EQ(Sent(s, g).size(), 1u);
    s.Invalidate();
    EXPECT_EQ(Sent(s, g).size(), 6u);
    CellGrid bigger(4, 2);
    EXPECT_EQ(Sent(s, bigger).size(), 8u);
}

TEST_F(ShownScreenTest, ANewGlyphSendsEveryCellAgainOnce) {
    ShownScreen s;
    CellGrid g(4, 1);
    g.Put(3, 0, {0x86, 0x07});
    Sent(s, g);
    EXPECT_EQ(s.Glyph(3, 0), U'å');
    SetVideoGlyph(0x86, U'ą');
    EXPECT_EQ(Sent(s, g).size(), 4u);
    EXPECT_EQ(s.Glyph(3, 0), U'ą');
    // Loading the same glyph again changes nothing on the screen.
    SetVideoGlyph(0x86, U'ą');
    EXPECT_TRUE(Sent(s, g).empty());
    ClearVideoGlyphs();
    EXPECT_EQ(Sent(s, g).size(), 4u);
    EXPECT_EQ(s.Glyph(3, 0), U'å');
    ClearVideoGlyphs();  // nothing was loaded: nothing to send
    EXPECT_TRUE(Sent(s, g).empty());
}

// The headless terminal follows the same rule: a glyph loaded while the
// program runs shows in the cells that no view drew again.
TEST_F(ShownScreenTest, TheHeadlessTerminalShowsNewGlyphsInCellsNoViewRedrew) {
    HeadlessTerminal t(6, 2);
    CellGrid g(6, 2);
    g.Put(0, 1, {0x86, 0x07});  // a status line's ą, drawn once
    t.Flush(g);
    EXPECT_EQ(t.Text(0, 1, 1), "å");
    SetVideoGlyph(0x86, U'ą');
    g.Put(0, 0, {0x86, 0x07});  // only the top row is drawn again
    t.Flush(g);
    EXPECT_EQ(t.Text(0, 0, 1), "ą");
    EXPECT_EQ(t.Text(0, 1, 1), "ą");
    EXPECT_EQ(t.Find("ą"), std::make_pair(0, 0));
}

}  // namespace
}  // namespace mtw
