/*
 * Checks the mapping between one-byte codes and Unicode glyphs in both directions, and the
 * reduction of glyphs to ASCII. Glyph goes from code to character and CodeOf goes back, giving -1
 * when no code shows the character. Overlays change both directions until they are cleared.
 */
#include "platform/term/code_page.h"

#include <gtest/gtest.h>

namespace mtw {
namespace {

struct GlyphCase {
    int page;
    uint8_t code;
    char32_t glyph;
};

TEST(CodePage, TablesComeFromIconvWithPcGlyphsForControlCodes) {
    const GlyphCase cases[] = {
        {437, 0xC9, U'╔'},
        {437, 0xB0, U'░'},
        {437, 0x86, U'å'},
        {437, 0xFE, U'■'},
        {437, 0x41, U'A'},
        {437, 0x10, U'►'},
        {437, 0x1E, U'▲'},
        {437, 0x07, U'•'},
        {437, 0x7F, U'⌂'},
        {852, 0xA5, U'ą'},
        {852, 0x9D, U'Ł'},
        {852, 0xC9, U'╔'},
        {1250, 0xB9, U'ą'},
        {1250, 0xA3, U'Ł'},
        // Code page 1250 has holes; they show the replacement character.
        {1250, 0x81, U'\uFFFD'},
    };
    for (const GlyphCase& c : cases) {
        std::optional<CodePage> cp = CodePage::Load(c.page);
        // Stops the test here, since the next line would dereference an empty optional.
        ASSERT_TRUE(cp) << c.page;
        EXPECT_EQ(cp->Glyph(c.code), c.glyph) << c.page << " " << int(c.code);
    }
    // A page that is not supported gives an empty optional, not a fallback table.
    EXPECT_FALSE(CodePage::Load(850));
}

TEST(CodePage, CodeOfPrefersPrintablePositions) {
    CodePage cp = *CodePage::Load(437);
    EXPECT_EQ(cp.CodeOf(U' '), 0x20);
    EXPECT_EQ(cp.CodeOf(U'═'), 0xCD);
    EXPECT_EQ(cp.CodeOf(U'€'), -1);
}

TEST(CodePage, OverlayReplacesSingleGlyphs) {
    CodePage cp = *CodePage::Load(437);
    // In page 437 this code is å; only this position changes, and its neighbour 0x87 stays ç.
    cp.SetOverlay(0x86, U'ą');
    EXPECT_EQ(cp.Glyph(0x86), U'ą');
    EXPECT_EQ(cp.CodeOf(U'ą'), 0x86);
    EXPECT_EQ(cp.CodeOf(U'å'), -1);  // hidden by the overlay
    EXPECT_EQ(cp.Glyph(0x87), U'ç');
    cp.ClearOverlays();
    EXPECT_EQ(cp.Glyph(0x86), U'å');
}

TEST(AsciiStandIn, FramesAndAccentsBecomeAscii) {
    EXPECT_EQ(AsciiStandIn(U'═'), '-');
    EXPECT_EQ(AsciiStandIn(U'║'), '|');
    EXPECT_EQ(AsciiStandIn(U'╔'), '+');
    EXPECT_EQ(AsciiStandIn(U'ł'), 'l');
    EXPECT_EQ(AsciiStandIn(U'Ż'), 'Z');
    EXPECT_EQ(AsciiStandIn(U'x'), 'x');
    // A character with no ASCII likeness still gives one visible character.
    EXPECT_EQ(AsciiStandIn(U'漢'), '?');
}

}  // namespace
}  // namespace mtw
