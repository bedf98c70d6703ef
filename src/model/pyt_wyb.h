#pragma once
// The choice question: a text and two to four answers shown with labels, of
// which the student picks one by its key or button. The picked answer's
// points are the score; the maximum is the highest points of any answer, so
// several answers may earn full or partial points.

#include <memory>

#include "model/pyt_dane.h"

namespace mtw {

class TPyt_wyb : public TPyt_Dane {
  public:
    static constexpr uint16_t kStreamType = 1001;

    TPyt_wyb() = default;
    // A new question added by the teacher as question IlePyt + 1: the add
    // dialog fills it. No question when the teacher cancels.
    static std::unique_ptr<TPyt_wyb> Init(uint16_t IlePyt);
    // Reads the stored fields and derives the totals.
    static std::unique_ptr<TObject> Load(TStream& s);
    uint16_t StreamType() const override { return kStreamType; }

    // Accepts the answer whose key character is `c` (letters of either case):
    // IlePk := its points and true; false for any key that is not one of the
    // answers in play.
    bool WybierzZnak(char c);

    // The screens: the question with its labelled answers and one button per
    // answer (a test and a learning question), or with the rewarded answers
    // marked and one acknowledge button (the correct answer in learning).
    void Testuj(TOkienko_T& okno) override;
    void Naucz(TOkienko_T& okno) override;
    void Naucz_Pokaz_Odp(TOkienko_T& okno) override;
    // The answer buttons along the bottom of the window (Od false), or the
    // one wide acknowledge button (Od true). Sets RPrz.
    void StdButton(TOkienko_T& okno, bool Od);
    // No answer to choose from: the screen offers only the acknowledge button.
    bool BezWyboru() const { return IleOdp == 0; }

    // An answer key or button answers the question; any other character key
    // beeps and is dropped. In learning Esc ends the run.
    bool SprTst(TOkienko_T& okno, TEvent& event) override;
    bool SprNau(TOkienko_T& okno, TEvent& event) override;
    bool SprNau_Pokaz_Odp(TOkienko_T& okno, TEvent& event) override;

    // The add and correct dialogs; a choice question needs two answers.
    bool Dodaj(uint16_t IlePyt) override;
    bool Edytuj(uint16_t Poz, uint16_t IleRek) override;

    // The worksheet form: the text, a separator line and the answers in play.
    void Drukuj(std::unique_ptr<TLiniaDruk>& Lista, uint8_t SzerL) override;
};

extern const TStreamRec RPyt_Wyb;

}  // namespace mtw
