/*
 * Plays a scripted user against the program and keeps what a terminal would show, all in memory.
 * The script methods append steps to one queue, and Wait consumes it from the front: checks run on
 * the spot, pauses move the clock, input goes back to the caller. Time is a counter that Wait
 * advances, and the monotonic and wall clocks installed by the constructor both read it. Flush
 * sends the grid through shown_, which the text readers then look at, so a check sees the screen
 * of the last flush.
 */
#include "platform/term/headless_terminal.h"

#include <algorithm>
#include <ctime>

#include "platform/base/clock.h"
#include "platform/base/mazovia.h"
#include "platform/term/code_page.h"
#include "platform/term/key_decoder.h"
#include "platform/term/key_sequences.h"
#include "platform/term/keys.h"

namespace mtw {
namespace {

// An input event of `kind` at cell (x, y); a resize carries the new size there.
InputEvent At(InputEvent::Kind kind, int x, int y) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

}  // namespace

// Both clocks capture this and derive from now_ms_, so they cannot drift apart: at 1230 ms the
// wall clock has moved on by 1 second and 23 hundredths.
HeadlessTerminal::HeadlessTerminal(int width, int height, ColorMode colors)
    : width_(width), height_(height), colors_(colors), shown_(width, height) {
    SetWallStart(1998, 5, 13, 14, 2, 8);
    SetMonotonicClock([this] { return now_ms_; });
    SetWallClock([this] {
        return UtcWallTime(wall_start_ + static_cast<int64_t>(now_ms_ / 1000),
                           static_cast<int>(now_ms_ % 1000 / 10));
    });
}

// The installed clocks point into this object, so empty functions replace them before it goes.
HeadlessTerminal::~HeadlessTerminal() {
    SetMonotonicClock({});
    SetWallClock({});
}

void HeadlessTerminal::SetWallStart(int year, int month, int day, int hour, int minute,
                                    int second) {
    // Only the origin changes; headless time already elapsed is still added on top. 14:02:08
    // contributes 50528 seconds to the day.
    wall_start_ = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

// The cursor's shape is not kept: the tests look at where it is and
// whether it shows.
void HeadlessTerminal::SetCursor(int x, int y, bool visible, bool /*block*/) {
    cursor_x_ = x;
    cursor_y_ = y;
    cursor_visible_ = visible;
}

void HeadlessTerminal::Flush(const CellGrid& grid) {
    // Cells go out as a real terminal's would, so a cell the rule leaves
    // alone keeps the glyph it was drawn with.
    std::vector<int> sent;
    // Cells are recorded as one index: (5, 2) on a grid 80 wide is 165.
    shown_.Update(grid, [&](int x, int y, TCell, char32_t) { sent.push_back(y * grid.Width() + x); });
    ++flushes_;
    // Moving a hidden cursor costs no write; showing or hiding it does. After Redraw the shown
    // position is -1, so a visible cursor counts as moved.
    const bool cursor_moved = cursor_visible_ != shown_cursor_visible_ ||
                              (cursor_visible_ && (cursor_x_ != shown_cursor_x_ ||
                                                   cursor_y_ != shown_cursor_y_));
    shown_cursor_x_ = cursor_x_;
    shown_cursor_y_ = cursor_y_;
    shown_cursor_visible_ = cursor_visible_;
    // A flush that changes nothing leaves last_write_ as it was, while a write of the cursor alone
    // empties it.
    if (sent.empty() && !cursor_moved) return;
    ++writes_;
    last_write_ = std::move(sent);
}

// Goes straight to shown_, so neither the flush nor the write count changes.
void HeadlessTerminal::WriteOver(int x, int y, std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) shown_.Overwrite(x++, y, DecodeUtf8(utf8, &pos));
}

std::optional<InputEvent> HeadlessTerminal::Wait(int timeout_ms) {
    ++waits_;
    while (!script_.empty()) {
        Step& step = script_.front();
        switch (step.kind) {
            case Step::Kind::kCheck: {
                // The step is moved out and popped before it runs, since `step` refers into the
                // queue, which the check may extend. Pending() inside a check no longer counts it.
                auto check = std::move(step.check);
                script_.pop_front();
                check();
                continue;
            }
            // A pause is used up in slices no longer than the timeout: 100 ms under waits of 30
            // gives 30, 30, 30 and 10. A timeout of 0 counts as 1 ms, so a polling program still
            // gets through it.
            case Step::Kind::kPause: {
                // A wait with no end takes the whole pause.
                int slice = timeout_ms < 0 ? step.pause_ms
                                           : std::min(step.pause_ms, std::max(timeout_ms, 1));
                now_ms_ += static_cast<uint64_t>(slice);
                step.pause_ms -= slice;
                if (step.pause_ms <= 0) script_.pop_front();
                return std::nullopt;
            }
            case Step::Kind::kInput: {
                InputEvent e = step.input;
                script_.pop_front();
                idle_ms_ = 0;
                // The size changes when the event is delivered, not when it is scripted, so
                // Width() and Height() agree with what the program has been told.
                if (e.kind == InputEvent::Kind::kResize) {
                    width_ = e.x;
                    height_ = e.y;
                }
                return e;
            }
        }
    }
    // A wait with no end and nothing left to play lasts what is left of the
    // idle limit: the program gets that one pass (to see what the last check
    // did), and waits past the limit fail.
    const uint64_t limit = static_cast<uint64_t>(idle_limit_ms_);
    uint64_t waited = static_cast<uint64_t>(timeout_ms);
    // With a limit of 10000 and 4000 already idle, an endless wait takes 6000 and returns, as the
    // total only equals the limit. The next one adds 10001 and throws.
    if (timeout_ms < 0) waited = idle_ms_ < limit ? limit - idle_ms_ : limit + 1;
    now_ms_ += waited;
    idle_ms_ += waited;
    if (idle_ms_ > static_cast<uint64_t>(idle_limit_ms_)) {
        idle_ms_ = 0;
        throw HeadlessScriptExhausted(
            "the headless script ran out while the program waits for input");
    }
    return std::nullopt;
}

HeadlessTerminal& HeadlessTerminal::Push(InputEvent e) {
    Step s;
    s.input = e;
    script_.push_back(std::move(s));
    return *this;
}

HeadlessTerminal& HeadlessTerminal::Key(uint16_t key, uint16_t modifiers) {
    return Push(MakeKeyEvent(key, modifiers));
}

// One character may give several key events; they are queued in order.
HeadlessTerminal& HeadlessTerminal::Type(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        for (const InputEvent& e : CharacterKeyEvents(DecodeUtf8(utf8, &pos))) Push(e);
    }
    return *this;
}

