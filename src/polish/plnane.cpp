#include "polish/plnane.h"

#include "polish/plstd.h"

namespace mtw {
namespace {

struct AltLetter {
    uint16_t key;  // Alt + letter as the BIOS reports it: scan code, character 0
    char small;
    char capital;
};

// The x key stands for ź because z already gives ż.
constexpr AltLetter kAltLetters[] = {
    {0x1E00, plA, pl_A}, {0x2E00, plC, pl_C}, {0x1200, plE, pl_E},
    {0x2600, plL, pl_L}, {0x3100, plN, pl_N}, {0x1800, plO, pl_O},
    {0x1F00, plS, pl_S}, {0x2C00, plZ, pl_Z}, {0x2D00, plX, pl_X},
};

}  // namespace

bool Alt(const PlKeyFlags& f, bool prawyAlt) {
    if (prawyAlt) return f.alt && !f.leftAlt && !f.leftCtrl;
    return f.alt;
}

bool Big(const PlKeyFlags& f) {
    return f.capsLock ? !f.shift : f.shift;
}

char PLNane(uint16_t w, const PlKeyFlags& f, bool prawyAlt) {
    if (!Alt(f, prawyAlt)) return kPlNotEmulated;
    for (const AltLetter& l : kAltLetters) {
        if (l.key == w) return Big(f) ? l.capital : l.small;
    }
    return kPlDiscard;
}

}  // namespace mtw
