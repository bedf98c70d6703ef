#pragma once
// A program with a menu bar and a status line on a headless terminal, made
// fresh for each test. It records the commands it is sent, so a test can see
// what a key, a short-cut or a menu choice led to.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/term/headless_terminal.h"
#include "platform/ui/desktop.h"
#include "platform/ui/menubar.h"
#include "platform/ui/program.h"
#include "platform/ui/statusline.h"
#include "support/program_fixture.h"

namespace mtw {

// Commands of the test programs.
enum : uint16_t { cmOpen = 200, cmSave = 201, cmRun = 202, cmLearn = 203, cmInfoBox = 204 };

class TestApp : public TProgram {
  public:
    using MenuMaker = std::function<std::unique_ptr<TView>(TRect)>;

    TestApp(std::unique_ptr<Terminal> t, MenuMaker menu, MenuMaker status)
        : TProgram(std::move(t)), menu_(std::move(menu)), status_(std::move(status)) {}

    std::unique_ptr<TView> InitMenuBar(TRect r) override { return menu_ ? menu_(r) : nullptr; }
    std::unique_ptr<TView> InitStatusLine(TRect r) override {
        return status_ ? status_(r) : nullptr;
    }
    void HandleEvent(TEvent& event) override {
        TProgram::HandleEvent(event);
        if (event.what == evCommand && event.message.command >= 100) {
            commands.push_back(event.message.command);
            ClearEvent(event);
        }
    }

    std::vector<uint16_t> commands;

  private:
    MenuMaker menu_, status_;
};

class MenuAppTest : public testing::ProgramFixture<TestApp> {
  protected:
    // Builds the program; call once per test, before scripting.
    void Start(TestApp::MenuMaker menu, TestApp::MenuMaker status, int width = 80,
               int height = 25) {
        auto t = std::make_unique<HeadlessTerminal>(width, height);
        term = t.get();
        app = std::make_unique<TestApp>(std::move(t), std::move(menu), std::move(status));
        app->Init();
    }

    uint16_t Exec(TView* view) { return TProgram::deskTop->ExecView(view); }
};

// A status line with Alt-X for cmQuit, so that a script can end the program.
inline std::unique_ptr<TView> QuitStatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    std::vector<TStatusDef> defs;
    defs.push_back(TStatusDef(0, 0xFFFF)
                       .Item("~Alt-X~ Koniec", kbAltX, cmQuit)
                       .Key(kbF10, cmMenu)
                       .Key(kbAltF3, cmClose));
    return std::make_unique<TStatusLine>(r, std::move(defs));
}

}  // namespace mtw
