#pragma once
// The teacher program's application object: it owns the one open test (its
// questions and both headers), the test's file name, whether it has unsaved
// changes, and the rights of the person at the keyboard. The menu bar, the
// status line and the command dispatch live here; so do the commands on the
// open test.

#include <memory>
#include <optional>
#include <string>

#include "model/tnag.h"
#include "model/tnagtst.h"
#include "options/plapplication.h"
#include "platform/stream/collection.h"
#include "teacher/prawa.h"

namespace mtw {
class TClockView;
class THeapView;
}  // namespace mtw

namespace mtw::nauczyciel {

class MyApp : public plvision::TApplication {
  public:
    // On the user's terminal, or on the one given (tests).
    MyApp();
    explicit MyApp(std::unique_ptr<Terminal> terminal);
    // Releases the open test.
    ~MyApp() override;

    // The menu bar, status line, clock and heap view; no test, rights N; the
    // about box opens as soon as the event loop runs.
    void Init() override;
    std::unique_ptr<TView> InitMenuBar(TRect r) override;
    std::unique_ptr<TView> InitStatusLine(TRect r) override;
    // F1 anywhere opens the help for the context of what has the focus.
    void GetEvent(TEvent& event) override;
    TPalette GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void Idle() override;
    void OutOfMemory() override;

    // The test file commands.
    void NowyTest();
    // Whether the command that asks may go on: no unsaved changes, or they
    // were saved, or the teacher chose to drop them.
    bool SpytajCzyZapisac();
    void ZapiszTest();
    void OdczytajTest();
    void DodajPytanie();
    void PrzegladajPytania();
    void Testuj();
    void Ucz();
    void Opcje();
    void ZmienHaslo(int Nr);
    void ZwolnijTest();
    // ZwolnijTest, then a new empty test without a name, rights N.
    void ZwolnijZBladem();
    void ZapiszOpcjeOk();
    void OdczytajOpcjeOk();
    void Drukuj();
    void Importuj();
    void Info();
    void ZmienPrawa(TT T);
    // The administrator password: rights A when it is given right.
    void PodajHasloA();
    // Ends the program unless the teacher keeps an unsaved test.
    void Wyjscie();

    TClockView* Zegar = nullptr;
    THeapView* Sterta = nullptr;
    std::unique_ptr<TCollection> TestKol;
    std::unique_ptr<TNag> PytNag;
    std::unique_ptr<TNagTst> TstNag;
    bool CzyZapisano = true;
    std::optional<std::string> NazwaPliku;  // as the system spells paths (UTF-8)
    TT Prawo = TT::N;

  private:
    // The last save of the test failed: the next one asks for the name again
    // (filled in), so that a name that cannot be written is not for good.
    bool NazwaDoZmiany = false;
    // The wrong MTW_PRINT_STANDARD has been told (once a run is enough).
    bool OstrzezenieDrukuPokazane = false;
    // A new empty test in the slot (which must be empty).
    void NowyPustyTest();
    // The file name for a message (Mazovia), "" when there is none.
    std::string Nazwa() const;
    // Asks for a file name with the file dialog; nothing when cancelled.
    std::optional<std::string> PodajNazwePliku(const char* wzorzec, const std::string& tytul,
                                               const std::string& etykieta,
                                               const std::string& poczatkowa, uint8_t historia,
                                               uint16_t kontekst);
};

// The application while it exists.
extern MyApp* NaszProgram;

}  // namespace mtw::nauczyciel
