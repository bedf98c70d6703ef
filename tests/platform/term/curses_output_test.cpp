// What the ncurses backend sends to a real terminal (a pseudo-terminal with
// an xterm terminfo entry): only the cells that changed, their colours only
// when they differ from what the terminal already uses, and no reset of the
// colours at the end of an update, which the next update would pay for.

#include <gtest/gtest.h>
#include <pty.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/console.h"
#include "platform/base/settings.h"
#include "platform/term/curses_terminal.h"

namespace mtw {
namespace {

// Written by the child between its flushes, so that the parent can tell
// which bytes each flush sent.
constexpr char kMark[] = "\x1b_mark\x1b\\";

// Runs `flushes` in a child on a pseudo-terminal of 80 x 25 under TERM=xterm
// and returns every byte it wrote, the start and the end of the terminal
// included.
std::string AllBytes(void (*flushes)(CursesTerminal&)) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, &ws);
    if (child == 0) {
        setenv("TERM", "xterm", 1);
        SetEnvironmentSetting("NO_COLOR", std::nullopt);
        std::setlocale(LC_ALL, "C.UTF-8");
        std::unique_ptr<CursesTerminal> t = CursesTerminal::Open();
        if (!t) _exit(3);
        WriteAllToStdout(kMark, sizeof kMark - 1);
        flushes(*t);
        t.reset();
        _exit(0);
    }
    std::string all;
    if (child > 0) {
        char buf[4096];
        for (;;) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 5000) <= 0) break;
            const ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) break;  // EIO: the child closed its side
            all.append(buf, static_cast<std::size_t>(n));
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        close(master);
    }
    return all;
}

// What each flush of `flushes` wrote, without the start and the end.
std::vector<std::string> BytesOfFlushes(void (*flushes)(CursesTerminal&)) {
    const std::string all = AllBytes(flushes);
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t m; (m = all.find(kMark, at)) != std::string::npos; at = m + sizeof kMark - 1)
        parts.push_back(all.substr(at, m - at));
    parts.push_back(all.substr(at));
    // The start of the terminal and the end (its giving back) are not ours.
    if (!parts.empty()) parts.erase(parts.begin());
    if (!parts.empty()) parts.pop_back();
    return parts;
}

void Mark() {
    WriteAllToStdout(kMark, sizeof kMark - 1);
}

TEST(CursesOutput, AnUpdateSendsOnlyWhatChangedAndLeavesTheColoursSet) {
    const std::vector<std::string> parts = BytesOfFlushes([](CursesTerminal& t) {
        CellGrid g(80, 25);
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x) g.Put(x, y, TCell{' ', 0x13});  // cyan on blue
        // Each step: a cell changes, the cursor (on row 5) goes to `cursor`.
        auto step = [&](int x, int y, TCell cell, int cursor) {
            g.Put(x, y, cell);
            t.SetCursor(cursor, 5, true, false);
            t.Flush(g);
            Mark();
        };
        step(0, 0, TCell{' ', 0x13}, 10);
        // A character typed where the cursor is; the cursor moves on.
        step(10, 5, TCell{'x', 0x13}, 11);
        // The same cell once more: nothing to send.
        step(10, 5, TCell{'x', 0x13}, 11);
        // A cell elsewhere in other colours, the cursor where it was.
        step(70, 0, TCell{'7', 0x70}, 11);  // black on grey
        // Back in the first colours: the terminal still has the second.
        step(12, 5, TCell{'y', 0x13}, 13);
    });
    ASSERT_EQ(parts.size(), 5u);
    // The whole screen once: colours set once, a cursor shown at (10, 5).
    const std::size_t colours = parts[0].find("\x1b[36m\x1b[44m");
    EXPECT_NE(colours, std::string::npos) << parts[0];
    EXPECT_EQ(colours, parts[0].rfind("\x1b[36m\x1b[44m")) << parts[0];
    EXPECT_NE(parts[0].find("\x1b[6;11H"), std::string::npos) << parts[0];
    const struct {
        std::size_t part;
        std::string bytes;
    } cases[] = {
        {1, "x"},
        {2, ""},
        {3, "\x1b[1;71H\x1b[30m\x1b[47m" "7\x1b[6;12H"},
        {4, "\x1b[6;13H\x1b[36m\x1b[44my"},
    };
    for (const auto& c : cases) EXPECT_EQ(parts[c.part], c.bytes) << c.part;
    // No update after the first (which starts from nothing known) resets
    // what the one before set.
    for (const std::string& p : parts) {
        if (&p == &parts[0]) continue;
        EXPECT_EQ(p.find("\x1b[m"), std::string::npos) << p;
        EXPECT_EQ(p.find("\x1b[39;49m"), std::string::npos) << p;
    }
}

