#pragma once
// The control sequences a printer gets at page and line ends. HPPrint is the
// built-in set; Znaki is the set in use, a copy of HPPrint from the start.

#include <string>

namespace mtw {

struct TDrukType {
    std::string StartPage;  // at the start of every page and once when printing starts
    std::string EndPage;    // after the last line of every page
    std::string StartLine;  // after every line end
    std::string EndLine;    // at every line end
    std::string Init;       // once, first, when printing starts
};

extern const TDrukType HPPrint;
extern TDrukType Znaki;

}  // namespace mtw
