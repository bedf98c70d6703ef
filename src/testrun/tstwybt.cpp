#include "testrun/tstwybt.h"

#include <algorithm>
#include <utility>

#include "model/pyt_dane.h"
#include "model/pyt_wpis.h"
#include "model/tnag.h"
#include "platform/base/clock.h"
#include "platform/base/mazovia.h"
#include "platform/stream/collection.h"
#include "platform/ui/button.h"
#include "platform/ui/commands.h"
#include "platform/ui/format_str.h"
#include "platform/ui/msghook.h"
#include "platform/ui/program.h"
#include "records/dziennik.h"
#include "records/plik_wynikow.h"
#include "testrun/losuj.h"
#include "testrun/okuczen.h"
#include "testrun/pktdial.h"
#include "views/count.h"
#include "views/plinputline.h"
#include "views/tytul.h"
#include "views/info.h"
#include "views/wykonaj.h"

namespace mtw {

TTstWybT* Zase = nullptr;
uint16_t HelpCtxDl = 0;

namespace {

// The record holds 16-bit totals.
uint16_t Lo16(int32_t v) {
    return static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF);
}

// Destroys the view a field refers to, if any, and clears the field.
template <class T>
void Zw(TGroup& okno, T*& v) {
    if (v) okno.Destroy(v);
    v = nullptr;
}
void Zw_PTytul(TGroup& okno, TTytul*& v) { Zw(okno, v); }
void Zw_PButton(TGroup& okno, TButton*& v) { Zw(okno, v); }
void Zw_PLine(TGroup& okno, TPlInputLine*& v) { Zw(okno, v); }

uint16_t IleW(const TCollection* kol) {
    return kol ? static_cast<uint16_t>(kol->Count()) : 0;
}

}  // namespace

std::unique_ptr<TTstWybT> TTstWybT::Init(TCollection* APytania, TNag* ANaglowek, bool ANauka,
                                         const std::string& ANazwa) {
    // A test without questions would leave a record of 0 points of 0 for a
    // test nobody took; its window refuses to run before anything is asked.
    const bool rekord = !ANauka && IleW(APytania) > 0;
    if (rekord && !Uczen_Init(ANazwa)) return nullptr;
    std::unique_ptr<TTstWybT> okno(new TTstWybT(APytania, ANaglowek, ANauka));
    okno->rekord_ = rekord;
    Zase = okno.get();
    return okno;
}

TTstWybT::TTstWybT(TCollection* APytania, TNag* ANaglowek, bool ANauka)
    : TOkienko_T(TRect(0, 0, 55, 10), "Test"), Pytania(APytania), Nauka(ANauka) {
    options |= ofCentered;
    flags &= static_cast<uint8_t>(~wfClose);
    Naglowek = ANaglowek;
    const uint16_t n = IlePyt();
    Counter = Insert(std::make_unique<TCountView>(TRect(5, 9, 20, 10)));
    Counter->SetCount(n);
    Counter->SetCurrent(1);
    const bool losowo = Nauka || (Naglowek && Naglowek->CzyLosowanie());
    if (n > 0 && losowo) Mieszaj(P, n);
}

TTstWybT::~TTstWybT() {
    // Only a run that wrote a record has a failure of its own to tell: a
    // learning run writes nothing, nor does a window that never ran.
    if (rekord_) {
        if (const Result<void> wyniki = Uczen_Done(); !wyniki) ShowBlad(wyniki.error().detail);
        if (const Result<void> dziennik = Dziennik_Done(); !dziennik)
            ShowBlad(dziennik.error().detail);
    }
    if (Zase == this) Zase = nullptr;
}

uint16_t TTstWybT::IlePyt() const {
    return IleW(Pytania);
}

TPyt_Wzor* TTstWybT::Pytanie(uint16_t nr) const {
    if (!Pytania || nr == 0) return nullptr;
    return Pytania->AtAs<TPyt_Wzor>(nr - 1);
}

uint16_t TTstWybT::Execute() {
    // Posted here rather than when the window is built: a window that is
    // refused before it runs leaves no command behind for the views after.
    PutEvent(TEvent::Command(cmMT));
    if (rekord_) Dziennik_Start(SumaNaglowka);
    return TOkienko_T::Execute();
}

void TTstWybT::HandleEvent(TEvent& event) {
    if (event.what == evCommand && event.message.command == cmMT) {
        Odczytaj();
        // After the last question too: no cmMT may outlive the run.
        EndPyt = false;
        if (CzyKoniec) {
            event.message.command = cmOK;
        } else {
            Testuj();
            ClearEvent(event);
        }
    }
    if (Nauka) {
        SprNau(event);
    } else {
        SprTst(event);
    }
    TOkienko_T::HandleEvent(event);
    // Enter that no question took: the dialog made it cmDefault, and with no
    // default button it moves the focus on.
    if (event.what == evBroadcast && event.message.command == cmDefault) {
        SelectNext(true);
        ClearEvent(event);
    }
    if (EndPyt) PutEvent(TEvent::Command(cmMT));
}

void TTstWybT::Odczytaj() {
    if (Ktore >= IlePyt()) {
        CzyKoniec = true;
        return;
    }
    ++Ktore;
    if (Counter) Counter->SetCurrent(Ktore);
    Pyt = P.empty() ? Pytanie(Ktore) : Pytanie(P[Ktore]);
}

