// The framework's contracts for modal runs, validation and the pending event.

#include <memory>

#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input_line.h"
#include "ui_fixture.h"

namespace mtw {
namespace {

// A dialog that refuses to end the first `refusals` times it is asked.
class StubbornDialog : public TDialog {
  public:
    StubbornDialog(int refusals) : TDialog(TRect(0, 0, 30, 8), "Test"), refusals_(refusals) {}
    // Logs each command before deciding, so a test can check how often and in what order it was
    // asked. A cmValid query is answered from valid_ok and uses up no refusal.
    bool Valid(uint16_t command) override {
        asked.push_back(command);
        if (command == cmValid) return valid_ok;
        // cmCancel skips the countdown: even with refusals left it goes straight to
        // TDialog::Valid.
        if (command != cmCancel && refusals_ > 0) {
            --refusals_;
            return false;
        }
        return TDialog::Valid(command);
    }
    std::vector<uint16_t> asked;
    bool valid_ok = true;

  private:
    int refusals_;
};

using ModalTest = UiTest;

TEST_F(ModalTest, EndModalEndsTheRunOnlyWhenValidAgrees) {
    StubbornDialog d(2);
    d.Insert(std::make_unique<TButton>(TRect(2, 4, 12, 6), "~O~k", cmOK, bfDefault));
    // Each Enter presses the default button, which asks to end with cmOK. The first two are
    // refused (refusals_ goes 2, 1, 0) and the dialog keeps running; the third reaches
    // TDialog::Valid and ends it.
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter);
    EXPECT_EQ(Exec(&d), cmOK);
    EXPECT_EQ(d.asked, (std::vector<uint16_t>{cmOK, cmOK, cmOK}));
    EXPECT_EQ(term->Pending(), 0u);
}

TEST_F(ModalTest, CancelEndsAtOnceAndTheDialogLeavesTheDesktop) {
    StubbornDialog d(5);
    term->Key(kbEsc);
    EXPECT_EQ(Exec(&d), cmCancel);
    // The dialog lives on the test's stack, so the desktop must have let go of it by the time
    // ExecView returns.
    EXPECT_EQ(d.owner, nullptr);
    EXPECT_FALSE(TProgram::deskTop->Has(&d));
    EXPECT_EQ(TProgram::deskTop->current, nullptr);
}

TEST_F(ModalTest, ValidViewAsksCmValidBeforeTheViewIsShown) {
    // The results are kept outside the view, because a refused Probe is already destroyed when
    // they are checked.
    struct Log {
        std::vector<uint16_t> asked;
        int draws = 0;
        bool destroyed = false;
    };
    struct Probe : TView {
        Probe(Log* l, bool ok) : TView(TRect(0, 0, 5, 1)), log(l), ok_(ok) {}
        ~Probe() override { log->destroyed = true; }
        bool Valid(uint16_t c) override {
            log->asked.push_back(c);
            return ok_;
        }
        void Draw() override { ++log->draws; }
        Log* log;
        bool ok_;
    };
    Log refused, accepted;
    // ValidView takes ownership: a refused view is destroyed and null comes back, while an
    // accepted one is handed back to the caller, not yet inserted or drawn.
    EXPECT_EQ(app->ValidView(std::make_unique<Probe>(&refused, false)), nullptr);
    EXPECT_EQ(refused.asked, std::vector<uint16_t>{cmValid});
    EXPECT_EQ(refused.draws, 0);
    EXPECT_TRUE(refused.destroyed);

    std::unique_ptr<Probe> ok = app->ValidView(std::make_unique<Probe>(&accepted, true));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(accepted.asked, std::vector<uint16_t>{cmValid});
    EXPECT_EQ(accepted.draws, 0);
    Probe* shown = TProgram::deskTop->Insert(std::move(ok));
    EXPECT_EQ(accepted.draws, 1);
    // The desktop owns the Probe by now and outlives this function. Left there, its destructor
    // would later write through log into a local that no longer exists.
    TProgram::deskTop->Remove(shown).reset();  // before the logs go
}

TEST_F(ModalTest, ValidViewRefusesEverythingWhenMemoryIsLow) {
    struct LowApp : TProgram {
        using TProgram::TProgram;
        bool LowMemory() override { return true; }
        void OutOfMemory() override { ++reports; }
        int reports = 0;
    };
    // TProgram keeps its desktop in a static pointer, so the fixture's program goes before another
    // is initialised.
    app.reset();
    auto t = std::make_unique<HeadlessTerminal>();
    auto low = std::make_unique<LowApp>(std::move(t));
    low->Init();
    EXPECT_EQ(low->ValidView(std::make_unique<TDialog>(TRect(0, 0, 20, 6), "x")), nullptr);
    EXPECT_EQ(low->reports, 1);
}

TEST_F(ModalTest, OnePendingEventTheSecondReplacesTheFirst) {
    app->PutEvent(TEvent::Command(100));
    app->PutEvent(TEvent::Command(101));
    TEvent e;
    app->GetEvent(e);
    EXPECT_EQ(e.what, evCommand);
    EXPECT_EQ(e.message.command, 101);
    term->SetIdleLimit(1000);
    app->GetEvent(e);
    // evNothing shows that command 100 was dropped, not queued behind 101.
    EXPECT_EQ(e.what, evNothing);
}

TEST_F(ModalTest, AnEmptyScriptFailsTheRunInsteadOfHanging) {
    TDialog d(TRect(0, 0, 30, 8), "Test");
    term->SetIdleLimit(500);
    EXPECT_THROW(Exec(&d), HeadlessScriptExhausted);
    // The run was unwound cleanly: the dialog is gone from the desktop.
    EXPECT_FALSE(TProgram::deskTop->Has(&d));
}

// The loop sleeps until input comes or until somebody asked for a pass: an
// idle handler that needs time says when, and gets its pass then; with
// nobody asking, half a second of nothing is one wait.
TEST_F(ModalTest, IdlePassesComeWhenAskedForAndOtherwiseTheLoopSleeps) {
    struct CountingApp : TProgram {
        using TProgram::TProgram;
        void Idle() override {
            TProgram::Idle();
            ++idles;
            // The request is made anew at each pass; the counts below depend on this repetition.
            if (every_ms) WakeWithin(every_ms);
        }
        int idles = 0;
        int every_ms = 0;
    };
    struct Case {
        int every_ms;
        int idles;  // one before each wait: the first, each wake-up, the Esc
        int waits;
    };
    // With 100 ms the passes fall at 0, 100, 200, 300, 400 and 500, which makes 6. With 30 ms
    // there are 17 from 0 to 480 and one more at 500, so 18. A wake-up after 1000 ms lies beyond
    // the pause and adds none to the 2 that come with no request.
    const Case cases[] = {{0, 2, 2}, {100, 6, 6}, {30, 18, 18}, {1000, 2, 2}};
    for (const Case& c : cases) {
        app.reset();
        auto t = std::make_unique<HeadlessTerminal>();
        HeadlessTerminal* ht = t.get();
        CountingApp a(std::move(t));
        a.Init();
        a.every_ms = c.every_ms;
        TDialog d(TRect(0, 0, 30, 8), "Test");
        ht->Pause(500).Key(kbEsc);
        const uint64_t start = ht->NowMs();
        const int waits = ht->Waits();
        EXPECT_EQ(TProgram::deskTop->ExecView(&d), cmCancel);
        // Wake-ups split the pause into shorter waits but must not lengthen it.
        EXPECT_EQ(ht->NowMs() - start, 500u) << c.every_ms;
        EXPECT_EQ(a.idles, c.idles) << c.every_ms;
        EXPECT_EQ(ht->Waits() - waits, c.waits) << c.every_ms;
    }
}

// A look for an event must not become a sleep until the user acts.
TEST_F(ModalTest, EventAvailLooksWithoutWaiting) {
    term->SetIdleLimit(0);
    EXPECT_FALSE(TProgram::deskTop->EventAvail());
    term->Key('a');
    EXPECT_TRUE(TProgram::deskTop->EventAvail());
    TEvent e;
    // The look did not consume the key: GetEvent still delivers it.
    app->GetEvent(e);
    EXPECT_EQ(e.what, evKeyDown);
}

TEST_F(ModalTest, NestedModalRunsReturnToTheOuterOne) {
    TDialog outer(TRect(0, 0, 40, 10), "Outer");
    outer.Insert(std::make_unique<TButton>(TRect(2, 6, 14, 8), "~I~nner", 200, bfNormal));
    struct Runner : TView {
        // Commands go to the current view first; this flag lets Runner see them afterwards, though
        // it is never the selected view.
        Runner() : TView(TRect(0, 0, 1, 1)) { options |= ofPostProcess; }
        void HandleEvent(TEvent& e) override {
            if (e.what == evCommand && e.message.command == 200) {
                TDialog inner(TRect(5, 5, 30, 10), "Inner");
                // The inner loop runs inside this handler, so the outer run stands still until
                // ExecView returns.
                result = TProgram::deskTop->ExecView(&inner);
                ClearEvent(e);
            }
        }
        uint16_t result = 0;
    };
    auto* runner = outer.Insert(std::make_unique<Runner>());
    // Alt-I presses the button, and the first Esc ends only the inner dialog. The check then runs
    // while the outer one waits, before the second Esc ends that too.
    term->Key(kbAltI).Key(kbEsc).Then([&] { EXPECT_EQ(runner->result, cmCancel); }).Key(kbEsc);
    EXPECT_EQ(Exec(&outer), cmCancel);
    EXPECT_EQ(runner->result, cmCancel);
}

}  // namespace
}  // namespace mtw
