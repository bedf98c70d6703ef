#pragma once
// The terminal of people: ncursesw in the alternate screen, cells turned into
// UTF-8 through the video code page (ASCII stand-ins when the locale is not
// UTF-8), keys decoded into PC codes, the mouse, resizes. The terminal is
// given back as it was on every way out: destruction, exit(), SIGINT,
// SIGTERM, SIGHUP and the fatal signals.
//
// ncurses reads the keys and knows the terminal (terminfo); the cells go out
// through our own writer, which knows what the terminal shows already and
// sends one write per flush with only what changed: ncurses' own refresh
// ends every update by resetting the colours, so that the next one must send
// them again, which made a typed character cost several times its cell.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/term/line_drawing.h"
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
    bool InputWaiting() override;
    void Beep() override;
    void Redraw() override;

  private:
    CursesTerminal() = default;
    bool Start(bool control_keys_as_keys);
    // The steps of Start once ncurses runs.
    static void SetInputModes(bool control_keys_as_keys);
    void ChooseColors();
    static bool AskForMouse();
    static void SaveRestoreBytes(bool mouse);
    void ReadCaps();
    void Drain();
    void OnCharacter(char32_t c);
    void OnKeyCode(int code);
    void OnMouse();
    void PushKey(uint16_t key, uint16_t modifiers);

    // How a cell's attribute shows: colour numbers of the terminal (-1: its
    // default) and the styles (bold, reverse, dim, underline) it needs.
    struct Pen {
        int fg = -1, bg = -1;
        int styles = 0;
        bool operator==(const Pen&) const = default;
    };
    Pen PenOf(uint8_t attr) const;
    // Appends to out_ what brings the terminal to `pen` or to (x, y).
    void SetPen(const Pen& pen);
    void MoveTo(int x, int y);
    // Appends a terminfo string (nullptr: nothing), its padding left out.
    void Put(const char* cap);
    // Sends out_ in one write.
    void Send();
    // ncurses is about to write by itself: the terminal is left as ncurses
    // believes it is (normal attributes, cursor home), and what we know of
    // it is forgotten.
    void HandToCurses();

    ColorMode colors_ = ColorMode::kColor;
    bool utf8_ = true;
    bool bright_background_ = false;
    int color_count_ = 8;
    // Terminfo strings and flags the writer uses (nullptr: not there).
    const char* cup_ = nullptr;
    const char* sgr0_ = nullptr;
    const char* setaf_ = nullptr;
    const char* setab_ = nullptr;
    const char* style_caps_[4] = {};  // bold, reverse, dim, underline
    const char* civis_ = nullptr;
    const char* cnorm_ = nullptr;
    const char* cvvis_ = nullptr;
    // The line-drawing set of an 8-bit locale (none under UTF-8).
    LineDrawing lines_;
    bool move_in_style_ = false;      // msgr: moves keep the attributes
    bool last_cell_scrolls_ = false;  // am without xenl
    std::string out_;
    Pen pen_;
    bool pen_known_ = false;
    int at_x_ = -1, at_y_ = -1;  // where the terminal's cursor is; -1: unknown
    std::deque<InputEvent> queue_;
    bool pending_esc_ = false;
    uint8_t buttons_ = 0;
    ShownScreen shown_;
    int cursor_x_ = 0, cursor_y_ = 0;
    bool cursor_visible_ = false, cursor_block_ = false;
    int shown_cursor_shape_ = -1;
};

}  // namespace mtw
