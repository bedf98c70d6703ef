/*
 * Drives the terminal through termios, escape sequences and poll. Open lets Start save the
 * settings, install the handlers and switch the screen; Show then sends the changed rows and Wait
 * sleeps until something happens. The saved settings and the resize pipe are globals because
 * signal handlers and the exit hook get no object, so two consoles at once would overwrite each
 * other's state.
 */
#include "platform/base/key_console.h"
#include "platform/base/console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/base/file_watch.h"
#include "platform/base/mazovia.h"

namespace mtw {
namespace {

// Into the alternate screen with the cursor hidden, and back out.
constexpr const char kEnter[] = "\033[?1049h\033[?25l\033[H\033[2J";
constexpr const char kLeave[] = "\033[?25h\033[?1049l";

// What a signal handler needs to give the terminal back, prepared while the
// console starts, so that it only calls write() and tcsetattr().
struct RestoreState {
    volatile sig_atomic_t active = 0;
    termios saved{};
};
RestoreState g_restore;
KeyConsole* g_open = nullptr;
int g_resize_pipe[2] = {-1, -1};

void Restore() {
    if (!g_restore.active) return;
    // Cleared so that a second call does nothing: the destructor and the exit hook may both come
    // here, and the terminal is given back once.
    g_restore.active = 0;
    WriteAllToStdout(kLeave, sizeof kLeave - 1);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_restore.saved);
}

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void OnSignal(int sig) {
    Restore();
    // With the default action back, the raised signal, blocked until this handler returns, ends
    // the process as killed by that signal, which is what its parent then sees.
    signal(sig, SIG_DFL);
    raise(sig);
}

void OnResize(int) {
    const int saved = errno;
    // Wakes the poll in Wait. The pipe does not block, so when it is full the byte is dropped,
    // which costs nothing: one unread byte is enough to report a resize.
    if (g_resize_pipe[1] >= 0) (void)!write(g_resize_pipe[1], "r", 1);
    errno = saved;
}

void Install(int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, nullptr);
}

winsize Size() {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
        ws.ws_col = 80;
        ws.ws_row = 24;
    }
    return ws;
}

void DrainPipe() {
    char buf[64];
    while (read(g_resize_pipe[0], buf, sizeof buf) > 0) {
    }
}

}  // namespace

std::unique_ptr<KeyConsole> KeyConsole::Open() {
    if (g_open || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
    std::unique_ptr<KeyConsole> c(new KeyConsole);
    if (!c->Start()) return nullptr;
    return c;
}

bool KeyConsole::Start() {
    if (tcgetattr(STDIN_FILENO, &g_restore.saved) != 0) return false;
    // Made once and kept for later consoles. Not blocking matters to both ends: DrainPipe stops
    // when the pipe is empty, and OnResize cannot hang.
    if (g_resize_pipe[0] < 0 && pipe2(g_resize_pipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    termios raw = g_restore.saved;
    // Keys one by one and unseen; Ctrl-C stays a signal, which gives the
    // terminal back on its way.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    for (int sig : kSignals) Install(sig, OnSignal, SA_RESETHAND);
    Install(SIGWINCH, OnResize, SA_RESTART);
    static bool at_exit = false;
    if (!at_exit) {
        std::atexit(Restore);
        at_exit = true;
    }
    // Set before the mode changes, with the handlers already in place, so that a signal arriving
    // right after tcsetattr still restores the terminal.
    g_restore.active = 1;
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
        g_restore.active = 0;
        for (int sig : kSignals) signal(sig, SIG_DFL);
        return false;
    }
    WriteAllToStdout(kEnter, sizeof kEnter - 1);
    g_open = this;
    return true;
}

KeyConsole::~KeyConsole() {
    Restore();
    for (int sig : kSignals) signal(sig, SIG_DFL);
    signal(SIGWINCH, SIG_DFL);
    g_open = nullptr;
}

int KeyConsole::Width() const {
    return Size().ws_col;
}

int KeyConsole::Height() const {
    return Size().ws_row;
}

void KeyConsole::Show(const std::vector<std::string>& lines) {
    const int w = Width(), h = Height();
    const std::size_t width = static_cast<std::size_t>(w);
    const std::size_t height = static_cast<std::size_t>(h);
    const bool all = w != shown_width_ || h != shown_height_ || repaint_;
    if (all) shown_.clear();
    shown_width_ = w;
    shown_height_ = h;
    const std::size_t rows = std::min(lines.size(), height);
    std::string out = repaint_ ? "\033[H\033[2J" : "";
    repaint_ = false;
    std::string cut;
    for (std::size_t i = 0; i < rows; ++i) {
        const std::string& l = lines[i];
        cut.clear();
        std::size_t pos = 0, chars = 0;
        // The width counts characters, not bytes: "żółw" is 7 bytes but takes 4 of the columns,
        // and a character is never split.
        while (pos < l.size() && chars < width) {
            const std::size_t start = pos;
            DecodeUtf8(l, &pos);
            cut.append(l, start, pos - start);
            ++chars;
        }
        if (i < shown_.size() && shown_[i] == cut) continue;
        out += "\033[" + std::to_string(i + 1) + ";1H";
        out += cut;
        // A row that fills the width has nothing left to erase, and the cursor may still stand on
        // its last column, where the erase would take the last character.
        if (chars < width) out += "\033[K";
        if (i < shown_.size())
            shown_[i] = cut;
        else
            shown_.resize(i + 1), shown_[i] = cut;
    }
    // Rows that held something before and are empty now.
    if ((all || shown_.size() > rows) && rows < height)
        out += "\033[" + std::to_string(rows + 1) + ";1H\033[J";
    // Rows below are forgotten so that a later, longer call sends them again. After 5 rows, a call
    // with 3 clears from row 4 down and keeps 3 here.
    shown_.resize(rows);
    if (!out.empty()) WriteAllToStdout(out.data(), out.size());
}

KeyConsole::Woke KeyConsole::Wait(FileWatch* watch, int timeout_ms, char* key) {
    // Changes that came between two waits are reported at once. A key typed meanwhile stays unread
    // for the next call.
    if (watch && watch->Take()) return Woke::kFileChanged;
    // poll skips a negative descriptor, so without a watch the third entry never fires and the
    // code that handles it can use the pointer unchecked.
    pollfd fds[3] = {{STDIN_FILENO, POLLIN, 0}, {g_resize_pipe[0], POLLIN, 0}, {-1, POLLIN, 0}};
    if (watch) fds[2].fd = watch->Handle();
    for (;;) {
        const int r = poll(fds, 3, watch ? watch->Timeout(timeout_ms) : timeout_ms);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return Woke::kInputEnded;
        // On a network client the watch's own time to look may end the wait.
        if (r == 0) return watch && watch->Take() ? Woke::kFileChanged : Woke::kTimeout;
        if (fds[1].revents & POLLIN) {
            DrainPipe();
            return Woke::kResized;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            // One byte per call: a key that sends a sequence, such as an arrow's ESC [ A, takes
            // three calls.
            char c = 0;
            ssize_t n;
            do n = read(STDIN_FILENO, &c, 1);
            while (n < 0 && errno == EINTR);
            if (n <= 0) return Woke::kInputEnded;
            *key = c;
            return Woke::kKey;
        }
        if (fds[2].revents & POLLIN) {
            if (watch->Take()) return Woke::kFileChanged;
            // Another file of the folder: wait on (the timeout starts again,
            // which only delays a redraw of the clock a little).
        }
    }
}

}  // namespace mtw
