#include "platform/term/key_decoder.h"

#include <gtest/gtest.h>

#include "platform/term/keys.h"

namespace mtw {
namespace {

struct CharCase {
    char32_t c;
    uint16_t key;
};

TEST(KeyOfCharacter, GivesPcCodes) {
    const CharCase cases[] = {
        {U'a', 0x1E61},
        {U'A', 0x1E41},
        {U'z', 0x2C7A},
        {U'1', 0x0231},
        {U'0', 0x0B30},
        {U' ', kbSpace},
        {U'\r', kbEnter},
        {U'\t', kbTab},
        {0x7F, kbBack},
        {0x1B, kbEsc},
        {0x01, kbCtrlA},
        {0x19, kbCtrlY},
        // In raw mode the interrupt, suspend and quit characters are keys.
        {0x03, kbCtrlC},
        {0x1A, kbCtrlZ},
        {0x1C, kbCtrlBackslash},
        // Polish letters as their Mazovia codes with scan code 0.
        {U'ą', 0x0086},
        {U'Ł', 0x009C},
        {U'ż', 0x00A7},
        {U'Ź', 0x00A0},
        // Other characters of code page 437 as their code there.
        {U'╔', 0x00C9},
        {U'ü', 0x0081},
        // Nothing on the screen shows these: dropped.
        {U'€', 0},
        {U'漢', 0},
        // å sits at 86h in code page 437, where Mazovia has ą: dropped
        // rather than turned into a Polish letter.
        {U'å', 0},
    };
    for (const CharCase& c : cases)
        EXPECT_EQ(KeyOfCharacter(c.c), c.key) << std::hex << static_cast<uint32_t>(c.c);
}

struct ModCase {
    uint16_t key;
    uint16_t mods;
    uint16_t want;
};

TEST(ApplyModifiers, MapsTheModifiedKeysThePartsUse) {
    const ModCase cases[] = {
        {kbF3, kbAltShift, kbAltF3},       {kbF5, kbCtrlShift, kbCtrlF5},
        {kbF9, kbCtrlShift, kbCtrlF9},     {kbPgUp, kbCtrlShift, kbCtrlPgUp},
        {kbPgDn, kbCtrlShift, kbCtrlPgDn}, {kbTab, kbLeftShift, kbShiftTab},
        {kbF1, kbLeftShift, kbShiftF1},    {kbF10, 0, kbF10},
        {0x1E61, kbAltShift, kbAltA},      {0x1245, kbAltShift | kbLeftShift, kbAltE},
        {0x2D78, kbAltShift, kbAltX},      {0x1071, kbAltShift, kbAltQ},
        {0x0231, kbAltShift, kbAlt1},      {kbLeft, kbLeftShift, kbLeft},
        {kbLeft, kbCtrlShift, kbCtrlLeft}, {0x1E61, kbCtrlShift, kbCtrlA},
    };
    for (const ModCase& c : cases)
        EXPECT_EQ(ApplyModifiers(c.key, c.mods), c.want) << std::hex << c.key << " " << c.mods;
}

TEST(ModifiersOfXtermParam, DecodesTheBits) {
    EXPECT_EQ(ModifiersOfXtermParam(1), 0);
    EXPECT_EQ(ModifiersOfXtermParam(2), kbLeftShift);
    EXPECT_EQ(ModifiersOfXtermParam(3), kbAltShift | kbLeftAlt);
    EXPECT_EQ(ModifiersOfXtermParam(5), kbCtrlShift | kbLeftCtrl);
    EXPECT_EQ(ModifiersOfXtermParam(8),
              kbLeftShift | kbAltShift | kbLeftAlt | kbCtrlShift | kbLeftCtrl);
}

TEST(Keys, AltCodesRoundTrip) {
    for (char c = 'A'; c <= 'Z'; ++c) {
        uint16_t code = AltCodeOf(c);
        EXPECT_EQ(code & 0xFF, 0);
        EXPECT_EQ(CharOfAltCode(code), c);
        EXPECT_EQ(AltCodeOf(static_cast<char>(c + 32)), code);
    }
    EXPECT_EQ(AltCodeOf('x'), kbAltX);
    EXPECT_EQ(CharOfAltCode(kbF1), 0);
    EXPECT_EQ(CharOfAltCode(0x1E61), 0);  // a typed letter, not an Alt code
}

}  // namespace
}  // namespace mtw
