/*
 * Checks the letter table and PStd, which rewrites a string from one letter standard to another.
 * The table rows are compared with rows built separately by iconv and the Mazovia converter, and
 * PStd is then run on whole rows, so that a row serves as input and as expected output. The last
 * test changes the global plStandard, which PS takes as its target, and its fixture puts the old
 * value back.
 */
#include "polish/plstd.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstring>

#include "platform/base/mazovia.h"

namespace mtw {
namespace {

// The letters in each standard, taken from the code pages themselves rather
// than from the table under test.
std::string Letters(const char* codepage) {
    // Capitals and small letters alternate in the order of the table, because whole rows are
    // compared: index 1 is ą and index 16 is Ż.
    const std::u32string letters = U"ĄąĆćĘęŁłŃńÓóŚśŹźŻż";
    std::string out;
    for (char32_t c : letters) {
        if (std::string(codepage) == "MAZOVIA") {
            out += static_cast<char>(UnicodeToMazovia(c));
            continue;
        }
        std::string utf8;
        AppendUtf8(utf8, c);
        // Encoded by iconv in the test only, to check the table by hand.
        iconv_t cd = iconv_open(codepage, "UTF-8");
        // Each of these letters takes two bytes in UTF-8. iconv moves ip and op forward, so the
        // result is read from outb itself.
        char in[8], outb[8];
        std::memcpy(in, utf8.data(), utf8.size());
        char* ip = in;
        char* op = outb;
        size_t il = utf8.size(), ol = sizeof outb;
        EXPECT_NE(iconv(cd, &ip, &il, &op, &ol), static_cast<size_t>(-1));
        iconv_close(cd);
        out += outb[0];
    }
    return out;
}

TEST(LetterTable, MatchesTheCodePages) {
    EXPECT_EQ(plCharTable[plLatin], Letters("CP852"));
    EXPECT_EQ(plCharTable[plMazovia], Letters("MAZOVIA"));
    EXPECT_EQ(plCharTable[pl1250], Letters("CP1250"));
    EXPECT_EQ(plCharTable[plNPL], "AaCcEeLlNnOoSsZzZz");
    EXPECT_EQ(plCharTable[plMazovia][16], pl_Z);
    EXPECT_EQ(plCharTable[plMazovia][1], plA);
}

TEST(PStd, ConvertsEveryLetterBetweenStandards) {
    // plNPL is a target only: its row holds plain ASCII with Z and z twice, so it cannot be turned
    // back.
    for (uint8_t z : {plLatin, plMazovia, pl1250})
        for (uint8_t na : {plLatin, plMazovia, plNPL, pl1250})
            EXPECT_EQ(PStd(z, na, plCharTable[z]), plCharTable[na]) << int(z) << "->" << int(na);
}

TEST(PStd, LetterIsConvertedOnceEvenWhenItsNewCodeIsAnotherLetter) {
    // Mazovia ą (86) is Latin-2 A5, which is Mazovia Ń.
    EXPECT_EQ(PStd(plMazovia, plLatin, "\x86"), "\xA5");
    // The second input byte, A5, is read as Mazovia Ń and becomes E3, while the A5 just written
    // for ą is left alone.
    EXPECT_EQ(PStd(plMazovia, plLatin, "\x86\xA5"), "\xA5\xE3");
}

TEST(PStd, OtherCharactersPassUnchanged) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        if (plCharTable[plMazovia].find(static_cast<char>(c)) == std::string::npos)
            all += static_cast<char>(c);
    for (uint8_t na : {plLatin, plNPL, pl1250}) EXPECT_EQ(PStd(plMazovia, na, all), all);
    EXPECT_EQ(PStd(plMazovia, plLatin, ""), "");
    EXPECT_EQ(PStd(plMazovia, plLatin, "\xA2"), "\xA2");  // ó has one code in both
}

TEST(PStd, AsciiAndUnknownStandardsAreNoSource) {
    EXPECT_EQ(PStd(plNPL, plMazovia, "Zebra"), "Zebra");
    EXPECT_EQ(PStd(7, plMazovia, "\xA4"), "\xA4");
    EXPECT_EQ(PStd(plMazovia, 9, "\x86"), "\x86");
}

class DisplayStandard : public ::testing::Test {
  protected:
    void TearDown() override { plStandard = saved_; }
    uint8_t saved_ = plStandard;
};

TEST_F(DisplayStandard, StartsAsAsciiAndPsFollowsIt) {
    EXPECT_EQ(saved_, plNPL);
    EXPECT_EQ(PS(plMazovia, MZ("~W~yłączony")), "~W~ylaczony");
    EXPECT_EQ(PS(plMazovia, MZ("Błąd")), "Blad");
    plStandard = plMazovia;
    EXPECT_EQ(PS(plMazovia, MZ("Błąd")), MZ("Błąd"));
    plStandard = pl1250;
    EXPECT_EQ(PS(plMazovia, MZ("Żółw")), "\xAF\xF3\xB3w");
}

}  // namespace
}  // namespace mtw
