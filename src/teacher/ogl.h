#pragma once
// The question browser "Przeglądanie pytań": the questions of the open test
// one at a time, text and answers wrapped into 13 lines, with next,
// previous, first (Ctrl-PgUp), last (Ctrl-PgDn), correct and add.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/pytanie.h"
#include "platform/stream/collection.h"
#include "teacher/krotka.h"

namespace mtw {
class TPyt_Wzor;
class TStatic;
}  // namespace mtw

namespace mtw::nauczyciel {

// Help contexts of the browser's buttons.
enum : uint16_t {
    hcPPEdycja = 66,
    hcPPdopisanie = 67,
    hcPPNastepne = 68,
    hcPPPoprzednie = 69,
};

constexpr int kLinieOgl = 13;
constexpr int kSzerLiniiOgl = 68;
// The 13 lines as the line views take them: a length byte and 68 characters.
using TLinie = std::array<std::string, kLinieOgl>;

// The lines that show a question's record: "Pytanie:", its text, an empty
// line, "Odpowiedzi:" and the answers up to the last one with text, each led
// by its letter; when the answers do not fit, the 13th line is 39 dots.
TLinie UlozLinie(const Pytanie& rec);

class TOgl : public TKrotka {
  public:
    // Browses `pytania` in place. Without `wolnoZmieniac` the questions can
    // only be looked at: correcting and adding are off.
    explicit TOgl(TCollection& pytania, bool wolnoZmieniac = true);

    int32_t IleRek() const override { return Pytania->Count(); }
    int32_t PozycjaRek() const override { return Poz; }
    void UstalRek(int32_t N) override;
    uint16_t RozmiarRek() const override { return kLinieOgl * (kSzerLiniiOgl + 1); }
    void Edycja() override;
    void Dopisanie() override;
    // Shows question Poz (the record argument is not used: the browser
    // reads its own collection).
    void SetData(std::span<const uint8_t> rec) override;

    // Something was corrected or added while the browser was open.
    bool Modyfikowano() const { return Zmieniono_; }

    TCollection* Pytania;
    uint16_t Poz = 0;
    TLinie Linie;
    std::array<TStatic*, kLinieOgl> Odp{};

  protected:
    bool CzyWolnoZmieniac() const override { return WolnoZmieniac; }
    // The kind of a new question: 1 choice, 2 written answer, other none.
    virtual uint16_t PodajRodzaj();
    // A new question of `rodzaj` after `IlePyt` others, through its add
    // dialog; none when the dialog is cancelled.
    virtual std::unique_ptr<TPyt_Wzor> NowePytanie(uint16_t rodzaj, uint16_t IlePyt);

  private:
    bool Zmieniono_ = false;
    bool WolnoZmieniac;
};

// Opens the browser on the test's questions and runs it until "Ok", Esc or
// the close box. Returns true when a question was corrected or added. When
// the person at the keyboard is not the administrator the browser does not
// open: the refusal is shown and the result is false.
bool PrzegladajPytania(TCollection& TestKol, bool CzyAdministrator);

}  // namespace mtw::nauczyciel
