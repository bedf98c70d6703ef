#pragma once
// The programs' application base on a headless terminal, for the Polish
// views and dialogs: every message box is recorded instead of shown (with
// the view that had the focus when it came), and the program-wide switches
// these views follow are put back after each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "options/plapplication.h"
#include "options/saver_state.h"
#include "platform/term/headless_terminal.h"
#include "platform/ui/commands.h"
#include "platform/ui/desktop.h"
#include "platform/ui/msghook.h"
#include "polish/keyboard_state.h"
#include "polish/msglayout.h"
#include "polish/plstd.h"
#include "support/saved_switches.h"

namespace mtw::testing {

struct ShownMessage {
    std::string text;  // Mazovia
    uint16_t options;
    TView* focused;  // the desktop's focused control when it was shown
};

class PlUiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_.Take();
        plStandard = plMazovia;
        Keyboard = true;
        PrawyAlt = false;
        ScreenSaver = false;  // dialogs are tested without the saver getting in the way
        auto t = std::make_unique<HeadlessTerminal>(width_, height_);
        term = t.get();
        app = std::make_unique<plvision::TApplication>(std::move(t));
        app->Init();
        old_handler_ = SetMessageHandler([this](const std::string& text, uint16_t options) {
            messages.push_back({text, options, Focused()});
            return answer;
        });
    }
    void TearDown() override {
        // The terminal goes with the program: a test that ended the program
        // has nothing left to play.
        if (app && term) {
            EXPECT_EQ(term->Pending(), 0u) << "script steps never played: their checks did not run";
        }
        SetMessageHandler(std::move(old_handler_));
        app.reset();
        saved_.PutBack();
    }

    // The subviews of `g` that are of type T, in insertion order.
    template <class T>
    static std::vector<T*> All(TGroup* g) {
        std::vector<T*> out;
        for (TView* v : g->SubViews())
            if (auto* t = dynamic_cast<T*>(v)) out.push_back(t);
        return out;
    }

    // The innermost focused view under the desktop.
    static TView* Focused() {
        TView* v = TProgram::deskTop;
        while (auto* g = dynamic_cast<TGroup*>(v)) {
            if (!g->current) break;
            v = g->current;
        }
        return v;
    }
    uint16_t Exec(TView* view) { return TProgram::deskTop->ExecView(view); }
    // At the next wait the program gets `command`, as if a button sent it;
    // checks scripted after this see its outcome.
    void Press(uint16_t command) {
        term->Then([this, command] { app->PutEvent(TEvent::Command(command)); }).Pause(1);
    }
    // Clicks the middle of `view` on the screen.
    void ClickOn(const TView* view) {
        const TPoint p = view->MakeGlobal({view->size.x / 2, 0});
        term->Click(p.x, p.y);
    }

    int width_ = 80, height_ = 25;
    HeadlessTerminal* term = nullptr;
    std::unique_ptr<plvision::TApplication> app;
    std::vector<ShownMessage> messages;
    uint16_t answer = cmOK;

    // The handler the application installed, for tests that want real boxes
    // instead of the record.
    const MessageHandler& ApplicationHandler() const { return old_handler_; }

  private:
    SavedSwitches saved_;
    MessageHandler old_handler_;
};

}  // namespace mtw::testing
