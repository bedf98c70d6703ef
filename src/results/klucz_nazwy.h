#pragma once
// Names as the students typed them are matched folded: letters in lower
// case, the Polish ones too, and no blanks, so that "Łukaszewicz",
// "łukaszewicz " and "ŁUKASZEWICZ" are one name, and "3a", "3A", "3a " and
// "3 a" one class. The one folding of every match of a name or a class.

#include <string>
#include <string_view>

namespace mtw {

// The folded form of a Mazovia text.
std::string KluczNazwy(std::string_view mazovia);

}  // namespace mtw
