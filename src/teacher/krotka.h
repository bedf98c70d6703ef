#pragma once
// A dialog that walks through records one at a time. It keeps the navigation
// commands enabled as the position allows, an optional " 3 z 12 " counter on
// its bottom frame and an optional title numbered with the record; what the
// records are, and how one is shown, edited or added, a descendant says.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/dialog.h"

namespace mtw {
class TCountView;
}  // namespace mtw

namespace mtw::nauczyciel {

// Commands of the navigator.
enum : uint16_t {
    cmMNext = 170,
    cmMPrev = 171,
    cmMEdit = 172,
    cmMAdd = 173,
    cmMGoTo = 174,
};

// Flags of Stan.
enum : uint16_t {
    kr1 = 0,      // no flag
    krCount = 1,  // show the counter
    krTytul = 2,  // title: StdTyt, a blank and Numer
};

class TKrotka : public TDialog {
  public:
    // A title longer than 80 characters is cut to 80. With krCount the
    // counter is put on the bottom frame line.
    TKrotka(const TRect& bounds, std::string_view title, uint16_t stan);

    void HandleEvent(TEvent& event) override;
    // On cmValid the first record is shown; a source in error refuses.
    bool Valid(uint16_t command) override;

    virtual void SetStan(uint16_t stan, bool on);
    // Number of records.
    virtual int32_t IleRek() const { return 0; }
    // The record source is in error.
    virtual bool CzyBlad() const { return false; }
    // Current position, 1-based; 0 when there are no records.
    virtual int32_t PozycjaRek() const { return 0; }
    // Makes record N current; a descendant ignores an N out of range.
    virtual void UstalRek(int32_t /*N*/) {}
    // Size of the record SetData shows.
    virtual uint16_t RozmiarRek() const { return 0; }
    virtual void Edycja() {}
    virtual void Dopisanie() {}
    // Go to a record the user names; nothing by default.
    virtual void IdzDo() {}

    void SetNum(int32_t n) { Numer = n; }
    int32_t GetNum() const { return Numer; }
    // True when all the given flags are set.
    bool GetStan(uint16_t stan) const { return (Stan & stan) == stan; }
    const std::string& GetStdTyt() const { return StdTyt; }
    void SetStdTyt(std::string_view t);
    // Shows the current record, then the commands, title and counter.
    void RedrawDialog();
    // Enables the commands for the position, renews the title and counter.
    void Zmieniono();

    std::string StdTyt;
    int32_t Numer = 0;
    TCountView* Counter = nullptr;
    uint16_t Stan = kr1;

  protected:
    // Whether the current record may be edited and records added; a
    // descendant that shows records read-only answers false, and then
    // cmMEdit and cmMAdd are neither enabled nor obeyed.
    virtual bool CzyWolnoZmieniac() const { return true; }
    // Puts the counter on the bottom frame (with krCount) if it is not there
    // yet and fills it from PozycjaRek and IleRek. While TKrotka is being
    // built a descendant's records are not reachable, so the descendant
    // calls this again once they are attached.
    void UtworzLicznik();

  private:
    // Runs one of the record operations with the dialog hidden.
    void Ukryty(void (TKrotka::*op)());
};

}  // namespace mtw::nauczyciel
