#include "results/klucz_nazwy.h"

#include <algorithm>

#include "platform/base/mazovia.h"

namespace mtw {

std::string KluczNazwy(std::string_view mazovia) {
    std::string out = MazoviaLowered(mazovia);
    // Tabs and other control bytes only a damaged record holds go too.
    std::erase_if(out, [](char c) { return c == ' ' || (c >= 0 && c < 0x20); });
    return out;
}

}  // namespace mtw
