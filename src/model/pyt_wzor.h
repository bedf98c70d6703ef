#pragma once
// The base of every question. It fixes the protocol by which the test run,
// the file commands, the browser, the import and printing use a question of
// either kind: construction from a stream and storing to it, two scoring
// queries, three screens, three per-event checks, the add and correct dialogs
// and the printout. A stored base question (stream type 10002) carries no
// data, gives no points, shows nothing and never takes an answer.

#include <cstdint>
#include <memory>

#include "platform/stream/object.h"
#include "platform/stream/registry.h"

namespace mtw {

class TOkienko_T;   // the window a question builds its screen in
struct TEvent;      // an event of the framework
struct TLiniaDruk;  // an element of a print list

class TPyt_Wzor : public TObject {
  public:
    static constexpr uint16_t kStreamType = 10002;

    TPyt_Wzor() = default;
    // Builds a base question; it reads nothing after its type number.
    static std::unique_ptr<TObject> Load(TStream& s);
    uint16_t StreamType() const override { return kStreamType; }
    void Store(TStream& s) const override;

    // The twelve operations of the protocol, in this order; the destructor
    // is the first. What the base does is what a base question does.
    ~TPyt_Wzor() override = default;
    // The most points the question can give.
    virtual uint8_t MaxPkt() const { return 0; }
    // Points of the answer last accepted by SprTst or SprNau; 0 before any.
    virtual uint8_t IlePkt() const { return 0; }
    // Place the question's views into the window: test, learning, and the
    // learning screen that shows the correct answers.
    virtual void Testuj(TOkienko_T& okno);
    virtual void Naucz(TOkienko_T& okno);
    virtual void Naucz_Pokaz_Odp(TOkienko_T& okno);
    // See every event before the window; true when it answered the question
    // (acknowledged the shown answer, for the third).
    virtual bool SprTst(TOkienko_T& okno, TEvent& event);
    virtual bool SprNau(TOkienko_T& okno, TEvent& event);
    virtual bool SprNau_Pokaz_Odp(TOkienko_T& okno, TEvent& event);
    // The add dialog for question IlePyt + 1; false when cancelled.
    virtual bool Dodaj(uint16_t IlePyt);
    // The correct dialog for question Poz of IleRek; false when cancelled.
    virtual bool Edytuj(uint16_t Poz, uint16_t IleRek);
    // Lays the question out for lines of SzerL characters into `Lista`, which
    // the caller then owns. The base sets it to none.
    virtual void Drukuj(std::unique_ptr<TLiniaDruk>& Lista, uint8_t SzerL);
};

using PPyt_Wzor = TPyt_Wzor*;

extern const TStreamRec RPyt_Wzor;

}  // namespace mtw