TEST(CursesOutput, TheMouseIsReportedOnlyWithAButtonHeldAndGivenBackAtTheEnd) {
    // Button-event tracking: presses, releases and drags, never a bare
    // movement, which would wake the program for nothing.
    const std::string all = AllBytes([](CursesTerminal& t) {
        CellGrid g(80, 25);
        t.Flush(g);
    });
    const std::size_t on = all.find("\x1b[?1002h");
    EXPECT_NE(on, std::string::npos);
    EXPECT_EQ(all.find("\x1b[?1003h"), std::string::npos);
    EXPECT_NE(all.find("\x1b[?1002l", on), std::string::npos);
}

TEST(CursesOutput, AStyleGoesOffWithAResetAndTheColoursComeBack) {
    // On eight colours a bright foreground is bold; a plain one after it
    // needs the bold off, which only a reset does.
    const std::vector<std::string> parts = BytesOfFlushes([](CursesTerminal& t) {
        CellGrid g(80, 25);
        t.SetCursor(0, 0, false, false);
        t.Flush(g);
        Mark();
        g.Put(0, 3, TCell{'A', 0x1F});  // bright white on blue
        g.Put(1, 3, TCell{'b', 0x17});  // grey on blue
        t.Flush(g);
        Mark();
    });
    ASSERT_EQ(parts.size(), 2u);
    const std::size_t bold = parts[1].find("\x1b[1m");
    const std::size_t reset = parts[1].find("\x1b[m", bold);
    ASSERT_NE(bold, std::string::npos) << parts[1];
    ASSERT_NE(reset, std::string::npos) << parts[1];
    EXPECT_LT(parts[1].find('A'), reset);
    const std::string after = parts[1].substr(reset);
    EXPECT_NE(after.find("\x1b[37m"), std::string::npos) << parts[1];
    EXPECT_NE(after.find("\x1b[44m"), std::string::npos) << parts[1];
    EXPECT_EQ(after.back(), 'b') << parts[1];
}

TEST(CursesInput, ATerminalThatIsGoneWithoutAHangUpSignalEndsTheProgram) {
    // The program's terminal is a pseudo-terminal that is not its
    // controlling one, so closing its other side sends no SIGHUP: as when a
    // program in between (runuser, a wrapper) does not pass the hang-up on.
    // Waiting on the dead terminal returned at once, and the program went on
    // waiting for ever at full speed.
    int master = -1, slave = -1;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(master);
        setsid();  // no controlling terminal at all
        for (int fd : {0, 1, 2}) dup2(slave, fd);
        close(slave);
        setenv("TERM", "xterm", 1);
        std::setlocale(LC_ALL, "C.UTF-8");
        std::unique_ptr<CursesTerminal> t = CursesTerminal::Open();
        if (!t) _exit(3);
        WriteAllToStdout(kMark, sizeof kMark - 1);
        for (;;) t->Wait(60000);
    }
    close(slave);
    // Once the child shows its terminal is up, the terminal goes away.
    std::string seen;
    char buf[4096];
    while (seen.find(kMark) == std::string::npos) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) break;
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<std::size_t>(n));
    }
    EXPECT_NE(seen.find(kMark), std::string::npos);
    close(master);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 100 && done == 0; ++i) {
        done = waitpid(child, &status, WNOHANG);
        if (done == 0) usleep(50000);
    }
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the program still runs 5 s after its terminal went away";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
}

}  // namespace
}  // namespace mtw
