#pragma once
// A question's texts and points: the form the question object holds and the
// record in which they travel to and from the edit dialog, the screens, the
// printouts, the browser and the import. Texts are Mazovia byte strings of at
// most 255 characters; an empty text is a question or answer without text.

#include <array>
#include <cstdint>
#include <string>

namespace mtw {

constexpr int kIleOdpowiedzi = 4;

struct FOdpowiedz {
    std::string Odpowiedz;  // the answer, or the accepted answer of a written one
    uint8_t Pkt = 0;        // points for choosing or typing it
    bool operator==(const FOdpowiedz&) const = default;
};

struct FPytanie {
    std::string Pytanie;
    std::array<FOdpowiedz, kIleOdpowiedzi> Odpowiedzi{};
    // Width of the question's window on the screens; 0 for the default 55.
    // Nothing in the system sets it, but a value read from a file is kept.
    uint8_t Rozmiar = 0;
    bool operator==(const FPytanie&) const = default;
};

// The editable record has the same fields; with byte strings in memory there
// is nothing to tell the two apart.
using Pytanie = FPytanie;

}  // namespace mtw
