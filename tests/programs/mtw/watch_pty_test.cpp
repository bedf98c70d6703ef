// mtw results --watch run in a pseudo-terminal, as a teacher runs it beside
// a lab whose programs write the results file.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "results/results_support.h"
#include "support/file_test.h"
#include "support/net_share.h"
#include "support/run_program.h"

namespace mtw {
namespace {

using testing::PlikWynikow;
using testing::Rekord;

DateTime Today() {
    return ToDateTime(Now());
}

// The watch in a terminal of 110 by 30: its output is collected, keys are
// typed into it, and it is ended however the test ends.
class Terminal {
  public:
    Terminal(const std::string& dir, const std::vector<std::string>& args,
             const char* locale = "C.UTF-8") {
        winsize ws{};
        ws.ws_col = 110;
        ws.ws_row = 30;
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            setenv("LANG", locale, 1);
            setenv("LC_ALL", locale, 1);
            std::vector<char*> argv;
            static std::string tool = MTW_TOOL;
            argv.push_back(tool.data());
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Terminal() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    bool Started() const { return pid_ > 0; }

    // Reads until `text` has appeared since `from` (an offset into the
    // output), at most `ms` milliseconds.
    bool WaitFor(const std::string& text, std::size_t from = 0, int ms = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (out_.find(text, from) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  end - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0 || !ReadSome(static_cast<int>(left))) return false;
        }
        return true;
    }
    void Type(const std::string& keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // Waits for the program's end: its exit code, or 128 + a signal; -1
    // when it did not end in time.
    int Exit(int ms = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            // A terminal whose program has gone reads as ended at once.
            if (!ReadSome(10)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                while (ReadSome(50)) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
        }
        return -1;
    }
    const std::string& Output() const { return out_; }

  private:
    bool ReadSome(int ms) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return false;
        char buf[4096];
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) return false;
        out_.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    pid_t pid_ = -1;
    int master_ = -1;
    bool exited_ = false;
    std::string out_;
};

class Watch : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        testing::ZapiszTestZeSkala(Path("T.MTW"), {95, 90, 75, 60, 50}, {2, 3, 5});
    }
    // Writes `bytes` at `offset` of the results file as the students'
    // programs do: open, write, close, the file never truncated.
    void WriteAt(std::size_t offset, const std::string& bytes) {
        std::fstream f(Path("PRS310_T.WYN"), std::ios::in | std::ios::out | std::ios::binary);
        if (!f) f.open(Path("PRS310_T.WYN"), std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(offset));
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // True when nobody holds a lock on the results file.
    bool Unlocked() {
        const int fd = open(Path("PRS310_T.WYN").c_str(), O_RDWR);
        if (fd < 0) return false;
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        const bool ok = fcntl(fd, F_SETLK, &l) == 0;
        close(fd);
        return ok;
    }
};

TEST_F(Watch, FollowsTheLabAsTheFileChangesAndEndsWithQ) {
    RUczen anna = Rekord("Anna", "Nowak", "3a", "T.MTW", 2, 2, Today());
    WriteAt(0, PlikWynikow({anna}));
    Terminal t(Dir(), {"results", "--watch"});
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitFor("Anna Nowak")) << t.Output();
    EXPECT_TRUE(t.WaitFor("W toku: 1")) << t.Output();

    // A new student starts: the record is written in two pieces, as a
    // slow share might deliver it.
    const std::string jan = PlikWynikow({Rekord("Jan", "Kos", "3b", "T.MTW", 0, 0, Today())});
    std::size_t mark = t.Output().size();
    WriteAt(95, jan.substr(0, 40));
    EXPECT_TRUE(Unlocked());
    WriteAt(95 + 40, jan.substr(40));
    ASSERT_TRUE(t.WaitFor("Jan Kos", mark)) << t.Output();
    EXPECT_TRUE(t.WaitFor("W toku: 2", mark)) << t.Output();

    // Anna answers the last question: her run is finished.
    anna.Pkt = 9;
    anna.AllPkt = 10;
    mark = t.Output().size();
    WriteAt(0, PlikWynikow({anna}));
    ASSERT_TRUE(t.WaitFor("Ukończone: 1", mark)) << t.Output();
    EXPECT_TRUE(t.WaitFor("W toku: 1", mark)) << t.Output();
    EXPECT_TRUE(Unlocked());

    t.Type("q");
    EXPECT_EQ(t.Exit(), 0) << t.Output();
    // The alternate screen is left and the cursor shown again.
    EXPECT_NE(t.Output().rfind("\x1b[?25h\x1b[?1049l"), std::string::npos);
}

TEST_F(Watch, AFileThatDoesNotExistYetIsWaitedFor) {
    Terminal t(Dir(), {"results", "--watch", "PRS310_T.WYN"});
    ASSERT_TRUE(t.WaitFor("Czekam na pierwszy wynik…")) << t.Output();
    ASSERT_TRUE(t.WaitFor("W toku: 0")) << t.Output();
    const std::size_t mark = t.Output().size();
    WriteAt(0, PlikWynikow({Rekord("Ewa", "Mak", "3a", "T.MTW", 0, 0, Today())}));
    EXPECT_TRUE(t.WaitFor("Ewa Mak", mark)) << t.Output();
    t.Type("Q");
    EXPECT_EQ(t.Exit(), 0);
}