void TTstWybT::Zwolnij() {
    Zw_PTytul(*this, Tytul);
    for (TTytul*& v : Odp) Zw_PTytul(*this, v);
    for (TButton*& v : Przycisk) Zw_PButton(*this, v);
    for (TPlInputLine*& v : InputLine) Zw_PLine(*this, v);
}

void TTstWybT::Testuj() {
    Zwolnij();
    if (!Pyt) return;
    if (!Nauka) {
        Pyt->Testuj(*this);
    } else if (St == ShwPyt) {
        Pyt->Naucz(*this);
    } else {
        Pyt->Naucz_Pokaz_Odp(*this);
    }
    pokazano_ = MonotonicMs();
}

uint16_t TTstWybT::NrWPliku() const {
    return P.empty() ? Ktore : P[Ktore];
}

void TTstWybT::Zapamietaj(uint8_t pkt) {
    const auto* q = dynamic_cast<const TPyt_Dane*>(Pyt);
    if (!rekord_ || !q) return;
    const uint64_t sekundy = (MonotonicMs() - pokazano_ + 500) / 1000;
    const uint8_t rodzaj = dynamic_cast<const TPyt_Wpis*>(q) ? kOdpWpis : kOdpWybor;
    Dziennik_Zapisz(NrWPliku(), pkt, q->MaxPkt(), rodzaj, q->NrOdp, q->Udzielona,
                    static_cast<uint16_t>(std::min<uint64_t>(sekundy, 0xFFFF)));
}

void TTstWybT::SprTst(TEvent& event) {
    // A finished question waits for the cmMT already posted: it must not
    // count a second time.
    if (!Pyt || EndPyt) return;
    if (!Pyt->SprTst(*this, event)) return;
    const uint8_t b = Pyt->IlePkt();
    Pkt[0] += b;
    Pkt[1] += Pyt->MaxPkt();
    // Before the points window, so the time spent on it is the question's own.
    Zapamietaj(b);
    if (Ktore != IlePyt()) PK(b, Pkt[0], Pkt[1]);
    EndPyt = true;
}

void TTstWybT::SprNau(TEvent& event) {
    if (!Pyt || EndPyt) return;
    if (St == ShwPyt) {
        if (!Pyt->SprNau(*this, event)) return;
        if (Pyt->IlePkt() == 0) {
            // Read the same position again, this time with its answer.
            --Ktore;
            St = ShwOdp;
        }
        EndPyt = true;
    } else if (Pyt->SprNau_Pokaz_Odp(*this, event)) {
        ClearEvent(event);
        EndPyt = true;
        St = ShwPyt;
        Zmieszaj();
        --Ktore;
    }
}

void TTstWybT::Zmieszaj() {
    const uint16_t n = IlePyt();
    if (P.empty() || Ktore == 0 || Ktore > n) return;
    const uint32_t w = Random(static_cast<uint32_t>(n - Ktore) + 1);
    std::swap(P[Ktore + w], P[Ktore]);
}

void TTstWybT::PK(uint8_t b, int32_t pkt, int32_t all) {
    const uint8_t max = Pyt ? Pyt->MaxPkt() : 0;
    auto okno = std::make_unique<TPktDial>(TRect(25, 2, 55, 5), PktText(b, max), pkt, all);
    okno->helpCtx = HelpCtxDl;
    // The runner leaves the window out when memory is short or the window
    // refuses; the record is brought up to date all the same, so that a run
    // cut off now still shows this answer.
    WykonajOknoDialogowe(std::move(okno));
    Uczen_Zapis_Pkt(Lo16(pkt), Lo16(all));
}

bool TTstWybT::Valid(uint16_t command) {
    switch (command) {
        case cmCancel:
            return true;
        case cmValid:
            // Said, not just refused: the teacher who forgot to add the
            // questions, or the student who chose such a test, sees why
            // nothing happens.
            if (IlePyt() == 0) {
                ShowMessage(MZ("Test nie zawiera pytań."), mfInformation | mfOKButton);
                return false;
            }
            return TOkienko_T::Valid(command);
        case cmReleasedFocus:
            return TOkienko_T::Valid(command);
        default:
            break;
    }
    if (!TOkienko_T::Valid(command)) return false;
    Hide();
    if (Nauka || IlePyt() == 0) return true;
    Uczen_Zapis_Pkt(Lo16(Pkt[0]), Lo16(Pkt[1]));
    // The test is over only once its record and its answers are found
    // where they were written (another workstation may have written over
    // them): read back, and written again where they are not.
    if (rekord_) {
        Uczen_Potwierdz();
        Dziennik_Potwierdz();
    }
    const TNag domyslny;
    const TNag& nag = Naglowek ? *Naglowek : domyslny;
    const char ocena = nag.PodajOcene(Lo16(Pkt[0]), Lo16(Pkt[1]));
    const std::string tekst =
        FormatStr(MZ("%d punktów z %d\rOcena: "), {Pkt[0], Pkt[1]}) + std::string(1, ocena);
    ShowMessage(tekst, mfInformation | mfOKButton);
    return true;
}

}  // namespace mtw
