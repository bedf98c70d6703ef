// The widget gallery: a desktop with a window and the dialog of every
// control, for people and tmux scripts to try the framework on. Esc on the
// desktop, or the dialog's close icon, ends it; F2 opens the dialog again.

#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>

#include "controls_dialog.h"
#include "gallery_menus.h"
#include "platform/base/mazovia.h"
#include "platform/term/code_page.h"
#include "platform/ui/desktop.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/program.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/static_text.h"
#include "platform/ui/window.h"

namespace gallery {

using namespace mtw;

constexpr uint16_t cmOpenDialog = 1000;

class Gallery : public TProgram {
  public:
    void Init() override {
        TProgram::Init();
        RegisterHelpFile();
        gallery::AddClockAndHeap(*this);
        gallery::InstallMessageBoxes();
        auto window = std::make_unique<TWindow>(TRect(2, 1, 40, 12), MZ("Okno"), 1);
        TRect inside = window->GetExtent();
        inside.Grow(-1, -1);
        text_ = window->Insert(std::make_unique<TStaticText>(
            inside, MZ("F2 otwiera dialog, Esc kończy.\rF5 powiększa, Ctrl-F5 przesuwa "
                       "(strzałki, Shift+strzałki), F6 następne okno, Alt-F3 zamyka.")));
        TScrollBar* bar = window->StandardScrollBar(sbVertical);
        bar->SetParams(0, 0, 10, 5, 1);
        deskTop->Insert(std::move(window));
        PutEvent(TEvent::Command(cmOpenDialog));
    }

    std::unique_ptr<TView> InitMenuBar(TRect r) override {
        return gallery::MakeMenuBar(r, cmOpenDialog);
    }
    std::unique_ptr<TView> InitStatusLine(TRect r) override { return gallery::MakeStatusLine(r); }
    TPalette GetPalette() const override {
        switch (appPalette) {
            case apBlackWhite: return CAppBlackWhite + CHelpBlackWhite;
            case apMonochrome: return CAppMonochrome + CHelpMonochrome;
            default: return CAppColor + CHelpColor;
        }
    }
    void GetEvent(TEvent& event) override {
        TProgram::GetEvent(event);
        gallery::ShowHelp(event);
    }
    void Idle() override {
        TProgram::Idle();
        gallery::UpdateClockAndHeap();
    }

    void HandleEvent(TEvent& event) override {
        TProgram::HandleEvent(event);
        // The status line and the menus bind the window keys; Esc on the
        // desktop itself ends the gallery.
        if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
            ClearEvent(event);
            PutEvent(TEvent::Command(cmQuit));
        } else if (event.what == evCommand && event.message.command == cmOpenDialog) {
            ClearEvent(event);
            RunDialog();
        } else if (event.what == evCommand && gallery::HandleMenuCommand(event.message.command)) {
            ClearEvent(event);
        }
    }

  private:
    void RunDialog() {
        std::unique_ptr<ControlsDialog> d = ValidView(std::make_unique<ControlsDialog>());
        if (!d) return;
        d->SetData(record_.bytes);
        uint16_t result = deskTop->ExecView(d.get());
        if (result == cmQuit) {
            EndModal(cmQuit);
            return;
        }
        if (result != cmCancel) {
            d->GetData(record_.bytes);
            if (text_) text_->SetText(DescribeRecord(record_));
        }
    }

    ControlsRecord record_;
    TStaticText* text_ = nullptr;
};

// The Polish letters of the Mazovia texts, shown over the video code page
// as the programs' screen font does.
static void LoadPolishGlyphs() {
    for (int code = 0x80; code < 0x100; ++code) {
        char32_t u = MazoviaToUnicode(static_cast<uint8_t>(code));
        if (CodePage::Video().Glyph(static_cast<uint8_t>(code)) != u)
            SetVideoGlyph(static_cast<uint8_t>(code), u);
    }
}

}  // namespace gallery

int main() {
    std::setlocale(LC_ALL, "");
    try {
        gallery::LoadPolishGlyphs();
        gallery::Gallery app;
        app.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gallery: %s\n", e.what());
        return 1;
    }
    return 0;
}
