#pragma once
// The student program on a headless terminal, made fresh for each test in a
// directory of its own: every message of the system is recorded (and
// answered OK) instead of shown, the results file goes to that directory, and
// the program-wide switches are put back afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/plik_testu.h"
#include "options/saver_state.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "platform/term/code_page.h"
#include "platform/term/headless_terminal.h"
#include "platform/term/keys.h"
#include "platform/ui/commands.h"
#include "platform/ui/msghook.h"
#include "platform/ui/view.h"
#include "polish/keyboard_state.h"
#include "polish/msglayout.h"
#include "polish/plglyphs.h"
#include "polish/plstd.h"
#include "student/myapp.h"
#include "support/saved_switches.h"

namespace mtw::testing {

struct Recorded {
    std::string text;  // Mazovia
    uint16_t options;
};

class StudentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_.Take();
        plStandard = plMazovia;
        Keyboard = false;
        PrawyAlt = false;
        ScreenSaver = false;
        const std::string here = std::filesystem::current_path().string();
        SetEnvironmentSetting("MTW_RESULTS_DIR", here.c_str());
        RegisterTestTypes();
        LoadPlGlyphs();  // so that the screen reads back as Polish letters
    }
    void TearDown() override {
        Stop();
        SetEnvironmentSetting("MTW_RESULTS_DIR", std::nullopt);
        ClearVideoGlyphs();
        saved_.PutBack();
    }

    // The program, its about box waiting for the script (after the one
    // there is, which ends).
    void Start(int width = 80, int height = 25) {
        Stop();
        messages.clear();
        auto t = std::make_unique<HeadlessTerminal>(width, height);
        term = t.get();
        app = std::make_unique<zdajacy::MyApp>(std::move(t));
        app->Init();
        old_handler_ = SetMessageHandler([this](const std::string& text, uint16_t options) {
            messages.push_back({text, options});
            return cmOK;
        });
    }
    void Run() { app->Run(); }
    // Ends the program there is (nothing when there is none).
    void Stop() {
        if (!app) return;
        if (term) {
            EXPECT_EQ(term->Pending(), 0u) << "script steps never played: their checks did not run";
        }
        SetMessageHandler(std::move(old_handler_));
        app.reset();
        term = nullptr;
    }
    // From here on the program shows its message boxes, as for the student.
    void RealBoxes() { SetMessageHandler(old_handler_); }

    static void Sample(const std::string& name, const std::string& as = {}) {
        std::filesystem::copy_file(std::string(MTW_SOURCE_DIR) + "/samples/" + name,
                                   as.empty() ? name : as);
    }
    static std::string Here(const std::string& name) {
        return (std::filesystem::current_path() / name).string();
    }
    bool OnScreen(const std::string& utf8) const { return term->Find(utf8).first >= 0; }
    std::string StatusLine() const { return term->Text(term->Height() - 1); }

    HeadlessTerminal* term = nullptr;
    std::unique_ptr<zdajacy::MyApp> app;
    std::vector<Recorded> messages;

  private:
    SavedSwitches saved_;
    MessageHandler old_handler_;
};

}  // namespace mtw::testing
