#pragma once
// The terminal of people: ncursesw in the alternate screen, cells turned into
// UTF-8 through the video code page (ASCII stand-ins when the locale is not
// UTF-8), keys decoded into PC codes, the mouse, resizes. The terminal is
// given back as it was on every way out: destruction, exit(), SIGINT,
// SIGTERM, SIGHUP and the fatal signals.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/term/shown_screen.h"
#include "platform/term/terminal.h"

namespace mtw {

class CursesTerminal : public Terminal {
  public:
    // Takes over the controlling terminal; nothing when standard input or
    // output is not a terminal, or ncurses cannot start. Only one may exist.
    // With `control_keys_as_keys` the terminal is in raw mode: Ctrl-C,
    // Ctrl-Z, Ctrl-\ (and Ctrl-S, Ctrl-Q) arrive as keys instead of
    // interrupting, suspending or stopping the program, as on a PC, where
    // they were only keys; SIGTERM and SIGHUP still end it.
    static std::unique_ptr<CursesTerminal> Open(bool control_keys_as_keys = false);
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    int Width() const override;
    int Height() const override;
    ColorMode Colors() const override { return colors_; }
    void SetCursor(int x, int y, bool visible, bool block) override;
    void Flush(const CellGrid& grid) override;
    std::optional<InputEvent> Wait(int timeout_ms) override;
    void Beep() override;

  private:
    CursesTerminal() = default;
    bool Start(bool control_keys_as_keys);
    void Drain();
    void OnCharacter(char32_t c);
    void OnKeyCode(int code);
    void OnMouse();
    void PushKey(uint16_t key, uint16_t modifiers);
    short PairOf(uint8_t attr);
    int AttrsOf(uint8_t attr, short* pair);

    ColorMode colors_ = ColorMode::kColor;
    bool utf8_ = true;
    bool bright_background_ = false;
    int color_count_ = 8;
    std::array<short, 256> pairs_{};
    short next_pair_ = 1;
    std::deque<InputEvent> queue_;
    bool pending_esc_ = false;
    uint8_t buttons_ = 0;
    ShownScreen shown_;
    int cursor_x_ = 0, cursor_y_ = 0;
    bool cursor_visible_ = false, cursor_block_ = false;
    int shown_cursor_shape_ = -1;
};

}  // namespace mtw
