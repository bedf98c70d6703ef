#pragma once
// The programs are drawn for a screen of 80 x 25 cells and run on one of
// 80 x 24, the size most terminal emulators open with (the desktop is a row
// shorter then: platform/ui/desktop.h). This terminal stands between the
// program and the user's terminal: the program always sees at least 80 x 24,
// and while the real terminal is smaller the user sees a Polish message
// asking for a larger one instead of a cut screen. Keys and clicks are held
// back meanwhile (nobody should answer a question he cannot see); the
// program itself keeps running, and as soon as the terminal is large enough
// again its whole screen comes back.

#include <memory>
#include <optional>

#include "platform/term/terminal.h"

namespace mtw {

// The start of a program that draws on a terminal, before it reads a file:
// started without one, it says on standard error what it would have warned
// of (results that cannot be written) and that it needs a terminal, waiting
// for no key, and gives the exit code kUsageError; nullopt when it may run.
std::optional<int> BezTerminala(const char* program);

inline constexpr int kMinSzerokosc = 80;
inline constexpr int kMinWysokosc = 24;

class TerminalMinimum : public Terminal {
  public:
    explicit TerminalMinimum(std::unique_ptr<Terminal> inner, int min_width = kMinSzerokosc,
                             int min_height = kMinWysokosc);

    int Width() const override;
    int Height() const override;
    ColorMode Colors() const override { return inner_->Colors(); }
    void SetCursor(int x, int y, bool visible, bool block) override;
    void Flush(const CellGrid& grid) override;
    std::optional<InputEvent> Wait(int timeout_ms) override;
    bool InputWaiting() override { return inner_->InputWaiting(); }
    void Beep() override { inner_->Beep(); }
    void Redraw() override { inner_->Redraw(); }

    // True while the real terminal is below the minimum.
    bool ZaMaly() const;

  private:
    void PokazKomunikat();
    void PokazProgram();

    std::unique_ptr<Terminal> inner_;
    int min_width_, min_height_;
    CellGrid last_;
    int cursor_x_ = 0, cursor_y_ = 0;
    bool cursor_visible_ = false, cursor_block_ = false;
};

// The message's lines for a terminal of `width` x `height` (Mazovia).
std::string KomunikatZaMaly(int width, int height, int min_width, int min_height);

}  // namespace mtw
