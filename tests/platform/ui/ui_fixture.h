#pragma once
// A program on a headless terminal, built fresh for every test, with the
// enabled commands restored afterwards (they are one set per process).

#include <gtest/gtest.h>

#include <memory>

#include "platform/term/headless_terminal.h"
#include "platform/ui/desktop.h"
#include "platform/ui/program.h"
#include "support/program_fixture.h"

namespace mtw {

class UiTest : public testing::ProgramFixture<TProgram> {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        auto t = std::make_unique<HeadlessTerminal>(width_, height_);
        term = t.get();
        app = std::make_unique<TProgram>(std::move(t));
        app->Init();
    }
    // Runs `view` modally on the desktop.
    uint16_t Exec(TView* view) { return TProgram::deskTop->ExecView(view); }

    int width_ = 80, height_ = 25;
};

}  // namespace mtw
