#pragma once
// The student program: an about box, then two small menus in the middle of
// the screen (choose a test or quit; take it as a test, learn from it or go
// back). The whole dialogue with the student runs inside the handling of the
// one command the program posts to itself when it starts.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/tnag.h"
#include "model/tnagtst.h"
#include "options/plapplication.h"
#include "platform/stream/collection.h"

namespace mtw {
class TClockView;
class THeapView;
}  // namespace mtw

namespace mtw::zdajacy {

class TMenuWSrodku;

class MyApp : public plvision::TApplication {
  public:
    MyApp();
    explicit MyApp(std::unique_ptr<Terminal> terminal);
    ~MyApp() override;

    void Init() override;
    std::unique_ptr<TView> InitMenuBar(TRect r) override;
    std::unique_ptr<TView> InitStatusLine(TRect r) override;
    void HandleEvent(TEvent& event) override;
    void OutOfMemory() override;
    void Idle() override;

    // Chooses and loads a test; returns the chooser's closing command
    // (cmCancel when nothing was chosen).
    uint16_t OdczytajTest();
    // Runs the loaded test as a test (with the student's data and a record
    // in the results file) or as a learning run. Without a loaded test both
    // refuse with a message and leave no record.
    void Testuj();
    void Ucz();
    void ZwolnijTest();
    void Info();

    // The menu flow: the about box, both menus, and the program's end.
    void Poczatek();
    void O();
    void Zacznij();
    void Menu1();
    void Menu2();

    bool CzyTestWczytany() const { return TestKol && PytNag && TstNag; }

    TClockView* Zegar = nullptr;
    THeapView* Sterta = nullptr;
    std::unique_ptr<TCollection> TestKol;
    std::unique_ptr<TNag> PytNag;
    std::unique_ptr<TNagTst> TstNag;
    bool CzyZapisano = true;
    // The chosen test's full path as spelt on disk; none before a choice.
    std::optional<std::string> NazwaPliku;

  private:
    // Whether a test is loaded; otherwise says so to the student.
    bool SprawdzTest();

    std::unique_ptr<TMenuWSrodku> menu1_;
    std::unique_ptr<TMenuWSrodku> menu2_;
};

// The box sizes of the two menus.
inline constexpr int kMenu1Szer = 19, kMenu1Wys = 5;
inline constexpr int kMenu2Szer = 14, kMenu2Wys = 6;

}  // namespace mtw::zdajacy
