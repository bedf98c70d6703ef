#pragma once
// The test options dialog of the teacher program: random order of the
// questions, how the answers are numbered, and the least percentage for each
// grade from 6 down to 2. The dialog exchanges a 9-byte record; the mapping
// between that record and the test's options header lives here too, so that
// every command that sets a test's options does it the same way.

#include <array>
#include <cstdint>

#include "model/tnag.h"
#include "views/enter_dialog.h"

namespace mtw {

class TPktLine;

// Help contexts of the dialog and its controls.
enum : uint16_t {
    hcTOpcje = 26,
    hcTOLosowanie = 28,
    hcTONumerowanie = 29,
    hcTOOcena = 32,
};

// The record the dialog exchanges, in the order of its controls.
struct TOpcjeDane {
    uint16_t Losowanie = 0;  // bit 0: questions in random order
    uint16_t Litery = 0;     // 0 small letters, 1 capital letters, 2 digits
    TOceny Oceny{};          // least percentages for grades 6, 5, 4, 3 and 2

    static constexpr std::size_t kRozmiar = 9;
    using Bytes = std::array<uint8_t, kRozmiar>;
    Bytes ToBytes() const;
    static TOpcjeDane FromBytes(const Bytes& b);
    bool operator==(const TOpcjeDane&) const = default;
};

// The dialog's record for the options of `nag`.
TOpcjeDane OpcjeZNag(const TNag& nag);
// Stores the record into `nag`.
void OpcjeDoNag(const TOpcjeDane& dane, TNag& nag);

class TOpcje : public TEnterNextDialog {
  public:
    TOpcje();
    // The thresholds are typed freely, digit by digit, so a text may stand
    // for a number that does not fit a byte: OK is refused then, with the
    // focus on the line to correct.
    bool Valid(uint16_t command) override;

    // The five threshold lines, for grades 6 down to 2.
    std::array<TPktLine*, 5> Oc{};
};

// Runs the dialog on the options of `nag` and stores them back unless the
// teacher cancels. True when the dialog was confirmed. `zmieniono`, when
// given, tells whether the stored options differ from the ones before.
bool ZmienOpcje(TNag& nag, bool* zmieniono = nullptr);

}  // namespace mtw
