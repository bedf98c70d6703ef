/*
 * Converts held Mazovia text at display time, and lets a data record or a mark change what a
 * static text shows. TStatic fills the text that TTytul later converts.
 */
#include "views/tytul.h"

#include <algorithm>

#include "platform/ui/program.h"
#include "polish/plstd.h"

namespace mtw {

std::string TTytul::GetText() const {
    return PS(plMazovia, text);
}

TStatic::TStatic(const TRect& bounds, uint8_t length) : TTytul(bounds, " "), Dlugosc(length) {}

void TStatic::SetData(std::span<const uint8_t> rec) {
    if (rec.empty()) return;
    // The smallest of three limits wins: a length byte of 200 with Dlugosc 80 and an 81-byte
    // record copies 80 characters, so the copy stays inside the record.
    const std::size_t n = std::min({std::size_t{rec[0]}, std::size_t{Dlugosc}, rec.size() - 1});
    SetText(std::string(reinterpret_cast<const char*>(rec.data()) + 1, n));
}

TTytulPyt::TTytulPyt(const TRect& bounds, std::string_view tekst, bool wybrane)
    : TTytul(bounds, tekst), Wybrane(wybrane) {}

TPalette TTytulPyt::GetPalette() const {
    if (!Wybrane) return TPalette{6};
    return TPalette{static_cast<uint8_t>(TProgram::appPalette == apMonochrome ? 9 : 2)};
}

}  // namespace mtw
