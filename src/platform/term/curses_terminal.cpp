#include "platform/term/curses_terminal.h"
#include "platform/base/console.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "platform/term/code_page.h"
#include "platform/term/key_decoder.h"
#include "platform/term/key_sequences.h"
#include "platform/term/line_drawing.h"
#include "platform/term/keys.h"
#include "platform/term/mouse_report.h"

namespace mtw {
namespace {

// In an 8-bit locale (ISO-8859-2, CP1250) a glyph that the charset has goes
// out as the charset's byte; LocaleGlyph has already swapped the others for
// ASCII stand-ins, so the conversion cannot fail but is guarded all the same.
void AppendInLocale(std::string& out, char32_t glyph) {
    char buf[MB_LEN_MAX];
    std::mbstate_t state{};
    const size_t n = std::wcrtomb(buf, static_cast<wchar_t>(glyph), &state);
    if (n == static_cast<size_t>(-1)) {
        out += '?';
        return;
    }
    out.append(buf, n);
}

// What a signal handler needs to give the terminal back: everything is
// prepared while the terminal starts, so the handler only calls write() and
// tcsetattr(), which are safe there.
struct RestoreState {
    bool active = false;
    termios saved{};
    char bytes[256] = {};
    std::size_t length = 0;
};
RestoreState g_restore;
CursesTerminal* g_open = nullptr;

// Button presses and releases, and movements while a button is held (no
// view follows a bare movement, which would wake the programs whenever the
// mouse passes over the window); the SGR encoding only where the terminfo
// entry says ncurses reads it.
constexpr const char kMouseOn[] = "\033[?1000h\033[?1002h";
constexpr const char kMouseSgrOn[] = "\033[?1006h";
constexpr const char kMouseOff[] = "\033[?1006l\033[?1002l\033[?1000l";

bool TerminfoReadsSgrMouse() {
    char* s = tigetstr(const_cast<char*>("kmous"));
    return s && s != reinterpret_cast<char*>(-1) && std::strncmp(s, "\033[<", 3) == 0;
}

// A terminfo string, nullptr when the terminal has none.
const char* Cap(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    return s && s != reinterpret_cast<char*>(-1) ? s : nullptr;
}

void AppendCap(std::string& out, const char* name) {
    if (const char* s = Cap(name)) out += s;
}

// The styles a pen may need, in the order of CursesTerminal::style_caps_.
enum : int { kBold = 1, kReverse = 2, kDim = 4, kUnderline = 8 };
constexpr const char* kStyleCaps[4] = {"bold", "rev", "dim", "smul"};

void RestoreFromSignal() {
    if (!g_restore.active) return;
    g_restore.active = false;
    WriteAllToStdout(g_restore.bytes, g_restore.length);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_restore.saved);
}

void OnSignal(int sig) {
    RestoreFromSignal();
    signal(sig, SIG_DFL);
    raise(sig);
}

// Set when the program goes on after a stop: ncurses repaints then what it
// believes is on the screen, which is not what our writer put there.
volatile sig_atomic_t g_continued = 0;

void OnContinue(int) {
    g_continued = 1;
}

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                            SIGBUS, SIGFPE,  SIGILL, SIGABRT};

void InstallSignalHandlers() {
    for (int sig : kSignals) {
        struct sigaction sa {};
        sa.sa_handler = OnSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        sigaction(sig, &sa, nullptr);
    }
    struct sigaction sa {};
    sa.sa_handler = OnContinue;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGCONT, &sa, nullptr);
}

void RemoveSignalHandlers() {
    for (int sig : kSignals) signal(sig, SIG_DFL);
    signal(SIGCONT, SIG_DFL);
}

void RestoreAtExit() {
    if (g_open) {
        std::string normal;
        AppendCap(normal, "sgr0");
        WriteAllToStdout(normal.data(), normal.size());
        WriteAllToStdout(kMouseOff, sizeof kMouseOff - 1);
        endwin();
        g_restore.active = false;
    }
}

