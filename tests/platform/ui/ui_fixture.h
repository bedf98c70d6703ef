#pragma once
// A program on a headless terminal, built fresh for every test, with the
// enabled commands restored afterwards (they are one set per process).

#include <gtest/gtest.h>

#include <memory>

#include "platform/term/headless_terminal.h"
#include "platform/ui/application.h"
#include "platform/ui/desktop.h"

namespace mtw {

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_commands_ = TView::GetCommands();
        auto t = std::make_unique<HeadlessTerminal>(width_, height_);
        term = t.get();
        app = std::make_unique<TApplication>(std::move(t));
        app->Init();
    }
    void TearDown() override {
        // The terminal goes with the program: a test that ended the program
        // has nothing left to play.
        if (app && term) {
            EXPECT_EQ(term->Pending(), 0u) << "script steps never played: their checks did not run";
        }
        app.reset();
        TView::SetCommands(saved_commands_);
        TView::commandSetChanged = false;
    }
    // Runs `view` modally on the desktop.
    uint16_t Exec(TView* view) { return TProgram::deskTop->ExecView(view); }

    int width_ = 80, height_ = 25;
    HeadlessTerminal* term = nullptr;
    std::unique_ptr<TApplication> app;

  private:
    TCommandSet saved_commands_;
};

}  // namespace mtw
