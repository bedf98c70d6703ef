#pragma once
// The options header of a test: random order of the questions, how the
// answers of choice questions are labelled, and the grading scale that turns
// points into a school grade from 1 to 6.

#include <array>
#include <cstdint>
#include <memory>

#include "model/blad_testu.h"
#include "platform/base/result.h"
#include "platform/stream/object.h"
#include "platform/stream/registry.h"

namespace mtw {

// Least percentages for grades 6, 5, 4, 3 and 2; below the last one is 1.
using TOceny = std::array<uint8_t, 5>;

struct TNaglowek {
    uint8_t Losowanie = 0;  // any value but 0: random order
    // Bit 0: letters (else digits); bit 1: capitals, counted only with bit 0.
    uint8_t Litera = 0;
    TOceny Oceny{};
    bool operator==(const TNaglowek&) const = default;
};

inline constexpr TNaglowek DefaultOpc{1, 1, {95, 90, 75, 60, 50}};

class TNag : public TObject {
  public:
    static constexpr uint16_t kStreamType = 1002;

    TNaglowek Nag = DefaultOpc;
    uint16_t Ver = 1;

    // A header with the default options.
    TNag() = default;
    // Reads a header after its type number, without a message. A version
    // other than 1 gives no header and the failure kWersjaOpcji ("Błąd odczytu
    // nagłówka pytań\rZła wersja"), a read error kOdczyt with the stream's
    // errno (BladTestu in the Error's kind).
    static Result<std::unique_ptr<TNag>> Wczytaj(TStream& s);
    // The stream type's loader: Wczytaj, any refusal as no header.
    static std::unique_ptr<TObject> Load(TStream& s);
    uint16_t StreamType() const override { return kStreamType; }
    void Store(TStream& s) const override;

    bool CzyLosowanie() const { return Nag.Losowanie != 0; }
    void SetLos(bool v) { Nag.Losowanie = v ? 1 : 0; }
    bool CzyLitera() const { return (Nag.Litera & 1) != 0; }
    bool CzyDLitera() const { return (Nag.Litera & 3) == 3; }
    void SetLit(bool v);
    void SetDLit(bool v);
    void SetOceny(const TOceny& o) { Nag.Oceny = o; }
    void GetOceny(TOceny& o) const { o = Nag.Oceny; }

    // The grade '1' to '6' for W1 points of W2. A percentage equal to a
    // threshold earns that grade; the thresholds are scanned from grade 2 up,
    // and the first one not reached fixes the grade. A maximum of 0 gives
    // nothing to reach: it is graded as 0 per cent.
    char PodajOcene(uint16_t W1, uint16_t W2) const;
};

extern const TStreamRec RNag;

}  // namespace mtw