// The sequences terminals send (key_sequences.h), each registered with
// ncurses under a code of our own, so that PuTTY's F1 and Ctrl-F5 work
// whatever the terminfo entry of TERM knows.
constexpr int kOwnCodeBase = 0x7000;

void DefineKnownKeys() {
    const std::vector<KeySequence>& all = KnownKeySequences();
    for (std::size_t i = 0; i < all.size(); ++i)
        define_key(all[i].bytes.c_str(), kOwnCodeBase + static_cast<int>(i));
}

// A sequence of KnownKeySequences, as DefineKnownKeys numbered them.
bool KeyOfOwnCode(int code, uint16_t* key, uint16_t* mods) {
    const std::vector<KeySequence>& all = KnownKeySequences();
    if (code < kOwnCodeBase || code >= kOwnCodeBase + static_cast<int>(all.size())) return false;
    const KeySequence& s = all[static_cast<std::size_t>(code - kOwnCodeBase)];
    *key = s.key;
    *mods = s.modifiers;
    return true;
}

// xterm terminfo numbers Shift-F1 as F13, Ctrl-F1 as F25, Alt-F1 as F49.
bool KeyOfFunctionCode(int code, uint16_t* key, uint16_t* mods) {
    if (code < KEY_F(1) || code > KEY_F(63)) return false;
    const int n = code - KEY_F(1);
    static constexpr int kGroupMods[] = {0, 2, 5, 6, 3, 4};
    *mods = ModifiersOfXtermParam(kGroupMods[n / 12] ? kGroupMods[n / 12] : 0);
    const int f = n % 12;
    *key = f < 10 ? static_cast<uint16_t>(kbF1 + f * 0x100)
                  : static_cast<uint16_t>(f == 10 ? kbF11 : kbF12);
    return true;
}

// ncurses' codes of the cursor and editing keys, the keypad's corners
// among them, and of their shifted forms.
struct CursesKey {
    int code;
    uint16_t key;
    uint16_t mods;
};
constexpr CursesKey kCursesKeys[] = {
    {KEY_UP, kbUp, 0},
    {KEY_DOWN, kbDown, 0},
    {KEY_LEFT, kbLeft, 0},
    {KEY_RIGHT, kbRight, 0},
    {KEY_HOME, kbHome, 0},
    {KEY_A1, kbHome, 0},
    {KEY_END, kbEnd, 0},
    {KEY_C1, kbEnd, 0},
    {KEY_PPAGE, kbPgUp, 0},
    {KEY_A3, kbPgUp, 0},
    {KEY_NPAGE, kbPgDn, 0},
    {KEY_C3, kbPgDn, 0},
    {KEY_IC, kbIns, 0},
    {KEY_DC, kbDel, 0},
    {KEY_BACKSPACE, kbBack, 0},
    {KEY_ENTER, kbEnter, 0},
    {KEY_BTAB, kbTab, kbLeftShift},
    {KEY_SR, kbUp, kbLeftShift},
    {KEY_SF, kbDown, kbLeftShift},
    {KEY_SLEFT, kbLeft, kbLeftShift},
    {KEY_SRIGHT, kbRight, kbLeftShift},
    {KEY_SHOME, kbHome, kbLeftShift},
    {KEY_SEND, kbEnd, kbLeftShift},
    {KEY_SDC, kbDel, kbLeftShift},
    {KEY_SIC, kbIns, kbLeftShift},
};

// ncurses' own key codes in PC form, with the modifiers the code implies.
bool KeyOfCursesCode(int code, uint16_t* key, uint16_t* mods) {
    *mods = 0;
    if (KeyOfOwnCode(code, key, mods) || KeyOfFunctionCode(code, key, mods)) return true;
    for (const CursesKey& k : kCursesKeys) {
        if (k.code != code) continue;
        *key = k.key;
        *mods = k.mods;
        return true;
    }
    return false;
}

