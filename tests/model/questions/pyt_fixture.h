#pragma once
// Questions shown in a window of their own on the headless terminal. The
// window passes every event to the check of its mode first, as the test run
// does, and ends its modal run when the check accepts.

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/model_support.h"
#include "model/pyt_ekran.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "model/tnag.h"
#include "platform/base/mazovia.h"
#include "platform/ui/button.h"
#include "support/pl_fixture.h"
#include "views/count.h"
#include "views/okienko_t.h"
#include "views/plinputline.h"
#include "views/tytul.h"

namespace mtw::testing {

enum class Tryb { kBrak, kTest, kNauka, kOdpowiedz };

class OknoProby : public TOkienko_T {
  public:
    OknoProby(TPyt_Wzor& q, TNag* nag, Tryb tryb)
        : TOkienko_T(TRect(0, 0, 55, 10), "Test"), q_(q), tryb_(tryb) {
        flags = wfMove;
        Naglowek = nag;
        Counter = Insert(std::make_unique<TCountView>(TRect(5, 9, 20, 10)));
        Counter->SetCount(4);
        Counter->SetCurrent(1);
    }
    void HandleEvent(TEvent& event) override {
        bool przyjete = false;
        switch (tryb_) {
            case Tryb::kTest:
                przyjete = q_.SprTst(*this, event);
                break;
            case Tryb::kNauka:
                przyjete = q_.SprNau(*this, event);
                break;
            case Tryb::kOdpowiedz:
                przyjete = q_.SprNau_Pokaz_Odp(*this, event);
                break;
            case Tryb::kBrak:
                break;
        }
        if (przyjete) {
            ++odpowiedzi;
            // The test run moves on at once; a key left to the buttons would
            // press one after the window closed.
            ClearEvent(event);
            EndModal(cmOK);
        }
        TOkienko_T::HandleEvent(event);
    }
    int odpowiedzi = 0;

  private:
    TPyt_Wzor& q_;
    Tryb tryb_;
};

// The texts in UTF-8, as the tests write them.
inline Pytanie RekordPl(const std::string& pytanie,
                      const std::vector<std::pair<std::string, uint8_t>>& odpowiedzi,
                      uint8_t rozmiar = 0) {
    Pytanie p;
    p.Pytanie = Utf8ToMazovia(pytanie);
    for (std::size_t i = 0; i < odpowiedzi.size() && i < 4; ++i) {
        p.Odpowiedzi[i].Odpowiedz = Utf8ToMazovia(odpowiedzi[i].first);
        p.Odpowiedzi[i].Pkt = odpowiedzi[i].second;
    }
    p.Rozmiar = rozmiar;
    return p;
}

// A text of exactly 255 characters: words of `litera` and a number, so that
// every word is known and unique.
inline std::string Dlugi(char litera) {
    std::string s;
    for (int i = 1; s.size() < 255; ++i) {
        char slowo[16];
        std::snprintf(slowo, sizeof slowo, "%c%03d ", litera, i);
        s += slowo;
    }
    s.resize(255);
    return s;
}

class PytUiTest : public PlUiTest {
  protected:
    TPoint Pulpit() const { return TProgram::deskTop->size; }
    // The words of the window's rows as the screen shows them now.
    static std::string Wiersze(const HeadlessTerminal& t, const TView& okno) {
        std::string s;
        const TPoint o = okno.MakeGlobal({0, 0});
        for (int y = 0; y < okno.size.y; ++y) s += t.Text(o.x, o.y + y, okno.size.x) + "\n";
        return s;
    }
    void SetUp() override {
        PlUiTest::SetUp();
        naglowek.SetLit(true);
        naglowek.SetDLit(true);
    }
    // Options with capital letters (the default header has small ones).
    TNag naglowek;
};

}  // namespace mtw::testing
