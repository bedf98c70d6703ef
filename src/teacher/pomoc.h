#pragma once
// The teacher program's help: the help file TESTPOM.HLP, looked up in the
// current directory, then beside the program, then in the data folder of an
// installed program (share/mtw beside its bin), shown in the help window
// for the help context of what has the focus.

#include <cstdint>
#include <string>

namespace mtw::nauczyciel {

// The help file's name.
inline constexpr const char* kPlikPomocy = "TESTPOM.HLP";

// True while the help window is open.
extern bool HelpInUse;

// The help file: TESTPOM.HLP (any case) in the current directory, else in
// `katalog_programu`, else in its ../share/mtw; "" when it is in none.
std::string SzukajPomocy(const std::string& katalog_programu);

// SzukajPomocy for the running program's directory.
std::string CalcHelpName();

// Opens the help window at `kontekst` and runs it until it is closed. When
// the file cannot be found or read: "Nie mogę otworzyć pliku z pomocą".
// Returns false then.
bool PokazPomoc(uint16_t kontekst);

}  // namespace mtw::nauczyciel