TEST_F(Watch, FollowsTheFileWhenItIsArchivedAndANewOneBegins) {
    WriteAt(0, PlikWynikow({Rekord("Anna", "Nowak", "3a", "T.MTW", 2, 2, Today()),
                            Rekord("Jan", "Kos", "3a", "T.MTW", 0, 0, Today())}));
    Terminal t(Dir(), {"results", "--watch"});
    ASSERT_TRUE(t.WaitFor("W toku: 2")) << t.Output();
    std::size_t mark = t.Output().size();
    std::filesystem::rename(Path("PRS310_T.WYN"), Path("ARCHIWUM.WYN"));
    ASSERT_TRUE(t.WaitFor("Czekam na pierwszy wynik", mark)) << t.Output();
    EXPECT_TRUE(t.WaitFor("W toku: 0", mark)) << t.Output();
    // The next lesson's file, shorter than the old one was not: another file.
    mark = t.Output().size();
    const std::string next = PlikWynikow({Rekord("Ewa", "Mak", "3b", "T.MTW", 0, 0, Today()),
                                          Rekord("Ola", "Lis", "3b", "T.MTW", 0, 0, Today()),
                                          Rekord("Piotr", "Wrona", "3b", "T.MTW", 0, 0, Today())});
    WriteFile(Path("nowy.tmp"), next);
    std::filesystem::rename(Path("nowy.tmp"), Path("PRS310_T.WYN"));
    ASSERT_TRUE(t.WaitFor("W toku: 3", mark)) << t.Output();
    EXPECT_TRUE(t.WaitFor("Piotr Wrona", mark)) << t.Output();
    EXPECT_EQ(t.Output().find("Anna Nowak", mark), std::string::npos);
    t.Type("q");
    EXPECT_EQ(t.Exit(), 0);
}

TEST_F(Watch, TheClockAloneRedrawsOnlyItsRow) {
    WriteAt(0, PlikWynikow({Rekord("Anna", "Nowak", "3a", "T.MTW", 2, 2, Today())}));
    Terminal t(Dir(), {"results", "--watch"});
    ASSERT_TRUE(t.WaitFor("W toku: 1")) << t.Output();
    ASSERT_TRUE(t.WaitFor("Od odpowiedzi")) << t.Output();
    // Let the first screen arrive whole, then take what the next ticks send.
    t.WaitFor("\x01", 0, 200);
    const std::size_t mark = t.Output().size();
    ASSERT_TRUE(t.WaitFor("\x1b[1;1H", mark, 3000)) << t.Output().substr(mark);
    t.WaitFor("\x01", mark, 300);
    const std::string tick = t.Output().substr(mark);
    // The title with the clock, and the seconds since Anna's start: not the
    // titles of the columns, not the screen cleared.
    EXPECT_NE(tick.find("Podgląd pracowni"), std::string::npos) << tick;
    EXPECT_EQ(tick.find("Imię i nazwisko"), std::string::npos) << tick;
    EXPECT_EQ(tick.find("\x1b[J"), std::string::npos) << tick;
    EXPECT_LT(tick.size(), 400u) << tick;
    t.Type("q");
    EXPECT_EQ(t.Exit(), 0);
}

TEST_F(Watch, CtrlCGivesTheTerminalBack) {
    WriteAt(0, PlikWynikow({Rekord("Anna", "Nowak", "3a", "T.MTW", 2, 2, Today())}));
    Terminal t(Dir(), {"results", "--watch", "--ascii"});
    ASSERT_TRUE(t.WaitFor("Podglad pracowni")) << t.Output();
    t.Type("\x03");
    EXPECT_EQ(t.Exit(), 128 + SIGINT);
    EXPECT_NE(t.Output().rfind("\x1b[?25h\x1b[?1049l"), std::string::npos);
}

TEST_F(Watch, ATerminalWithoutUtf8GetsAscii) {
    WriteAt(0, PlikWynikow({Rekord("Łucja", "Żak", "3a", "T.MTW", 2, 2, Today())}));
    Terminal t(Dir(), {"results", "--watch"}, "C");
    ASSERT_TRUE(t.WaitFor("Lucja Zak")) << t.Output();
    EXPECT_TRUE(t.WaitFor("Podglad pracowni")) << t.Output();
    t.Type("q");
    EXPECT_EQ(t.Exit(), 0);
    for (unsigned char c : t.Output()) ASSERT_LT(c, 0x80) << t.Output();
}

