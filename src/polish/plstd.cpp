/*
 * Translates Polish letters by position: a letter has the same index in every row of plCharTable,
 * so its place in the source row gives its code in the target row.
 */
#include "polish/plstd.h"

namespace mtw {

uint8_t plStandard = plNPL;

const std::array<std::string, 4> plCharTable = {
    "\xA4\xA5\x8F\x86\xA8\xA9\x9D\x88\xE3\xE4\xE0\xA2\x97\x98\x8D\xAB\xBD\xBE",
    "\x8F\x86\x95\x8D\x90\x91\x9C\x92\xA5\xA4\xA3\xA2\x98\x9E\xA0\xA6\xA1\xA7",
    "AaCcEeLlNnOoSsZzZz",
    "\xA5\xB9\xC6\xE6\xCA\xEA\xA3\xB3\xD1\xF1\xD3\xF3\x8C\x9C\x8F\x9F\xAF\xBF",
};

std::string PStd(uint8_t Z, uint8_t Na, const std::string& S) {
    if (Z == Na || Z == plNPL || Z >= plCharTable.size() || Na >= plCharTable.size()) return S;
    const std::string& from = plCharTable[Z];
    const std::string& to = plCharTable[Na];
    std::string out = S;
    for (char& c : out) {
        // From plMazovia to plLatin, 0x86 is found at index 1 and becomes 0xA5.
        const std::size_t p = from.find(c);
        if (p != std::string::npos) c = to[p];
    }
    return out;
}

std::string PS(uint8_t Z, const std::string& S) {
    return PStd(Z, plStandard, S);
}

}  // namespace mtw