// One ncurses mouse event in the backend-neutral form.
MouseReport ReportOf(const MEVENT& me) {
    const mmask_t b = me.bstate;
    MouseReport r;
    r.x = me.x;
    r.y = me.y;
    if (b & BUTTON_SHIFT) r.modifiers |= kbLeftShift;
    if (b & BUTTON_CTRL) r.modifiers |= kbCtrlShift | kbLeftCtrl;
    if (b & BUTTON_ALT) r.modifiers |= kbAltShift | kbLeftAlt;
    // ncurses numbers the buttons left, middle, right.
    auto buttons = [b](mmask_t left, mmask_t middle, mmask_t right) {
        return static_cast<uint8_t>(((b & left) ? mbLeftButton : 0) |
                                    ((b & middle) ? mbMiddleButton : 0) |
                                    ((b & right) ? mbRightButton : 0));
    };
    r.pressed = buttons(BUTTON1_PRESSED, BUTTON2_PRESSED, BUTTON3_PRESSED);
    r.released = buttons(BUTTON1_RELEASED, BUTTON2_RELEASED, BUTTON3_RELEASED);
    r.clicked = buttons(BUTTON1_CLICKED, BUTTON2_CLICKED, BUTTON3_CLICKED);
    r.doubleClicked =
        buttons(BUTTON1_DOUBLE_CLICKED, BUTTON2_DOUBLE_CLICKED, BUTTON3_DOUBLE_CLICKED);
    r.tripleClicked =
        buttons(BUTTON1_TRIPLE_CLICKED, BUTTON2_TRIPLE_CLICKED, BUTTON3_TRIPLE_CLICKED);
    if (b & BUTTON4_PRESSED) r.wheel = -1;
    if (b & BUTTON5_PRESSED) r.wheel = 1;
    return r;
}

// CGA colour numbers in curses order (CGA: blue is 1, curses: red is 1).
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

