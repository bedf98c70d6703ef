#include "polish/plnane.h"

namespace mtw {
namespace {

struct AltLetter {
    uint16_t key;  // Alt + letter as the BIOS reports it: scan code, character 0
    uint8_t small;
    uint8_t capital;
};

// Mazovia codes; the x key stands for ź because z already gives ż.
constexpr AltLetter kAltLetters[] = {
    {0x1E00, 0x86, 0x8F},  // A: ą Ą
    {0x2E00, 0x8D, 0x95},  // C: ć Ć
    {0x1200, 0x91, 0x90},  // E: ę Ę
    {0x2600, 0x92, 0x9C},  // L: ł Ł
    {0x3100, 0xA4, 0xA5},  // N: ń Ń
    {0x1800, 0xA2, 0xA3},  // O: ó Ó
    {0x1F00, 0x9E, 0x98},  // S: ś Ś
    {0x2C00, 0xA7, 0xA1},  // Z: ż Ż
    {0x2D00, 0xA6, 0xA0},  // X: ź Ź
};

}  // namespace

bool Alt(const PlKeyFlags& f, bool prawyAlt) {
    if (prawyAlt) return f.alt && !f.leftAlt && !f.leftCtrl;
    return f.alt;
}

bool Big(const PlKeyFlags& f) { return f.capsLock ? !f.shift : f.shift; }

char PLNane(uint16_t w, const PlKeyFlags& f, bool prawyAlt) {
    if (!Alt(f, prawyAlt)) return kPlNotEmulated;
    for (const AltLetter& l : kAltLetters) {
        if (l.key == w) return static_cast<char>(Big(f) ? l.capital : l.small);
    }
    return kPlDiscard;
}

}  // namespace mtw