HeadlessTerminal& HeadlessTerminal::Sent(std::string_view bytes) {
    const std::optional<InputEvent> e = DecodeKeySequence(bytes);
    if (!e) throw std::invalid_argument("no key is sent as these bytes");
    return Push(*e);
}

HeadlessTerminal& HeadlessTerminal::Report(const MouseReport& r) {
    std::deque<InputEvent> events;
    AppendMouseEvents(r, buttons_, events);
    for (const InputEvent& e : events) Push(e);
    return *this;
}

// Takes over the buttons of a mouse event, so a later MouseMove carries them.
HeadlessTerminal& HeadlessTerminal::Input(const InputEvent& e) {
    if (e.kind != InputEvent::Kind::kKey && e.kind != InputEvent::Kind::kResize)
        buttons_ = e.buttons;
    return Push(e);
}

// buttons_ follows the script as it is written, not as it is played. Presses add up: 1 held and 2
// pressed gives an event with 3.
HeadlessTerminal& HeadlessTerminal::MouseDown(int x, int y, uint8_t buttons) {
    buttons_ |= buttons;
    InputEvent e = At(InputEvent::Kind::kMouseDown, x, y);
    e.buttons = buttons_;
    return Push(e);
}

// Releases all held buttons at once, including those pressed before a Click.
HeadlessTerminal& HeadlessTerminal::MouseUp(int x, int y) {
    buttons_ = 0;
    InputEvent e = At(InputEvent::Kind::kMouseUp, x, y);
    return Push(e);
}

HeadlessTerminal& HeadlessTerminal::MouseMove(int x, int y) {
    InputEvent e = At(InputEvent::Kind::kMouseMove, x, y);
    e.buttons = buttons_;
    return Push(e);
}

HeadlessTerminal& HeadlessTerminal::Click(int x, int y, uint8_t buttons) {
    MouseDown(x, y, buttons);
    return MouseUp(x, y);
}

HeadlessTerminal& HeadlessTerminal::Wheel(int x, int y, int direction) {
    InputEvent e = At(InputEvent::Kind::kMouseWheel, x, y);
    e.wheel = direction;
    return Push(e);
}

HeadlessTerminal& HeadlessTerminal::Resize(int width, int height) {
    InputEvent e = At(InputEvent::Kind::kResize, width, height);
    return Push(e);
}

HeadlessTerminal& HeadlessTerminal::Pause(int ms) {
    Step s;
    s.kind = Step::Kind::kPause;
    s.pause_ms = ms;
    script_.push_back(std::move(s));
    return *this;
}

HeadlessTerminal& HeadlessTerminal::Then(std::function<void()> check) {
    Step s;
    s.kind = Step::Kind::kCheck;
    s.check = std::move(check);
    script_.push_back(std::move(s));
    return *this;
}

std::string HeadlessTerminal::Text(int x, int y, int width) const {
    std::string out;
    for (int i = 0; i < width; ++i) AppendUtf8(out, shown_.Glyph(x + i, y));
    return out;
}

std::string HeadlessTerminal::Text(int y) const {
    return Text(0, y, shown_.Cells().Width());
}

std::string HeadlessTerminal::Screen() const {
    std::string out;
    for (int y = 0; y < shown_.Cells().Height(); ++y) {
        out += Text(y);
        out += '\n';
    }
    return out;
}

// Compares whole characters, not bytes, row by row from the top; text that runs over a row's end
// is not found, and an empty text gives {-1, -1}.
std::pair<int, int> HeadlessTerminal::Find(std::string_view utf8) const {
    std::u32string want;
    for (std::size_t pos = 0; pos < utf8.size();) want += DecodeUtf8(utf8, &pos);
    if (want.empty()) return {-1, -1};
    const CellGrid& cells = shown_.Cells();
    for (int y = 0; y < cells.Height(); ++y) {
        // Three characters on a row of 80 are tried up to x = 77; a text wider than the row is
        // never tried.
        for (int x = 0; x + static_cast<int>(want.size()) <= cells.Width(); ++x) {
            bool match = true;
            for (std::size_t i = 0; i < want.size() && match; ++i)
                match = shown_.Glyph(x + static_cast<int>(i), y) == want[i];
            if (match) return {x, y};
        }
    }
    return {-1, -1};
}

}  // namespace mtw
