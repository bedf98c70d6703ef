#pragma once
// Input lines for small numbers. Their data is one byte, the number, not a
// string; their key filters let through only their own characters and the
// keys that edit and move (SpecialKeys).

#include <cstdint>
#include <string_view>

#include "views/plinputline.h"

namespace mtw {

// Characters the filtered lines always let through: extended keys (arrows,
// Home, End, Delete), Backspace, Tab, Enter, Esc.
constexpr std::string_view SpecialKeys{"\x00\x08\x09\x0D\x1B", 5};

// Upper-cases the key's character in the event and clears the event when the
// character is neither in `own` nor in SpecialKeys. Other events pass.
void FiltrujKlawisz(TView& line, TEvent& event, std::string_view own);

class TPktLine : public TPlInputLine {
  public:
    using TPlInputLine::TPlInputLine;
    std::size_t DataSize() const override { return 1; }
    // The number in decimal, whole even where the line was made shorter.
    void SetData(std::span<const uint8_t> rec) override;
    // The text as a decimal number in 8 bits; an empty text gives 0.
    void GetData(std::span<uint8_t> rec) override;
    // The same number, for checks.
    uint32_t Liczba() const;
};

// Points of one answer: digits only, 0 to 255 (a test holds what an
// imported bank gave, not only the 0, 1 or 2 typed by hand).
class TPktInputLine : public TPktLine {
  public:
    using TPktLine::TPktLine;
    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
};

// A register number: digits only, 1 to 255.
class TNrInputLine : public TPktLine {
  public:
    using TPktLine::TPktLine;
    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
};

}  // namespace mtw
