// The checks of both question kinds, which see every event of the test run
// window before the window handles it. A choice question is answered by one
// key (or its button); a written answer by Enter on a non-empty line. Keys
// that answer nothing sound the bell through the terminal, which knows how
// to ring it without writing into the screen.

#include "model/pyt_ekran.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/ui/program.h"
#include "views/okienko_t.h"
#include "views/plinputline.h"

namespace mtw {

namespace {

void Dzwonek() {
    if (TProgram::application) TProgram::application->Beep();
}

bool CzyEsc(const TEvent& event) {
    return event.what == evKeyDown && event.keyDown.keyCode == kbEsc;
}

// Esc in learning ends the run. The key is used up here, or the dialog
// would leave a cmCancel behind for whatever runs after the window.
bool KoniecNauki(TOkienko_T& okno, TEvent& event) {
    if (!CzyEsc(event)) return false;
    okno.EndModal(cmCancel);
    okno.ClearEvent(event);
    return true;
}

// The acknowledge of a shown answer: its button or any character key.
bool Potwierdzenie(TOkienko_T& okno, TEvent& event) {
    if (KoniecNauki(okno, event)) return false;
    if (event.what == evCommand) return event.message.command == cmA;
    return event.what == evKeyDown && event.keyDown.CharCode() != 0;
}

// A choice question with no answer to choose (a file made by hand can hold
// one) would otherwise stop a test for good, since Esc cannot end a test: it
// shows the acknowledge button, and that or any character key moves on with
// no points.
bool BezOdpowiedzi(TOkienko_T& okno, TEvent& event) {
    if (CzyEsc(event)) {
        okno.ClearEvent(event);
        return false;
    }
    const bool dalej = (event.what == evCommand && event.message.command == cmA) ||
                       (event.what == evKeyDown && event.keyDown.CharCode() != 0);
    if (dalej) okno.ClearEvent(event);
    return dalej;
}

}  // namespace

// ---------------------------------------------------------------- choice

bool TPyt_wyb::SprTst(TOkienko_T& okno, TEvent& event) {
    PilnujPulpitu(*this, okno, event);
    if (IleOdp == 0) return BezOdpowiedzi(okno, event);
    if (event.what == evCommand) {
        const uint16_t c = event.message.command;
        if (c < cmA || c > cmD) return false;
        // A button stands for the key of its answer.
        event = TEvent::KeyDown(static_cast<uint8_t>(Znak + (c - cmA)));
    }
    if (event.what != evKeyDown || event.keyDown.CharCode() == 0) return false;
    event.keyDown.SetCharCode(UpCase(event.keyDown.CharCode()));
    if (WybierzZnak(static_cast<char>(event.keyDown.CharCode()))) return true;
    Dzwonek();
    okno.ClearEvent(event);
    return false;
}

bool TPyt_wyb::SprNau(TOkienko_T& okno, TEvent& event) {
    PilnujPulpitu(*this, okno, event);
    if (KoniecNauki(okno, event)) return false;
    return SprTst(okno, event);
}

bool TPyt_wyb::SprNau_Pokaz_Odp(TOkienko_T& okno, TEvent& event) {
    PilnujPulpitu(*this, okno, event);
    return Potwierdzenie(okno, event);
}

// -------------------------------------------------------- written answer

namespace {

// Enter judges the line; it never reaches the window.
bool Wpisana(TPyt_Wpis& q, TOkienko_T& okno, TEvent& event, bool& odpowiedz) {
    if (event.what != evKeyDown || event.keyDown.keyCode != kbEnter) return false;
    okno.ClearEvent(event);
    const TPlInputLine* linia = okno.InputLine[0];
    odpowiedz = q.OcenTekst(linia ? linia->data : std::string());
    if (!odpowiedz) Dzwonek();
    return true;
}

}  // namespace

bool TPyt_Wpis::SprTst(TOkienko_T& okno, TEvent& event) {
    PilnujPulpitu(*this, okno, event);
    bool odpowiedz = false;
    if (Wpisana(*this, okno, event, odpowiedz)) return odpowiedz;
    // Esc does nothing in a test.
    if (CzyEsc(event)) okno.ClearEvent(event);
    return false;
}

bool TPyt_Wpis::SprNau(TOkienko_T& okno, TEvent& event) {
    PilnujPulpitu(*this, okno, event);
    bool odpowiedz = false;
    Wpisana(*this, okno, event, odpowiedz);
    return odpowiedz;
}

bool TPyt_Wpis::SprNau_Pokaz_Odp(TOkienko_T& okno, TEvent& event) {
    PilnujPulpitu(*this, okno, event);
    return Potwierdzenie(okno, event);
}

}  // namespace mtw