std::unique_ptr<CursesTerminal> CursesTerminal::Open(bool control_keys_as_keys) {
    if (g_open || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
    std::unique_ptr<CursesTerminal> t(new CursesTerminal);
    if (!t->Start(control_keys_as_keys)) return nullptr;
    return t;
}

bool CursesTerminal::Start(bool control_keys_as_keys) {
    // ncursesw draws wide characters only under a locale; the programs set
    // it themselves, this covers callers that did not.
    if (std::strcmp(std::setlocale(LC_CTYPE, nullptr), "C") == 0) std::setlocale(LC_ALL, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    if (tcgetattr(STDIN_FILENO, &g_restore.saved) != 0) return false;
    // Our handlers go in before initscr, which then leaves them alone.
    InstallSignalHandlers();
    set_escdelay(25);
    if (!initscr()) {
        RemoveSignalHandlers();
        return false;
    }
    g_open = this;
    static bool at_exit_registered = false;
    if (!at_exit_registered) {
        std::atexit(RestoreAtExit);
        at_exit_registered = true;
    }
    SetInputModes(control_keys_as_keys);
    ChooseColors();
    const bool mouse = AskForMouse();
    SaveRestoreBytes(mouse);
    ReadCaps();

    curs_set(0);
    refresh();
    if (mouse) {
        WriteAllToStdout(kMouseOn, sizeof kMouseOn - 1);
        if (TerminfoReadsSgrMouse()) WriteAllToStdout(kMouseSgrOn, sizeof kMouseSgrOn - 1);
    }
    return true;
}

void CursesTerminal::SetInputModes(bool control_keys_as_keys) {
    if (control_keys_as_keys) {
        raw();
    } else {
        cbreak();  // Ctrl-C stays a signal, and ends the program cleanly
    }
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    DefineKnownKeys();
}

void CursesTerminal::ChooseColors() {
    if (CurrentSettings().no_color) {
        colors_ = ColorMode::kBlackWhite;
    } else if (!has_colors()) {
        colors_ = ColorMode::kMonochrome;
    } else {
        start_color();
        // What ncurses draws by itself (its clear at the start and after a
        // resize) is in the terminal's own colours, as our writer's resets are.
        use_default_colors();
        colors_ = ColorMode::kColor;
        color_count_ = COLORS;
        bright_background_ = COLORS >= 16;
    }
}

// Presses and releases only: asked for clicks too, ncurses folds a press
// and a release that arrive in one read into one click. Clicks it reports
// all the same are unfolded again (OnMouse). True when there is a mouse.
bool CursesTerminal::AskForMouse() {
    constexpr mmask_t kMouseMask = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON2_PRESSED |
                                   BUTTON2_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED |
                                   BUTTON4_PRESSED | BUTTON5_PRESSED | BUTTON_SHIFT | BUTTON_CTRL |
                                   BUTTON_ALT | REPORT_MOUSE_POSITION;
    mousemask(kMouseMask, nullptr);
    mouseinterval(0);
    return has_mouse();
}

// What puts the terminal back, kept where a signal handler can write it.
void CursesTerminal::SaveRestoreBytes(bool mouse) {
    std::string restore;
    if (mouse) restore += kMouseOff;
    AppendCap(restore, "sgr0");
    AppendCap(restore, "cnorm");
    AppendCap(restore, "rmkx");
    AppendCap(restore, "rmcup");
    std::size_t n = std::min(restore.size(), sizeof g_restore.bytes);
    std::memcpy(g_restore.bytes, restore.data(), n);
    g_restore.length = n;
    g_restore.active = true;
}

void CursesTerminal::ReadCaps() {
    cup_ = Cap("cup");
    sgr0_ = Cap("sgr0");
    setaf_ = Cap("setaf");
    setab_ = Cap("setab");
    for (int i = 0; i < 4; ++i) style_caps_[i] = Cap(kStyleCaps[i]);
    civis_ = Cap("civis");
    cnorm_ = Cap("cnorm");
    cvvis_ = Cap("cvvis");
    // The line-drawing set is needed only where the locale lacks the frames.
    const char* acsc = Cap("acsc");
    const char* smacs = Cap("smacs");
    const char* rmacs = Cap("rmacs");
    if (!utf8_ && acsc && smacs && rmacs) lines_ = LineDrawing(acsc, smacs, rmacs);
    move_in_style_ = tigetflag(const_cast<char*>("msgr")) > 0;
    last_cell_scrolls_ =
        tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;
}

CursesTerminal::~CursesTerminal() {
    if (g_open != this) return;
    HandToCurses();
    WriteAllToStdout(kMouseOff, sizeof kMouseOff - 1);
    curs_set(1);
    endwin();
    g_restore.active = false;
    RemoveSignalHandlers();
    g_open = nullptr;
}

int CursesTerminal::Width() const {
    return COLS;
}
int CursesTerminal::Height() const {
    return LINES;
}

void CursesTerminal::SetCursor(int x, int y, bool visible, bool block) {
    cursor_x_ = x;
    cursor_y_ = y;
    cursor_visible_ = visible;
    cursor_block_ = block;
}

CursesTerminal::Pen CursesTerminal::PenOf(uint8_t attr) const {
    Pen p;
    const int fg = attr & 0x0F;
    if (colors_ == ColorMode::kColor) {
        const int bg = (attr >> 4) & (bright_background_ ? 0x0F : 0x07);
        auto curses_of = [&](int c) {
            const int base = kCursesColor[c & 7];
            return (c & 8) && color_count_ >= 16 ? base + 8 : base;
        };
        p.fg = curses_of(fg);
        p.bg = curses_of(bg);
        // Eight-colour terminals show the bright half of the colours bold.
        if ((fg & 8) && color_count_ < 16) p.styles |= kBold;
        return p;
    }
    // Without colour the attribute says how a cell stands out: a light
    // background is reverse video, a bright foreground bold, and on a
    // monochrome screen foreground 1 is underlined.
    const int bg = (attr >> 4) & 0x07;
    if (bg >= 7 || (bg != 0 && (fg & 7) == 0)) p.styles |= kReverse;
    if ((fg & 8) && fg != 8) p.styles |= kBold;
    if (fg == 8 && bg == 0) p.styles |= kDim;
    if (colors_ == ColorMode::kMonochrome && (fg & 7) == 1 && bg == 0) p.styles |= kUnderline;
    return p;
}

void CursesTerminal::Put(const char* cap) {
    if (!cap) return;
    // Padding ($<5>, $<2*/>) is for terminals slower than any we meet; our
    // terminals would show it as text.
    for (const char* c = cap; *c; ++c) {
        if (c[0] == '$' && c[1] == '<') {
            const char* end = std::strchr(c, '>');
            if (end) {
                c = end;
                continue;
            }
        }
        out_ += *c;
    }
}

void CursesTerminal::SetPen(const Pen& pen) {
    if (pen_known_ && pen == pen_) return;
    // Styles are only ever switched off all together, with the colours.
    const bool reset = !pen_known_ || (pen_.styles & ~pen.styles) != 0 ||
                       (pen.fg < 0 && pen_.fg >= 0) || (pen.bg < 0 && pen_.bg >= 0);
    if (reset) {
        Put(sgr0_);
        pen_ = Pen{};
        pen_known_ = true;
    }
    for (int i = 0; i < 4; ++i) {
        const int bit = 1 << i;
        if ((pen.styles & bit) && !(pen_.styles & bit)) Put(style_caps_[i]);
    }
    if (pen.fg >= 0 && pen.fg != pen_.fg && setaf_) Put(tiparm(setaf_, pen.fg));
    if (pen.bg >= 0 && pen.bg != pen_.bg && setab_) Put(tiparm(setab_, pen.bg));
    pen_ = pen;
}

void CursesTerminal::MoveTo(int x, int y) {
    if (x == at_x_ && y == at_y_) return;
    if (!move_in_style_ && !(pen_known_ && pen_ == Pen{})) {
        Put(sgr0_);
        pen_ = Pen{};
        pen_known_ = true;
    }
    if (cup_) Put(tiparm(cup_, y, x));
    at_x_ = x;
    at_y_ = y;
}

void CursesTerminal::Send() {
    if (out_.empty()) return;
    WriteAllToStdout(out_.data(), out_.size());
    out_.clear();
}

void CursesTerminal::HandToCurses() {
    Put(sgr0_);
    if (cup_) Put(tiparm(cup_, 0, 0));
    Send();
    pen_known_ = false;
    at_x_ = at_y_ = -1;
}

void CursesTerminal::Flush(const CellGrid& grid) {
    const int cols = COLS, lines = LINES;
    // Where the last sign of the line-drawing set ended: a run of them in a
    // row goes out between one enter and one leave.
    std::size_t lines_end = std::string::npos;
    shown_.Update(grid, [&](int x, int y, TCell cell, char32_t glyph) {
        if (x >= cols || y >= lines) return;
        // A terminal that wraps at once would scroll the screen here.
        if (last_cell_scrolls_ && x == cols - 1 && y == lines - 1) return;
        MoveTo(x, y);
        SetPen(PenOf(cell.attr));
        if (utf8_) {
            AppendUtf8(out_, glyph);
        } else {
            const char32_t in_locale = LocaleGlyph(glyph);
            if (in_locale == glyph || !lines_.Append(glyph, out_, &lines_end))
                AppendInLocale(out_, in_locale);
        }
        // After the last column the terminal's cursor waits to wrap: where
        // it is, is its own business.
        at_x_ = x + 1 < cols ? x + 1 : -1;
    });
    const int shape = cursor_visible_ ? (cursor_block_ ? 2 : 1) : 0;
    if (shape != shown_cursor_shape_) {
        if (shape == 0) {
            Put(civis_);
        } else {
            // Some terminals' block cursor only changes the shape of a cursor
            // that is shown.
            Put(cnorm_);
            if (shape == 2) Put(cvvis_);
        }
        shown_cursor_shape_ = shape;
    }
    if (cursor_visible_) MoveTo(cursor_x_, cursor_y_);
    Send();
}

void CursesTerminal::Redraw() {
    // ncurses clears the whole screen; our writer then knows nothing of it.
    HandToCurses();
    clearok(stdscr, TRUE);
    refresh();
    shown_.Invalidate();
    shown_cursor_shape_ = -1;
}

void CursesTerminal::Beep() {
    beep();
}

void CursesTerminal::PushKey(uint16_t key, uint16_t modifiers) {
    queue_.push_back(MakeKeyEvent(key, modifiers));
}

void CursesTerminal::OnCharacter(char32_t c) {
    if (c == 0x1B && !pending_esc_) {
        pending_esc_ = true;
        return;
    }
    const bool alt = pending_esc_;
    if (pending_esc_) {
        pending_esc_ = false;
        if (c == 0x1B) {
            PushKey(kbEsc, 0);
            pending_esc_ = true;
            return;
        }
    }
    for (const InputEvent& e : CharacterKeyEvents(c, alt)) queue_.push_back(e);
}

void CursesTerminal::OnKeyCode(int code) {
    // An Esc read just before is the Esc key: a mouse report or a resize
    // never follows it as part of one sequence.
    if ((code == KEY_MOUSE || code == KEY_RESIZE) && pending_esc_) {
        pending_esc_ = false;
        PushKey(kbEsc, 0);
    }
    if (code == KEY_MOUSE) {
        OnMouse();
        return;
    }
    if (code == KEY_RESIZE) {
        InputEvent e;
        e.kind = InputEvent::Kind::kResize;
        e.x = COLS;
        e.y = LINES;
        queue_.push_back(e);
        // ncurses clears its resized screen now rather than at the next key
        // read, which would come after our redraw and wipe it.
        HandToCurses();
        clearok(stdscr, TRUE);
        refresh();
        shown_.Invalidate();
        return;
    }
    uint16_t key = 0, mods = 0;
    if (!KeyOfCursesCode(code, &key, &mods)) {
        pending_esc_ = false;
        return;
    }
    if (pending_esc_) {
        pending_esc_ = false;
        mods |= kbAltShift | kbLeftAlt;
    }
    PushKey(key, mods);
}

void CursesTerminal::OnMouse() {
    // ncurses hands out the mouse events it queued newest first; when several
    // came in one read (a press and its release, as a touchpad tap sends
    // them) they are put back in the order they happened.
    std::vector<MEVENT> reports;
    MEVENT me;
    while (getmouse(&me) == OK) reports.push_back(me);
    for (auto it = reports.rbegin(); it != reports.rend(); ++it)
        AppendMouseEvents(ReportOf(*it), buttons_, queue_);
}

void CursesTerminal::Drain() {
    for (;;) {
        wint_t wc = 0;
        int r = get_wch(&wc);
        if (r == ERR) break;
        if (r == KEY_CODE_YES) {
            OnKeyCode(static_cast<int>(wc));
        } else {
            OnCharacter(static_cast<char32_t>(wc));
        }
    }
    // An Esc with nothing behind it within the escape delay is the Esc key.
    if (pending_esc_) {
        pending_esc_ = false;
        PushKey(kbEsc, 0);
    }
}

std::optional<InputEvent> CursesTerminal::Wait(int timeout_ms) {
    if (queue_.empty()) {
        pollfd pfd{STDIN_FILENO, POLLIN, 0};
        // A terminal that is gone (its window closed, the connection cut)
        // with no SIGHUP sent to us, as when a program in between does not
        // pass it on, ends the program as the hang-up would; waiting on it
        // again would return at once, for ever, at full speed.
        if (poll(&pfd, 1, timeout_ms) > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)))
            raise(SIGHUP);
        // Drained also after a timeout: a resize that came while we were busy
        // is reported by ncurses only when asked for a key.
        Drain();
    }
    if (g_continued) {
        // Back from a stop: the screen is whatever ncurses left; the next
        // flush, which comes before the next wait, sends all of ours again.
        g_continued = 0;
        HandToCurses();
        shown_.Invalidate();
    }
    if (queue_.empty()) return std::nullopt;
    InputEvent e = queue_.front();
    queue_.pop_front();
    return e;
}

bool CursesTerminal::InputWaiting() {
    if (!queue_.empty()) return true;
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    return poll(&pfd, 1, 0) > 0 && (pfd.revents & POLLIN);
}

}  // namespace mtw
