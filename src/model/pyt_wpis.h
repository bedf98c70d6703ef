#pragma once
// The written-answer question: the student types the answer, which must equal
// one of up to four accepted answers exactly, each with its own points, so a
// full answer and shorter or other forms can earn different scores.

#include <memory>
#include <string>
#include <string_view>

#include "model/pyt_dane.h"

namespace mtw {

class TPyt_Wpis : public TPyt_Dane {
  public:
    static constexpr uint16_t kStreamType = 10003;

    TPyt_Wpis() = default;
    // A new question added by the teacher as question IlePyt + 1: the add
    // dialog fills it. No question when the teacher cancels.
    static std::unique_ptr<TPyt_Wpis> Init(uint16_t IlePyt);
    static std::unique_ptr<TObject> Load(TStream& s);
    uint16_t StreamType() const override { return kStreamType; }

    // A question made from a record (the import): the record's texts, points
    // and Rozmiar, the totals derived. It never fails.
    static std::unique_ptr<TPyt_Wpis> OdczytajZPliku(const Pytanie& rec);

    // Judges a typed answer. An empty text is no answer: false, nothing
    // changes. Any other text answers the question: IlePk := the points of
    // the first accepted answer in play equal to it, else 0; true.
    bool OcenTekst(const std::string& S);

    // The screens: the question and an input line for the answer (a test and
    // a learning question), or the question with every accepted answer
    // listed and marked and one acknowledge button (learning).
    void Testuj(TOkienko_T& okno) override;
    void Naucz(TOkienko_T& okno) override;
    void Naucz_Pokaz_Odp(TOkienko_T& okno) override;
    // The acknowledge button of the learning screen.
    void StdButton(TOkienko_T& okno);

    // Enter judges the typed answer (an empty line beeps); a test swallows
    // Esc, learning lets it end the run.
    bool SprTst(TOkienko_T& okno, TEvent& event) override;
    bool SprNau(TOkienko_T& okno, TEvent& event) override;
    bool SprNau_Pokaz_Odp(TOkienko_T& okno, TEvent& event) override;

    // The add and correct dialogs; a written answer needs one accepted answer.
    bool Dodaj(uint16_t IlePyt) override;
    bool Edytuj(uint16_t Poz, uint16_t IleRek) override;

    // The worksheet form: the text, a separator line and the answers in play.
    void Drukuj(std::unique_ptr<TLiniaDruk>& Lista, uint8_t SzerL) override;
};

// Typed and accepted answers match as byte strings: case, every space and
// each Polish letter's Mazovia code count.
bool TakaSamaOdpowiedz(std::string_view typed, std::string_view accepted);

extern const TStreamRec RPyt_Wpis;

}  // namespace mtw
