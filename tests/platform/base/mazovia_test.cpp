/*
 * Checks the conversion between UTF-8 and the one-byte Mazovia code page in both directions, along
 * with lower-casing, the fallback for characters it lacks and the plain forms of typographic
 * marks.
 */
#include "platform/base/mazovia.h"

#include <gtest/gtest.h>

namespace mtw {
namespace {

TEST(Mazovia, PolishLettersRoundTrip) {
    const std::string polish = "ĄąĆćĘęŁłŃńÓóŚśŹźŻż";
    const std::string mz = Utf8ToMazovia(polish);
    // Each capital is followed by its small letter: Ą is 0x8F, ą is 0x86.
    const std::string expected =
        "\x8F\x86\x95\x8D\x90\x91\x9C\x92\xA5\xA4\xA3\xA2\x98\x9E\xA0\xA6\xA1\xA7";
    EXPECT_EQ(mz, expected);
    EXPECT_EQ(MazoviaToUtf8(mz), polish);
}

TEST(Mazovia, LoweredFoldsPolishCapitalsAndLeavesTheRest) {
    EXPECT_EQ(MazoviaToUtf8(MazoviaLowered(Utf8ToMazovia("ĄĆĘŁŃÓŚŹŻ ZAŻÓŁĆ Gęślą"))),
              "ąćęłńóśźż zażółć gęślą");
    // Small letters, digits and the other signs of the code page stay.
    const std::string reszta = Utf8ToMazovia("ąćęłńóśźż 09-_╔ü");
    EXPECT_EQ(MazoviaLowered(reszta), reszta);
}

TEST(Mazovia, OtherCodesFollowCodePage437) {
    EXPECT_EQ(MazoviaToUnicode(0xC9), U'╔');
    EXPECT_EQ(MazoviaToUnicode(0x81), U'ü');
    EXPECT_EQ(MazoviaToUnicode('A'), U'A');
    EXPECT_EQ(UnicodeToMazovia(U'φ'), 0xED);
    EXPECT_EQ(UnicodeToMazovia(U'Å'), -1);  // its 437 place holds Ą
}

TEST(Mazovia, MissingAndMalformedBecomeFallback) {
    EXPECT_EQ(Utf8ToMazovia("a€b"), "a?b");
    // A lead byte cut off by the end of the text gives one '?'; the overlong pair C0 80 gives one
    // for each byte.
    EXPECT_EQ(Utf8ToMazovia("a\xC3"), "a?");
    EXPECT_EQ(Utf8ToMazovia("\xC0\x80"), "??");
    EXPECT_FALSE(IsValidUtf8("\xC3"));
    EXPECT_TRUE(IsValidUtf8("zażółć"));
    // Counts characters, not bytes: these six take ten bytes in UTF-8.
    EXPECT_EQ(Utf8Length("zażółć"), 6u);
}

TEST(Mazovia, TypographicPunctuationTakesItsPlainForm) {
    // An empty string means no plain form, which is why € ends as '?' above.
    const std::pair<char32_t, const char*> marks[] = {
        {U'„', "\""}, {U'”', "\""}, {U'“', "\""}, {U'‘', "'"},  {U'’', "'"},
        {U'–', "-"},  {U'—', "-"},  {U'…', "..."}, {U'«', ""},   {U'€', ""},
    };
    for (const auto& [c, plain] : marks) EXPECT_EQ(PlainPunctuation(c), plain) << int(c);
    EXPECT_EQ(Utf8ToMazovia("„Pan Tadeusz” – epopeja… ‘ok’ — “tak”"),
              "\"Pan Tadeusz\" - epopeja... 'ok' - \"tak\"");
    EXPECT_EQ(Utf8ToMazovia("ż„"), "\xA7\"");
}

TEST(Mazovia, CompileTimeTextsAreConvertedOnce) {
    const std::string& a = MZ("Błąd");
    // The literal is split because 'd' is a hex digit and would otherwise extend \x86.
    EXPECT_EQ(a, "B\x92\x86" "d");
    EXPECT_EQ(CutStr(std::string(300, 'x')).size(), kMaxStr);
}

}  // namespace
}  // namespace mtw
