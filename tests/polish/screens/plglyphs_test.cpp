#include "polish/plglyphs.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/base/mazovia.h"

namespace mtw {
namespace {

TEST(PlGlyphs, EachGlyphSitsAtTheMazoviaCodeOfItsLetter) {
    std::set<uint8_t> codes;
    for (const PlGlyph& g : kPlGlyphs) {
        EXPECT_EQ(MazoviaToUnicode(g.code), g.letter) << std::hex << int(g.code);
        codes.insert(g.code);
    }
    EXPECT_EQ(codes.size(), kPlGlyphs.size());
}

TEST(PlGlyphs, CapitalsAreLoadedFirstThenSmallLetters) {
    const std::u32string capitals = U"ĄĆĘŁŃÓŚŻŹ";
    const std::u32string smalls = U"ąćęłńóśżź";
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(kPlGlyphs[i].letter, capitals[i]) << i;
        EXPECT_EQ(kPlGlyphs[i + 9].letter, smalls[i]) << i;
    }
}

// The ogonek hangs below the base line; the acute accents sit above the
// x-height. A row slip in the table would move them.
TEST(PlGlyphs, DiacriticsSitWhereTheLettersNeedThem) {
    auto find = [](char32_t c) -> const PlGlyph& {
        for (const PlGlyph& g : kPlGlyphs)
            if (g.letter == c) return g;
        throw std::out_of_range("letter");
    };
    for (char32_t c : {U'Ą', U'Ę', U'ą', U'ę'}) {
        EXPECT_NE(find(c).rows[12] | find(c).rows[13], 0) << int(c);
    }
    for (char32_t c : {U'ć', U'ń', U'ó', U'ś', U'ź'}) {
        EXPECT_NE(find(c).rows[3] | find(c).rows[4], 0) << int(c);
        EXPECT_EQ(find(c).rows[12], 0) << int(c);
    }
    EXPECT_EQ(find(U'ż').rows[3], 0x10);  // the dot
    EXPECT_EQ(find(U'ż').rows[4], 0x00);
}

}  // namespace
}  // namespace mtw
