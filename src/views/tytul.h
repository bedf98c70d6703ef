#pragma once
// Static texts held in Mazovia and shown in the chosen letter standard.
//   TTytul     a fixed text (titles, labels of the dialogs, question texts)
//   TStatic    a text the dialog's data record sets (the question browser)
//   TTytulPyt  a text that can be shown marked (the question screens)

#include <cstdint>

#include "platform/ui/static_text.h"

namespace mtw {

class TTytul : public TStaticText {
  public:
    using TStaticText::TStaticText;
    // Converted at every drawing: the held text stays Mazovia.
    std::string GetText() const override;
};

class TStatic : public TTytul {
  public:
    // One blank until the data sets the text; `length` is the longest text.
    TStatic(const TRect& bounds, uint8_t length);
    std::size_t DataSize() const override { return static_cast<std::size_t>(Dlugosc) + 1; }
    // A length byte and up to Dlugosc characters.
    void SetData(std::span<const uint8_t> rec) override;

    uint8_t Dlugosc;
};

class TTytulPyt : public TTytul {
  public:
    TTytulPyt(const TRect& bounds, std::string_view tekst, bool wybrane);
    // Unmarked: ordinary static text. Marked: the owner's frame colour
    // (a label shortcut colour on monochrome screens).
    TPalette GetPalette() const override;

    bool Wybrane;
};

}  // namespace mtw
