#pragma once
// The two texts the program keeps enciphered in its data and deciphers only
// for the moment they are shown: the about box and the closing line.

#include <string>

namespace mtw {

// The about box "O programie": the text, an "OK" button; the buffers that
// held the deciphered text are cleared afterwards.
void O();

// The about text, deciphered (Mazovia). The caller clears it after use.
std::string TekstOProgramie();

// The closing line written to standard output at the end (Mazovia, 8
// characters).
std::string LiniaKoncowa();

}  // namespace mtw
