#pragma once
// The names the teacher program gives its files: the name of a test never
// saved, the form every chosen test and options file name is brought to, and
// the form a path takes inside a message.

#include <string>

namespace mtw::nauczyciel {

// The name of a test that has never been saved.
inline constexpr const char* kBezNazwy = "BEZNAZWY.MTW";

// A chosen file name in the form of the program's files: its directory
// whole, then at most 8 characters of the name and at most 4 of the
// extension (the dot included), as the names of test files always were.
// The directory is kept whole: a path cut short would name another place.
std::string NormalizujNazwe(const std::string& path);

// The name of a file chosen in a file dialog: a file that is there keeps its
// name whatever its length (cut, it would name a file that is not there); a
// new one gets the program's form (NormalizujNazwe).
std::string NazwaWybranegoPliku(const std::string& path);

// True when `path` is the name of a test never saved (any directory, any
// case).
bool CzyBezNazwy(const std::string& path);

// A path (as the system spells it, UTF-8) as message text (Mazovia).
std::string NazwaWKomunikacie(const std::string& path);

}  // namespace mtw::nauczyciel
