#pragma once
// The life of a program under test on a headless terminal: the enabled
// commands are one set per process, so they are put back after each test, and
// a script that still has steps left when the test ends is a failure (their
// checks never ran). The fixtures that build a program derive from this.

#include <gtest/gtest.h>

#include <memory>

#include "platform/term/headless_terminal.h"
#include "platform/ui/view.h"

namespace mtw::testing {

template <class App>
class ProgramFixture : public ::testing::Test {
  protected:
    void SetUp() override { saved_commands_ = TView::GetCommands(); }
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

    HeadlessTerminal* term = nullptr;
    std::unique_ptr<App> app;

  private:
    TCommandSet saved_commands_;
};

}  // namespace mtw::testing
