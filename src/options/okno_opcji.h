#pragma once
// What the three option dialogs share: the record of three words they
// exchange, their shape (centred, "Ok" and "Anuluj", neither the default,
// Enter moving on), and the rules that fill the record from the options and
// store it back.

#include <array>
#include <cstdint>
#include <string_view>

#include "views/enter_dialog.h"

namespace mtw {

class TOpcjePrg;

struct TOkienko {
    uint16_t W1 = 0;
    uint16_t W2 = 0;
    uint16_t W3 = 0;

    using Bytes = std::array<uint8_t, 6>;
    Bytes ToBytes() const;
    static TOkienko FromBytes(const Bytes& b);
    bool operator==(const TOkienko&) const = default;
};

// Help contexts of the option dialogs.
enum : uint16_t {
    hcSOZZOpcje = 8,
    hcSOZZUruch = 9,
    hcEmuluj = 46,
    hcPlStd1 = 47,
    hcWygaszacz = 51,
    hcSOKPolska = 57,
};

// The saver delays the screen dialog offers, in seconds; 0 is "off".
constexpr std::array<uint16_t, 6> kCzasyWygaszacza = {0, 30, 60, 300, 600, 1800};

// The entry of the saver list that a delay shows as. A delay that is not in
// the list (an options file written elsewhere) shows as the nearest entry
// that is not "off", the shorter one of two equally near, so that the
// saver does not switch itself off when the dialog is only looked at.
uint16_t IndeksCzasu(uint16_t czas);

TOkienko WypelnijEkran(const TOpcjePrg& o);
void ZapiszEkran(const TOkienko& r, TOpcjePrg& o);
TOkienko WypelnijKlawiature(const TOpcjePrg& o);
void ZapiszKlawiature(const TOkienko& r, TOpcjePrg& o);
TOkienko WypelnijZapis(const TOpcjePrg& o);
void ZapiszZapis(const TOkienko& r, TOpcjePrg& o);

class TOknoOpcji : public TEnterNextDialog {
  protected:
    TOknoOpcji(int width, int height, std::string_view title);
    // "Ok" and "Anuluj" on row `y` (two rows high); selects the first control.
    void Zakoncz(int y);
};

// The screen dialog: letter standard, screen glyphs, saver delay.
class TOkno1 : public TOknoOpcji {
  public:
    TOkno1();
};

// The keyboard dialog: no emulation, right Alt, both Alts.
class TOkno2 : public TOknoOpcji {
  public:
    TOkno2();
};

// The saving dialog: options at exit, run log.
class TOkno3 : public TOknoOpcji {
  public:
    TOkno3();
};

// Run a dialog on the options; unless cancelled the choice is stored and
// put into effect at once.
void OpcjeEkranu(TOpcjePrg& o);
void OpcjeKlawiatury(TOpcjePrg& o);
void OpcjeZapisu(TOpcjePrg& o);

}  // namespace mtw
