/*
 * Asks for a number from 1 to 255 in a small dialog and returns it, or nothing on cancel. The
 * answer travels in a one-byte record: it starts at 1, the dialog runs on it, and the input line
 * refuses a value outside the range before the byte is read back.
 */
#include "teacher/punkty_banku.h"

#include <array>

#include "platform/base/mazovia.h"
#include "platform/ui/label.h"
#include "platform/ui/static_text.h"
#include "polish/plstd.h"
#include "views/ok_anuluj.h"
#include "views/odmowa.h"
#include "views/wykonaj.h"

namespace mtw::nauczyciel {

bool TPunktyLine::Valid(uint16_t command) {
    if (command == cmCancel || command == cmValid) return TNrInputLine::Valid(command);
    // The field takes three characters, so a number such as 300 can be typed, which the record's
    // single byte could not hold.
    const uint32_t n = Liczba();
    if (n == 0 || n > 255) return Odmow(*this, MZ("Punkty muszą być z zakresu 1-255!"));
    return true;
}

TPunktyBanku::TPunktyBanku()
    : TDialog(TRect(0, 0, 48, 10), PS(plMazovia, MZ("Punkty pytań banku"))) {
    options |= ofCentered;
    Insert(std::make_unique<TStaticText>(
        TRect(2, 2, 46, 4),
        PS(plMazovia, MZ("Częściowa odpowiedź dostaje swoją część tych punktów."))));
    Punkty = Insert(std::make_unique<TPunktyLine>(TRect(38, 5, 44, 6), 3));
    Insert(std::make_unique<TLabel>(TRect(2, 5, 37, 6),
                                    PS(plMazovia, MZ("~P~unkty pełnej odpowiedzi (1-255):")),
                                    Punkty));
    WstawOkAnuluj(*this, TRect(10, 7, 21, 9), TRect(26, 7, 37, 9), bfDefault);
    Punkty->Select();
}

std::optional<int> PodajPunktyBanku() {
    std::array<uint8_t, 1> dane{1};
    if (WykonajOknoDialogowe(std::make_unique<TPunktyBanku>(), dane) == cmCancel)
        return std::nullopt;
    return dane[0];
}

}  // namespace mtw::nauczyciel
