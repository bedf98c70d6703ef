#pragma once
// The about box of both programs and the closing line they write when they
// end. Both texts are kept enciphered in the program (under the program key)
// and deciphered only at the moment they are shown.

#include <cstdint>
#include <string>

namespace mtw {

// The about text in Mazovia; empty when it does not decipher into text (the
// program key of the installation is not the one it was enciphered under).
std::string TekstO();
// The 8-character closing text in Mazovia; empty on the same condition.
std::string TekstKonca();

// The about box "O programie": the text and an "O~K" button with the help
// context `hcPrzycisku` (0 for none).
void O(uint16_t hcPrzycisku);

}  // namespace mtw
