#pragma once
// The window in which a student goes through the questions of a loaded test,
// as a test (each answer scored, a points window after each but the last, a
// summary with the grade at the end, the result record kept up to date) or
// as a learning run (each answer judged at once; a wrong one shows the
// correct answer and the question comes back later; nothing is recorded).
//
// The window draws nothing of a question: it owns the order, the position,
// the totals and the end of the run, lets the current question build its
// views in it, and gives every event to the question's check first.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "views/okienko_t.h"

namespace mtw {

class TCollection;
class TNag;
class TPyt_Wzor;

// The window sends itself this to go on to the next question.
enum : uint16_t { cmMT = 219 };

// What a learning run shows of the current question.
enum TSt : uint8_t {
    ShwOdp = 0,  // its correct answer, after a wrong one
    ShwPyt = 1,  // the question, to be answered
};

class TTstWybT : public TOkienko_T {
  public:
    // Builds the window on the test's questions and options header, both
    // borrowed for the window's life (either may be null: no test loaded).
    // A test first asks for the student's data and writes the record of the
    // run under the name `ANazwa` (the test file's name and extension); a
    // cancelled data dialog gives no window. A test without questions asks
    // nothing and writes nothing: its window refuses to run (Valid).
    // Sets Zase to the new window.
    static std::unique_ptr<TTstWybT> Init(TCollection* APytania, TNag* ANaglowek, bool ANauka,
                                          const std::string& ANazwa);
    // Tells a test's results-file failure, once, when the run is over.
    ~TTstWybT() override;

    // Posts the first cmMT as the window starts running.
    uint16_t Execute() override;
    void HandleEvent(TEvent& event) override;
    // cmValid: only a window with questions runs. cmCancel: at once, with
    // no summary. Any other ending (cmOK after the last question): in a
    // test, the final record and the summary with the grade.
    bool Valid(uint16_t command) override;

    // The per-event checks of a test and of a learning run.
    virtual void SprTst(TEvent& event);
    virtual void SprNau(TEvent& event);

    // Moves on to the next position, or sets CzyKoniec after the last.
    void Odczytaj();
    // Shows the current question in place of the previous one.
    void Testuj();
    // Removes the previous question's views.
    void Zwolnij();
    // Swaps the current question with one at a random later position (or
    // leaves it where it is).
    void Zmieszaj();
    // The points window for `b` points of the current question, then the
    // record brought up to `pkt` of `all`.
    void PK(uint8_t b, int32_t pkt, int32_t all);

    // The number of questions (0 without a collection).
    uint16_t IlePyt() const;

    TCollection* Pytania = nullptr;  // not owned
    TPyt_Wzor* Pyt = nullptr;        // the current question; not owned
    uint16_t Ktore = 0;              // position of the current question, from 1
    bool CzyKoniec = false;          // the position ran past the last question
    bool EndPyt = true;              // the current question is done: on to the next
    std::array<int32_t, 2> Pkt{};    // points so far, maximum of the questions so far
    // P[k] is the number (from 1) of the question asked at position k; empty
    // when the questions go in the collection's order.
    std::vector<uint16_t> P;
    bool Nauka = false;
    TSt St = ShwPyt;
    // The test file header's checksum, for the answers journal: the caller
    // sets it before the window runs.
    uint16_t SumaNaglowka = 0;

  private:
    TTstWybT(TCollection* APytania, TNag* ANaglowek, bool ANauka);
    bool rekord_ = false;  // the run has a record in the results file
    uint64_t pokazano_ = 0;  // when the current question was shown (monotonic ms)
    // The current question's number in the test file, from 1.
    uint16_t NrWPliku() const;
    // The answered question in the answers journal.
    void Zapamietaj(uint8_t pkt);
    // The question numbered `nr` (from 1), null if that item is none.
    TPyt_Wzor* Pytanie(uint16_t nr) const;
};

// The running window; every question operation builds its views in it.
extern TTstWybT* Zase;
// The help context of the points window (the student program: 7).
extern uint16_t HelpCtxDl;

}  // namespace mtw
