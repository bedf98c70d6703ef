#pragma once
// A question's texts and points: the record in which they travel to and from
// the edit dialog, the screens, the printouts, the browser and the import,
// and the compact form in which a question object holds them. Texts are
// Mazovia byte strings of at most 255 characters; an empty text is a question
// or answer without text.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace mtw {

class TStream;

constexpr int kIleOdpowiedzi = 4;

struct OdpowiedzRekordu {
    std::string Odpowiedz;  // the answer, or the accepted answer of a written one
    uint8_t Pkt = 0;        // points for choosing or typing it
    bool operator==(const OdpowiedzRekordu&) const = default;
};

// The editable record.
struct RekordPytania {
    std::string Pytanie;
    std::array<OdpowiedzRekordu, kIleOdpowiedzi> Odpowiedzi{};
    // Width of the question's window on the screens; 0 for the default 55.
    // Nothing in the system sets it, but a value read from a file is kept.
    uint8_t Rozmiar = 0;
    bool operator==(const RekordPytania&) const = default;
};
using Pytanie = RekordPytania;
// The answer of the record under its own name, as the dialogs know it.
using Odpowiedz = OdpowiedzRekordu;

// The question as its object holds it. A test holds thousands of questions,
// so the five texts lie one after another in one buffer: of their joint
// length for a question made from a record, or a piece of the block that the
// texts of a whole test file share when it was read. A question without any
// text holds no buffer.
class FPytanie {
  public:
    FPytanie() = default;
    // The record's texts, each cut to 255 characters, its points and Rozmiar.
    explicit FPytanie(const Pytanie& rec);

    // Reads the texts, points and Rozmiar as a test file stores them.
    static FPytanie Wczytaj(TStream& s);
    void Store(TStream& s) const;

    // The question text.
    std::string_view Tekst() const { return Text(0); }
    // Answer `i` (0..3) and its points.
    std::string_view Odpowiedz(int i) const { return Text(1 + i); }
    uint8_t Pkt(int i) const { return pkt_[i]; }
    uint8_t Rozmiar() const { return rozmiar_; }

    // The texts, points and Rozmiar as a record.
    void Odczytaj(Pytanie& rec) const;

  private:
    static constexpr int kTeksty = 1 + kIleOdpowiedzi;

    std::string_view Text(int k) const;

    std::shared_ptr<const char> teksty_;
    std::array<uint8_t, kTeksty> dl_{};  // lengths of the question and the answers
    std::array<uint8_t, kIleOdpowiedzi> pkt_{};
    uint8_t rozmiar_ = 0;
};

}  // namespace mtw