// A teacher's view on one workstation's mount of an sftp share, a student's
// run written through another's: the view's own client is never told of
// that write, and sees it all the same within two seconds.
TEST_F(Watch, OnAShareItSeesARunWrittenThroughAnotherWorkstation) {
    testing::SftpShare share(Path("serwer"), 2);
    if (!share.Why().empty()) GTEST_SKIP() << share.Why();
    const std::string& served = share.Served();
    testing::ZapiszTestZeSkala(served + "/T.MTW", {95, 90, 75, 60, 50}, {2, 3, 5});
    WriteFile(served + "/PRS310_T.WYN",
              PlikWynikow({Rekord("Anna", "Nowak", "3a", "T.MTW", 2, 2, Today())}));
    Terminal t(share.Mount(0), {"results", "--watch"});
    ASSERT_TRUE(t.WaitFor("W toku: 1")) << t.Output();
    // Let the view settle, so the write below is one it has not yet looked for.
    t.WaitFor("\x01", 0, 1500);
    const std::size_t mark = t.Output().size();
    {
        std::fstream f(share.Mount(1) + "/PRS310_T.WYN",
                       std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(f);
        f.seekp(95);
        const std::string jan = PlikWynikow({Rekord("Jan", "Kos", "3b", "T.MTW", 0, 0, Today())});
        f.write(jan.data(), static_cast<std::streamsize>(jan.size()));
    }
    const auto written = std::chrono::steady_clock::now();
    ASSERT_TRUE(t.WaitFor("Jan Kos", mark, 5000)) << t.Output().substr(mark);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - written)
                        .count();
    EXPECT_LE(ms, 2000) << "seen after " << ms << " ms";
    EXPECT_TRUE(t.WaitFor("W toku: 2", mark)) << t.Output().substr(mark);
    t.Type("q");
    EXPECT_EQ(t.Exit(), 0);
}

// The screen of a tmux window of its own (a socket of the test's), read as
// the teacher reads it; the server is killed however the test ends.
class Tmux {
  public:
    Tmux(const std::string& dir, int width, int height, const std::string& command)
        : socket_("mtw-watch-" + std::to_string(getpid())) {
        ok_ = Run("tmux -L " + socket_ + " -f /dev/null new-session -d -s v -x " +
                  std::to_string(width) + " -y " + std::to_string(height) + " \"cd '" + dir +
                  "' && exec " + command + "\"") == 0;
    }
    ~Tmux() { Run("tmux -L " + socket_ + " kill-server"); }
    bool Ok() const { return ok_; }
    std::string Screen() const {
        std::string out;
        FILE* p = popen(("tmux -L " + socket_ + " capture-pane -p -t v 2>/dev/null").c_str(), "r");
        if (!p) return out;
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        pclose(p);
        return out;
    }
    // Waits at most five seconds for `text` on the screen.
    bool WaitFor(const std::string& text) const {
        for (int i = 0; i < 250; ++i) {
            if (Screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    void Keys(const std::string& keys) const { Run("tmux -L " + socket_ + " send-keys -t v " + keys); }

  private:
    static int Run(const std::string& c) { return std::system((c + " >/dev/null 2>&1").c_str()); }
    std::string socket_;
    bool ok_ = false;
};

// A class of thirty at 80 by 25: the counts at the top stay while the runs
// in progress are scrolled a page and a row at a time.
TEST_F(Watch, AClassOfThirtyOnEightyByTwentyFiveScrolls) {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is missing";
    std::vector<RUczen> klasa;
    for (int i = 0; i < 30; ++i)
        klasa.push_back(Rekord("Uczeń", "Numer" + std::to_string(10 + i), "3a", "T.MTW", 2, 2,
                               Today()));
    WriteAt(0, PlikWynikow(klasa));
    Tmux t(Dir(), 80, 25, std::string("env LANG=C.UTF-8 ") + MTW_TOOL + " results --watch");
    ASSERT_TRUE(t.Ok());
    ASSERT_TRUE(t.WaitFor("W toku: 30")) << t.Screen();
    std::string s = t.Screen();
    EXPECT_NE(s.find("Numer10 "), std::string::npos) << s;
    EXPECT_EQ(s.find("Numer39 "), std::string::npos) << s;
    EXPECT_NE(s.find("... i jeszcze 13  (strzałki, PgUp, PgDn)"), std::string::npos) << s;
    t.Keys("PageDown");
    ASSERT_TRUE(t.WaitFor("wyżej 13")) << t.Screen();
    s = t.Screen();
    EXPECT_NE(s.find("Numer39 "), std::string::npos) << s;
    EXPECT_EQ(s.find("Numer12 "), std::string::npos) << s;
    EXPECT_NE(s.find("W toku: 30"), std::string::npos) << s;
    EXPECT_NE(s.find("Ukończone: 0"), std::string::npos) << s;
    t.Keys("Up");
    ASSERT_TRUE(t.WaitFor("... i jeszcze 1, wyżej 12")) << t.Screen();
    t.Keys("Home");
    ASSERT_TRUE(t.WaitFor("... i jeszcze 13  ")) << t.Screen();
    t.Keys("q");
}

TEST_F(Watch, WithoutATerminalItRefusesWithAReason) {
    WriteAt(0, PlikWynikow({Rekord("Anna", "Nowak", "3a", "T.MTW", 2, 2, Today())}));
    const testing::ProgramResult r =
        testing::RunProgram({MTW_TOOL, "results", "--watch"}, {.dir = Dir()});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "mtw results: podgląd na żywo (--watch) potrzebuje terminala\n");
}

}  // namespace
}  // namespace mtw
