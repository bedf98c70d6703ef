#pragma once
// The four letter standards in which the 18 Polish letters reach the screen
// and the printer. Every text is held in Mazovia and converted only on its
// way out.

#include <array>
#include <cstdint>
#include <string>

namespace mtw {

enum : uint8_t {
    plLatin = 0,    // code page 852 (Latin-2)
    plMazovia = 1,  // the internal code page
    plNPL = 2,      // plain ASCII: the base Latin letters
    pl1250 = 3,     // Windows code page 1250
};

// The Mazovia codes of the Polish letters.
enum : char {
    pl_A = '\x8F',  // Ą
    plA = '\x86',   // ą
    pl_C = '\x95',  // Ć
    plC = '\x8D',   // ć
    pl_E = '\x90',  // Ę
    plE = '\x91',   // ę
    pl_L = '\x9C',  // Ł
    plL = '\x92',   // ł
    pl_N = '\xA5',  // Ń
    plN = '\xA4',   // ń
    pl_O = '\xA3',  // Ó
    plO = '\xA2',   // ó
    pl_S = '\x98',  // Ś
    plS = '\x9E',   // ś
    pl_X = '\xA0',  // Ź
    plX = '\xA6',   // ź
    pl_Z = '\xA1',  // Ż
    plZ = '\xA7',   // ż
};

// The display standard in force; plNPL until the program options are applied.
extern uint8_t plStandard;

// The 18 letters (Ą ą Ć ć Ę ę Ł ł Ń ń Ó ó Ś ś Ź ź Ż ż) in each standard.
extern const std::array<std::string, 4> plCharTable;

// Converts the Polish letters of S from standard Z to standard Na; the
// length never changes. Each character is looked up once in the source
// standard, so no letter is converted twice. The ASCII standard cannot be a
// source (its letters are ordinary ones), nor can an unknown standard: such
// texts come back unchanged, as does a text converted into an unknown one.
std::string PStd(uint8_t Z, uint8_t Na, const std::string& S);

// PStd from Z into the display standard.
std::string PS(uint8_t Z, const std::string& S);

}  // namespace mtw
