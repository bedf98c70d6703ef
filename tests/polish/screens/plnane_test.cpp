/*
 * Checks how a key code and the state of the shift keys become a Mazovia letter, a dropped key or
 * a key left alone. The last argument of PLNane and Alt chooses the mode: false lets either Alt
 * emulate, true only the right one. The flags are built by hand, so no terminal or event takes
 * part.
 */
#include "polish/plnane.h"

#include <gtest/gtest.h>

#include "platform/base/mazovia.h"

namespace mtw {
namespace {

// Letter codes above 0x7F are negative where char is signed, so both sides are compared as
// unsigned bytes.
uint8_t U8(char c) {
    return static_cast<uint8_t>(c);
}
uint8_t Mz(const char* utf8) {
    return static_cast<uint8_t>(Utf8ToMazovia(utf8).at(0));
}

PlKeyFlags LeftAlt(bool shift = false, bool caps = false) {
    PlKeyFlags f;
    f.alt = f.leftAlt = true;
    f.shift = shift;
    f.capsLock = caps;
    return f;
}

// The right Alt has no flag of its own here: it is alt set with leftAlt clear.
PlKeyFlags RightAlt() {
    PlKeyFlags f;
    f.alt = true;
    return f;
}

struct LetterCase {
    uint16_t key;
    const char* small;
    const char* capital;
};

TEST(PLNane, EveryAltLetterGivesItsMazoviaLetterInBothCases) {
    const LetterCase cases[] = {
        {0x1E00, "ą", "Ą"}, {0x2E00, "ć", "Ć"}, {0x1200, "ę", "Ę"},
        {0x2600, "ł", "Ł"}, {0x3100, "ń", "Ń"}, {0x1800, "ó", "Ó"},
        {0x1F00, "ś", "Ś"}, {0x2C00, "ż", "Ż"}, {0x2D00, "ź", "Ź"},
    };
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(c.small);
        EXPECT_EQ(U8(PLNane(c.key, LeftAlt(), false)), Mz(c.small));
        EXPECT_EQ(U8(PLNane(c.key, LeftAlt(true), false)), Mz(c.capital));
    }
}

TEST(PLNane, CapsLockInvertsShift) {
    EXPECT_EQ(U8(PLNane(0x1200, LeftAlt(false, true), false)), Mz("Ę"));
    // Either of the two alone gives a capital; both together give the small letter again.
    EXPECT_EQ(U8(PLNane(0x1200, LeftAlt(true, true), false)), Mz("ę"));
}

TEST(PLNane, OtherAltKeysAreDiscardedWhenEitherAltEmulates) {
    // Alt+F, Alt+Q, Alt+F3, Alt+1
    for (uint16_t key : {0x2100, 0x1000, 0x6A00, 0x7800}) {
        EXPECT_EQ(PLNane(key, LeftAlt(), false), kPlDiscard) << std::hex << key;
    }
}

TEST(PLNane, KeysWithoutAltAreNeverTouched) {
    PlKeyFlags none;
    PlKeyFlags shifted;
    shifted.shift = true;
    // a plain e, and an e key code that happens to look like Alt+E
    for (uint16_t key : {0x1265, 0x1200, 0x1E00, 0x3B00}) {
        EXPECT_EQ(PLNane(key, none, false), kPlNotEmulated);
        EXPECT_EQ(PLNane(key, shifted, true), kPlNotEmulated);
    }
}

TEST(PLNane, RightAltModeLeavesTheLeftAltToTheFramework) {
    EXPECT_EQ(PLNane(0x2100, LeftAlt(), true), kPlNotEmulated);  // left Alt+F opens a menu
    EXPECT_EQ(PLNane(0x1E00, LeftAlt(), true), kPlNotEmulated);
    EXPECT_EQ(U8(PLNane(0x1E00, RightAlt(), true)), Mz("ą"));
    EXPECT_EQ(PLNane(0x2100, RightAlt(), true), kPlDiscard);
    PlKeyFlags ctrlRightAlt = RightAlt();
    ctrlRightAlt.leftCtrl = true;
    EXPECT_EQ(PLNane(0x1E00, ctrlRightAlt, true), kPlNotEmulated);
}

TEST(PLNane, BothAltModeTakesLeftCtrlWithAltToo) {
    PlKeyFlags f = LeftAlt();
    f.leftCtrl = true;
    EXPECT_TRUE(Alt(f, false));
    // Right Alt mode refuses these flags on two counts, the left Alt and the left Ctrl.
    EXPECT_FALSE(Alt(f, true));
}

}  // namespace
}  // namespace mtw
