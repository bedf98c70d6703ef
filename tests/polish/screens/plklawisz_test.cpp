// The keyboard emulation as the program sees it: keys come from the terminal,
// pass the Polish status line, and reach an input line or a status key.

#include <memory>

#include "platform/base/mazovia.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input_line.h"
#include "polish/plklawisz.h"
#include "polish/plstatusline.h"
#include "support/pl_fixture.h"

namespace mtw {
namespace {

constexpr uint16_t cmStatusF = 201;
constexpr uint16_t cmStatusA = 202;
constexpr uint16_t kLeftAltMods = kbAltShift | kbLeftAlt;  // what an Esc prefix gives
// The right Alt sets only the general Alt bit, so it is told from the left one by the absence of
// kbLeftAlt.
constexpr uint16_t kRightAltMods = kbAltShift;

// A dialog with one line, which records the commands that reach it.
class Probe : public TDialog {
  public:
    Probe() : TDialog(TRect(0, 0, 40, 6), "p") {
        line = Insert(std::make_unique<TInputLine>(TRect(2, 2, 30, 3), 20));
    }
    void HandleEvent(TEvent& e) override {
        // Caught before the dialog handles them and cleared, so each command is recorded once and
        // goes no further.
        if (e.what == evCommand &&
            (e.message.command == cmStatusF || e.message.command == cmStatusA)) {
            commands.push_back(e.message.command);
            ClearEvent(e);
            return;
        }
        TDialog::HandleEvent(e);
    }
    TInputLine* line;
    std::vector<uint16_t> commands;
};

// The program's status line with two status keys, as the programs have them.
class KeyApp : public plvision::TApplication {
  public:
    using plvision::TApplication::TApplication;
    std::unique_ptr<TView> InitStatusLine(TRect r) override {
        // Only the bottom row of the given rectangle is used.
        r.a.y = r.b.y - 1;
        return std::make_unique<plvision::TStatusLine>(
            r, std::vector<TStatusDef>{
                   TStatusDef(0, 0xFFFF).Key(kbAltF, cmStatusF).Key(kbAltA, cmStatusA)});
    }
};

class PlKlawiszTest : public testing::PlUiTest {
  protected:
    void SetUp() override {
        PlUiTest::SetUp();
        // the fixture's program, with the status keys
        auto t = std::make_unique<HeadlessTerminal>(80, 25);
        // Taken before the move, since app owns the terminal from then on; the tests script their
        // keys through this pointer.
        term = t.get();
        // The fixture's first program is destroyed before the new one is made, so the two never
        // exist at once.
        app.reset();
        app = std::make_unique<KeyApp>(std::move(t));
        app->Init();
    }
    // Runs the probe with the keys scripted so far.
    Probe& Run() {
        // Esc goes last and ends the dialog, so a test must script all its keys before calling
        // Run.
        term->Key(kbEsc);
        Exec(&probe);
        return probe;
    }
    Probe probe;
};

TEST_F(PlKlawiszTest, EitherAltTypesPolishLettersCapitalsWithShiftOrCapsLock) {
    term->Key(kbAltE, kLeftAltMods);
    term->Key(kbAltE, kLeftAltMods | kbLeftShift);
    term->Key(kbAltE, kRightAltMods | kbCapsState);
    // Shift and Caps Lock together cancel out, hence the small ę in fourth place.
    term->Key(kbAltE, kLeftAltMods | kbLeftShift | kbCapsState);
    term->Key(kbAltX, kLeftAltMods);
    term->Key(kbAltZ, kLeftAltMods);
    EXPECT_EQ(Run().line->data, MZ("ęĘĘęźż"));
    EXPECT_TRUE(probe.commands.empty());
}

TEST_F(PlKlawiszTest, EitherAltDropsOtherAltKeysSoStatusKeysOnAltDoNothing) {
    term->Key(kbAltF, kLeftAltMods).Key(kbAltQ, kLeftAltMods).Key(kbAltF3, kLeftAltMods);
    // Alt+A is bound to cmStatusA as well, but the emulation takes it first: it types ą and no
    // command is recorded.
    term->Key(kbAlt1, kLeftAltMods).Key(kbAltA, kLeftAltMods);
    Run();
    EXPECT_EQ(probe.line->data, MZ("ą"));
    EXPECT_TRUE(probe.commands.empty());
}

TEST_F(PlKlawiszTest, RightAltModeLeavesEscPrefixedKeysToTheFramework) {
    PrawyAlt = true;
    term->Key(kbAltA, kLeftAltMods);                // a status key now
    term->Key(kbAltA, kRightAltMods);               // ą
    term->Key(kbAltF, kRightAltMods);               // dropped
    term->Key(kbAltA, kRightAltMods | kbLeftCtrl);  // Ctrl+right Alt: not emulated
    Run();
    EXPECT_EQ(probe.line->data, MZ("ą"));
    // One cmStatusA comes from the left Alt and the other from Ctrl with the right Alt; the
    // converted and the dropped key give none.
    EXPECT_EQ(probe.commands, (std::vector<uint16_t>{cmStatusA, cmStatusA}));
}

TEST_F(PlKlawiszTest, WithTheEmulationOffAltKeysReachTheFramework) {
    Keyboard = false;
    term->Key(kbAltF, kLeftAltMods).Key(kbAltE, kLeftAltMods).Key(kbAltA, kLeftAltMods);
    Run();
    EXPECT_EQ(probe.line->data, "");
    EXPECT_EQ(probe.commands, (std::vector<uint16_t>{cmStatusF, cmStatusA}));
}

TEST_F(PlKlawiszTest, PolishLettersTypedAsTextArriveInEveryMode) {
    for (int mode = 0; mode < 3; ++mode) {
        Keyboard = mode != 0;
        PrawyAlt = mode == 1;
        term->Type("żółw");
    }
    term->Type("E").Key(kbShiftTab).Key(kbTab);  // no Alt: never changed
    EXPECT_EQ(Run().line->data, MZ("żółwżółwżółwE"));
}

TEST_F(PlKlawiszTest, ASwitchInTheOptionsTakesEffectWithTheNextKey) {
    // Then runs its function between the keys around it as they are read, not while they are
    // scripted. The first Alt+L gives ł, the second meets the emulation switched off and types
    // nothing, and the third gives Ł.
    term->Key(kbAltL, kLeftAltMods).Then([] { Keyboard = false; }).Key(kbAltL, kLeftAltMods);
    term->Then([] { Keyboard = true; }).Key(kbAltL, kLeftAltMods | kbLeftShift);
    EXPECT_EQ(Run().line->data, MZ("łŁ"));
}

TEST(KonwertujKlawisz, AConvertedKeyIsAPlainCharacterWithScanCodeZero) {
    // There is no fixture here, so the two globals are saved by hand. The checks are all EXPECT,
    // which lets a failing test still reach the lines that put them back.
    const bool keyboard = Keyboard, prawy = PrawyAlt;
    Keyboard = true;
    PrawyAlt = false;
    TEvent e = TEvent::KeyDown(kbAltO, kLeftAltMods | kbLeftShift);
    EXPECT_EQ(KonwertujKlawisz(e), PlKlawisz::kConverted);
    EXPECT_EQ(e.what, evKeyDown);
    // The letter's byte is the whole key code; the cast keeps a code above 0x7F from being
    // sign-extended.
    EXPECT_EQ(e.keyDown.keyCode, static_cast<uint8_t>(MZ("Ó")[0]));
    EXPECT_EQ(e.keyDown.ScanCode(), 0);
    EXPECT_EQ(e.keyDown.controlKeyState & kbAltShift, 0);
    TEvent f = TEvent::KeyDown(kbAltF, kLeftAltMods);
    EXPECT_EQ(KonwertujKlawisz(f), PlKlawisz::kDiscarded);
    EXPECT_EQ(f.what, evNothing);
    TEvent m = TEvent::Command(cmOK);
    EXPECT_EQ(KonwertujKlawisz(m), PlKlawisz::kPass);
    Keyboard = keyboard;
    PrawyAlt = prawy;
}

}  // namespace
}  // namespace mtw
