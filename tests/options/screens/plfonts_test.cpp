// The Polish glyphs as the program options ask for them: loaded when the
// screen emulation is applied, kept when the option is cleared, never loaded
// while it is off.

#include <gtest/gtest.h>

#include "options/opcjeprg.h"
#include "platform/term/code_page.h"
#include "polish/plglyphs.h"

namespace mtw {
namespace {

class PlFontsTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearVideoGlyphs(); }
    void TearDown() override { ClearVideoGlyphs(); }
};

TEST_F(PlFontsTest, ClearingTheOptionLeavesTheGlyphsLoaded) {
    FOpcje f;
    StdOpcje(f);
    TOpcjePrg o(f);
    o.UwzglednijOpcje();
    EXPECT_EQ(CodePage::Video().Glyph(0x9C), U'Ł');
    o.SetPlScreen(false);
    o.UwzglednijOpcje();
    EXPECT_EQ(CodePage::Video().Glyph(0x9C), U'Ł');
}

TEST_F(PlFontsTest, WithTheOptionClearFromTheStartNothingIsLoaded) {
    FOpcje f;
    StdOpcje(f);
    TOpcjePrg o(f);
    o.SetPlScreen(false);
    o.UwzglednijOpcje();
    EXPECT_EQ(CodePage::Video().Glyph(0x9C), U'£');
}

}  // namespace
}  // namespace mtw
