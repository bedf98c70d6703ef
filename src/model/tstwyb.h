#pragma once
// The dialog in which the teacher writes or corrects one question: its text,
// up to four answers with their points (0, 1 or 2), and a counter of which
// question it is. OK is refused while no answer gives points; a gap before
// the last answer is closed and missing answers lose their points.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/pytanie.h"
#include "views/enter_dialog.h"

namespace mtw {

class TCosInputLine;
class TCountView;
class TPktInputLine;
class TPlInputLine;

// Help contexts of the dialog and its lines.
enum : uint16_t {
    hcTstWyb = 60,
    hcTstWybPytanie = 61,
    hcTstWybOdpowiedz = 62,
    hcTstWybPunkty = 63,
};

// The dialog's data record: the question text (length byte and 255
// characters), then four times an answer (the same) and its points (a byte).
constexpr std::size_t kTstWybRekord = 256 + 4 * (256 + 1);
using TTstWybRekord = std::array<uint8_t, kTstWybRekord>;

TTstWybRekord DoRekordu(const Pytanie& p);
// Takes texts and points from the record; the width field stays as it was.
void ZRekordu(std::span<const uint8_t> r, Pytanie& p);

class TTstWyb : public TEnterNextDialog {
  public:
    // Question X of Y, title T (Mazovia); the first R answers must be given.
    TTstWyb(int32_t X, int32_t Y, const std::string& T, uint8_t R);

    bool Valid(uint16_t command) override;

    TCountView* Counter = nullptr;
    TCosInputLine* Tytul = nullptr;
    std::array<TPlInputLine*, 4> Odp{};
    std::array<TPktInputLine*, 4> Pkt{};

  private:
    bool CzyPunkty();
    void Poukladaj();
    void Skasuj();
};

}  // namespace mtw
