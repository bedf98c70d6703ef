/*
 * Helpers for hot keys and marked titles, which change the case of ASCII letters only.
 */
#include "platform/ui/event.h"

#include <string_view>

#include "platform/base/ascii.h"

namespace mtw {

uint16_t GetAltCode(char c) {
    return AltCodeOf(c);
}

char GetAltChar(uint16_t keyCode) {
    return CharOfAltCode(keyCode);
}

char HotKey(std::string_view title) {
    auto p = title.find('~');
    // A '~' at the very end marks nothing. "~P~lik" gives 'P', and CStrLen counts 4 for it.
    if (p == std::string_view::npos || p + 1 >= title.size()) return 0;
    return static_cast<char>(UpCase(static_cast<uint8_t>(title[p + 1])));
}

int CStrLen(std::string_view title) {
    int n = 0;
    for (char c : title)
        if (c != '~') ++n;
    return n;
}

uint8_t UpCase(uint8_t c) {
    return static_cast<uint8_t>(AsciiUpper(static_cast<char>(c)));
}

}  // namespace mtw
