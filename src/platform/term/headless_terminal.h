#pragma once
// The terminal of the tests: the grid in memory, a script of keys and mouse
// actions, and a clock that moves only when the program waits for input. A
// test builds its views, scripts the user, runs them, then reads the screen
// back as UTF-8 text and attributes.
//
// When the script has run out and the program keeps waiting for more than the
// idle limit, Wait throws HeadlessScriptExhausted, so a test whose modal loop
// never ends fails at once instead of hanging. A wait with no end on an empty
// script waits out the limit once (the program gets one more pass), and
// throws when it comes again.

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/mouse_report.h"
#include "platform/term/shown_screen.h"
#include "platform/term/terminal.h"

namespace mtw {

class HeadlessScriptExhausted : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class HeadlessTerminal : public Terminal {
  public:
    // Installs the headless clock (monotonic and wall time) until destroyed.
    explicit HeadlessTerminal(int width = 80, int height = 25,
                              ColorMode colors = ColorMode::kColor);
    ~HeadlessTerminal() override;
    HeadlessTerminal(const HeadlessTerminal&) = delete;
    HeadlessTerminal& operator=(const HeadlessTerminal&) = delete;

    // --- Terminal
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    ColorMode Colors() const override { return colors_; }
    void SetCursor(int x, int y, bool visible, bool block) override;
    void Flush(const CellGrid& grid) override;
    std::optional<InputEvent> Wait(int timeout_ms) override;
    // The next step of the script is input: keys scripted one after another
    // come as a fast typist's or a paste's do, all there before the first is
    // handled.
    bool InputWaiting() override {
        return !script_.empty() && script_.front().kind == Step::Kind::kInput;
    }
    void Beep() override { ++beeps_; }
    void Redraw() override {
        shown_.Invalidate();
        shown_cursor_x_ = shown_cursor_y_ = -1;
        ++redraws_;
    }
    // Text written on the screen behind the program's back, as a wall
    // message is: the cells show it until the program sends them again.
    void WriteOver(int x, int y, std::string_view utf8);

    // --- Script, played in order as the program asks for input
    // A key as a terminal gives it (MakeKeyEvent): kbCtrlLeft and kbLeft with
    // kbCtrlShift are the same key.
    HeadlessTerminal& Key(uint16_t key, uint16_t modifiers = 0);
    // Each character of a UTF-8 text as its key (Polish letters as Mazovia).
    HeadlessTerminal& Type(std::string_view utf8);
    // One key's bytes as a terminal sends them ("\033[21~" is F10), through
    // the decoder of the real backend's sequences (DecodeKeySequence);
    // bytes that are no key throw std::invalid_argument.
    HeadlessTerminal& Sent(std::string_view bytes);
    HeadlessTerminal& MouseDown(int x, int y, uint8_t buttons = mbLeftButton);
    HeadlessTerminal& MouseUp(int x, int y);
    HeadlessTerminal& MouseMove(int x, int y);
    HeadlessTerminal& Click(int x, int y, uint8_t buttons = mbLeftButton);
    HeadlessTerminal& Wheel(int x, int y, int direction);
    HeadlessTerminal& Resize(int width, int height);
    // An input event exactly as a backend's decoder made it.
    HeadlessTerminal& Input(const InputEvent& e);
    // A mouse report as a terminal library gives it, through the decoder the
    // real backend uses: a click report (a press and a release that came in
    // one read, as a touchpad tap sends them) plays as a press and a release.
    HeadlessTerminal& Report(const MouseReport& r);
    // Lets `ms` pass with no input (the program sees idle passes).
    HeadlessTerminal& Pause(int ms);
    // Runs `check` when the program next waits for input, after its screen
    // was flushed: the way to look at a dialog while it is open.
    HeadlessTerminal& Then(std::function<void()> check);

    // Steps of the script not played yet.
    std::size_t Pending() const { return script_.size(); }
    // How long the program may wait with an empty script (default 10 s of
    // headless time) before Wait throws.
    void SetIdleLimit(int ms) { idle_limit_ms_ = ms; }

    // --- Clock
    uint64_t NowMs() const { return now_ms_; }
    void Advance(int ms) { now_ms_ += static_cast<uint64_t>(ms); }
    // Wall time at NowMs() == 0 (default 1998-05-13 14:02:08).
    void SetWallStart(int year, int month, int day, int hour, int minute, int second);

    // --- Reading the screen back as a terminal shows it after the last
    // flush: each cell with the glyph it was sent with.
    const CellGrid& Shown() const { return shown_.Cells(); }
    std::string Text(int y) const;                    // whole row, UTF-8
    std::string Text(int x, int y, int width) const;  // part of a row
    std::string Screen() const;                       // all rows, '\n' after each
    uint8_t Attr(int x, int y) const { return shown_.Cells().At(x, y).attr; }
    uint8_t Char(int x, int y) const { return shown_.Cells().At(x, y).ch; }
    // First position of `utf8` on the screen, or {-1, -1}.
    std::pair<int, int> Find(std::string_view utf8) const;
    int CursorX() const { return cursor_x_; }
    int CursorY() const { return cursor_y_; }
    bool CursorVisible() const { return cursor_visible_; }
    int Flushes() const { return flushes_; }
    // Flushes that sent anything (a cell or a move of the cursor): the
    // writes a real terminal gets.
    int Writes() const { return writes_; }
    // The cells the last write sent, each as y * Width() + x.
    const std::vector<int>& LastWrite() const { return last_write_; }
    // How many times the program waited for input: its wake-ups.
    int Waits() const { return waits_; }
    int Beeps() const { return beeps_; }
    int Redraws() const { return redraws_; }

  private:
    struct Step {
        enum class Kind { kInput, kPause, kCheck } kind = Kind::kInput;
        InputEvent input;
        int pause_ms = 0;
        std::function<void()> check;
    };
    HeadlessTerminal& Push(InputEvent e);

    int width_, height_;
    ColorMode colors_;
    ShownScreen shown_;
    std::deque<Step> script_;
    uint8_t buttons_ = 0;
    uint64_t now_ms_ = 0;
    uint64_t idle_ms_ = 0;
    int idle_limit_ms_ = 10000;
    int64_t wall_start_ = 0;  // seconds of the wall clock at now_ms_ == 0
    int cursor_x_ = 0, cursor_y_ = 0;
    bool cursor_visible_ = false;
    int flushes_ = 0;
    int writes_ = 0;
    std::vector<int> last_write_;
    int shown_cursor_x_ = -1, shown_cursor_y_ = -1;
    bool shown_cursor_visible_ = false;
    int waits_ = 0;
    int beeps_ = 0;
    int redraws_ = 0;
};

}  // namespace mtw
