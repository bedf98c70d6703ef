#pragma once
// A question of the tests' own making, in place of the real question kinds:
// it shows "Pytanie <id>" with one button, answers on a digit key with that
// many points (or on its button with the points it was given), and notes
// every screen it builds, so that tests see the order of the run.
//
// In a learning run the key 'x' answers wrongly the first time the question
// is asked and rightly every later time; any key but Esc acknowledges the
// shown answer. In a test Esc is swallowed, as the real questions do, and 'q'
// ends the run with cmCancel, as a question may.

#include <memory>
#include <string>
#include <vector>

#include "model/pyt_wzor.h"
#include "platform/stream/collection.h"
#include "platform/ui/button.h"
#include "platform/ui/event.h"
#include "platform/term/keys.h"
#include "views/count.h"
#include "views/okienko_t.h"
#include "views/plinputline.h"
#include "views/tytul.h"

namespace mtw::testing {

// One screen a question built: 'T' test, 'N' learning, 'O' correct answer;
// the question's id and the counter's number at that moment.
struct Ekran {
    char rodzaj;
    int id;
    int licznik;
    bool operator==(const Ekran&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Ekran& e) {
    return os << e.rodzaj << e.id << "@" << e.licznik;
}

class TPytTest : public TPyt_Wzor {
  public:
    static constexpr uint16_t kPrzycisk = 220;

    TPytTest(int id, uint8_t max, std::vector<Ekran>* log, uint8_t za_przycisk = 0)
        : id_(id), max_(max), za_przycisk_(za_przycisk), log_(log) {}

    uint8_t MaxPkt() const override { return max_; }
    uint8_t IlePkt() const override { return ile_; }
    void Testuj(TOkienko_T& okno) override { Pokaz(okno, 'T'); }
    void Naucz(TOkienko_T& okno) override {
        ++pytany_;
        Pokaz(okno, 'N');
    }
    void Naucz_Pokaz_Odp(TOkienko_T& okno) override { Pokaz(okno, 'O'); }

    bool SprTst(TOkienko_T& okno, TEvent& e) override {
        if (e.what == evCommand && e.message.command == kPrzycisk) {
            ile_ = za_przycisk_;
            okno.ClearEvent(e);
            return true;
        }
        if (e.what != evKeyDown) return false;
        if (e.keyDown.keyCode == kbEsc) {
            okno.ClearEvent(e);
            return false;
        }
        if (e.keyDown.CharCode() == 'q') {
            okno.ClearEvent(e);
            okno.EndModal(cmCancel);
            return false;
        }
        return Cyfra(okno, e);
    }
    bool SprNau(TOkienko_T& okno, TEvent& e) override {
        if (e.what == evKeyDown && e.keyDown.CharCode() == 'x') {
            ile_ = pytany_ >= 2 ? 1 : 0;
            okno.ClearEvent(e);
            return true;
        }
        return Cyfra(okno, e);
    }
    bool SprNau_Pokaz_Odp(TOkienko_T&, TEvent& e) override {
        return e.what == evKeyDown && e.keyDown.keyCode != kbEsc;
    }

    int id() const { return id_; }
    // Shows an input line before the button, as a second control.
    bool z_linia = false;

  private:
    bool Cyfra(TOkienko_T& okno, TEvent& e) {
        if (e.what != evKeyDown) return false;
        const uint8_t c = e.keyDown.CharCode();
        if (c < '0' || c > '9') return false;
        ile_ = static_cast<uint8_t>(c - '0');
        okno.ClearEvent(e);
        return true;
    }
    void Pokaz(TOkienko_T& okno, char rodzaj) {
        okno.Tytul = okno.Insert(
            std::make_unique<TTytul>(TRect(4, 2, 40, 3), "Pytanie " + std::to_string(id_)));
        if (z_linia) {
            okno.InputLine[0] =
                okno.Insert(std::make_unique<TPlInputLine>(TRect(16, 5, 40, 6), 20));
            okno.InputLine[0]->Select();
        }
        okno.Przycisk[0] = okno.Insert(
            std::make_unique<TButton>(TRect(4, 5, 14, 7), "~A~)", kPrzycisk, bfNormal));
        if (log_) log_->push_back({rodzaj, id_, okno.Counter ? okno.Counter->Current : -1});
    }

    int id_;
    uint8_t max_;
    uint8_t za_przycisk_;
    std::vector<Ekran>* log_;
    uint8_t ile_ = 0;
    int pytany_ = 0;
};

}  // namespace mtw::testing
