#pragma once
// The lines of the results listing: fixed-width columns counted in
// characters, and the console form of stored texts.

#include <string>
#include <string_view>

#include "records/ruczen.h"

namespace mtw {

// The title line above every page of records (ASCII).
std::string NaglowekWynikow();

// One record's line in Mazovia bytes: first name and surname cut or padded to
// 15, class to 10, the register number right-aligned in 3, the test file name
// right-aligned in 12, points and maximum right-aligned in 3 (wider numbers
// widen their column).
std::string LiniaWyniku(const RUczen& r);

// The line in place of a record that cannot be a record (ASCII): the same
// columns, marked, with none of the damaged bytes.
std::string LiniaUszkodzona();

// "first-name surname" (Mazovia), or the one of them given.
std::string ImieNazwisko(const RUczen& r);

// A stored Mazovia text as UTF-8 for a terminal. Control characters, which
// only a damaged record holds, become "?" so that they cannot move the cursor
// or switch the terminal's modes.
std::string DoKonsoli(std::string_view mazovia);

// The same in plain ASCII, for terminals without UTF-8: Polish letters lose
// their accents, the full block of bars becomes "#", the middle dot ".", any other character
// beyond ASCII "?".
std::string DoKonsoliAscii(std::string_view mazovia);

// DoKonsoliAscii with `ascii`, else DoKonsoli.
inline std::string DoKonsoli(std::string_view mazovia, bool ascii) {
    return ascii ? DoKonsoliAscii(mazovia) : DoKonsoli(mazovia);
}

}  // namespace mtw
