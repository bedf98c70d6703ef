// The Polish glyphs in the video code page: loaded at the Mazovia codes,
// loaded again to no other effect.

#include "polish/plfonts.h"

#include <gtest/gtest.h>

#include "platform/term/code_page.h"
#include "polish/plglyphs.h"

namespace mtw {
namespace {

class PlFontsTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearVideoGlyphs(); }
    void TearDown() override { ClearVideoGlyphs(); }
};

TEST_F(PlFontsTest, MazoviaCodesShowPolishLettersOnceLoaded) {
    EXPECT_EQ(CodePage::Video().Glyph(0x86), U'å');  // code page 437 as it comes
    PlFonts();
    EXPECT_EQ(CodePage::Video().Glyph(0x86), U'ą');
    for (const PlGlyph& g : kPlGlyphs) EXPECT_EQ(CodePage::Video().Glyph(g.code), g.letter);
    // the rest of the code page is untouched
    EXPECT_EQ(CodePage::Video().Glyph(0x84), U'ä');
    EXPECT_EQ(CodePage::Video().Glyph('A'), U'A');
    PlFonts();
    EXPECT_EQ(CodePage::Video().Glyph(0x86), U'ą');
    EXPECT_EQ(CodePage::Video().Glyph(0x84), U'ä');
}

}  // namespace
}  // namespace mtw
