// Two workstations of one lab on a real sftp share: the server (sshd on the
// loopback) mounted twice with sshfs, and on each mount a real ZDAJACY in a
// terminal of its own (tmux, 80x25), run as a student of the lab's accounts
// (root where there are none), with its results folder setting on its own
// mount. Both students take the same small test at once, to its end; then
// `mtw results` on the share lists both runs whole. Skipped, saying why,
// where FUSE, the servers or tmux are missing. Every wait is bounded, and
// the tmux server, the mounts and the server go on every path.

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/lab_accounts.h"
#include "support/net_share.h"

namespace mtw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kBin = std::string(MTW_BINARY_DIR) + "/bin/";

// What a shell command printed (its standard output), bounded by `timeout`.
std::string Output(const std::string& command, int timeout_s = 20) {
    const std::string bounded = "timeout -k 2 " + std::to_string(timeout_s) + " " + command;
    FILE* p = popen(bounded.c_str(), "r");
    if (!p) return "";
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
    return out;
}

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A tmux server of the case's own (its own socket in the case's folder, no
// user config); killed with everything in it when the object goes.
class Tmux {
  public:
    explicit Tmux(const std::string& folder) : socket_(folder + "/tmux.sock") {}
    ~Tmux() { Run("kill-server"); }
    std::string Run(const std::string& args) const {
        return Output("env LANG=C.UTF-8 LC_ALL=C.UTF-8 tmux -f /dev/null -S " + Quoted(socket_) + " " + args +
                      " 2>/dev/null");
    }
    std::string Screen(const std::string& s) const { return Run("capture-pane -p -t " + s); }
    void Keys(const std::string& s, const std::string& k) const {
        Run("send-keys -t " + s + " " + k);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    void Typed(const std::string& s, const std::string& text) const {
        Run("send-keys -t " + s + " -l " + Quoted(text));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    // Whether `text` appeared on the screen within `limit`.
    bool WaitFor(const std::string& s, const std::string& text,
                 std::chrono::seconds limit = std::chrono::seconds(20)) const {
        return testing::WaitFor([&] { return Screen(s).find(text) != std::string::npos; },
                                std::chrono::duration_cast<std::chrono::milliseconds>(limit));
    }

  private:
    std::string socket_;
};

// The questions of samples/GEOGRAF.MTW as their text begins, and whether
// the answer is written (typed and confirmed) rather than chosen.
struct Pytanie {
    const char* poczatek;
    bool pisane;
};
constexpr Pytanie kPytania[] = {
    {"Stolicą Polski jest", false},  {"Najdłuższą rzeką Polski", false},
    {"Najwyższy szczyt Tatr", true}, {"Polska leży nad Morzem", false},
    {"Miasto nad Motławą", true},    {"Katowice są stolicą", false},
};

struct Student {
    std::string sesja;
    std::string konto;  // "" runs as the test's own user
    std::string katalog;
    std::string imie, nazwisko, numer;
};

// One student's whole run in `t`; what went wrong, or "".
std::string Przebieg(const Tmux& t, const Student& u) {
    const std::string& s = u.sesja;
    const std::string env = "LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color MTW_RESULTS_DIR=" + Quoted(u.katalog);
    std::string cmd = "cd " + Quoted(u.katalog) + " && umask 002 && env " + env + " " + Quoted(kBin + "ZDAJACY") +
                      "; echo EXIT=$?; sleep 60";
    if (!u.konto.empty()) cmd = "runuser -u " + u.konto + " -- sh -c " + Quoted(cmd);
    t.Run("new-session -d -s " + s + " -x 80 -y 25 " + Quoted(cmd));
    const auto brak = [&](const std::string& co) {
        return s + ": \"" + co + "\" never appeared; the screen:\n" + t.Screen(s);
    };
    if (!t.WaitFor(s, "O programie")) return brak("O programie");
    t.Keys(s, "Enter");
    if (!t.WaitFor(s, "Wybór nowego testu")) return brak("Wybór nowego testu");
    t.Keys(s, "Enter");
    if (!t.WaitFor(s, "GEOGRAF.MTW")) return brak("GEOGRAF.MTW");
    t.Keys(s, "Enter");
    if (!t.WaitFor(s, "Nauka")) return brak("Nauka");
    t.Keys(s, "Enter");
    if (!t.WaitFor(s, "Dane ucznia")) return brak("Dane ucznia");
    for (const std::string& pole : {u.imie, u.nazwisko, std::string("3b"), u.numer}) {
        t.Typed(s, pole);
        t.Keys(s, "Enter");
    }
    t.Keys(s, "Space");
    if (!t.WaitFor(s, "Poprawnie wprowadziłeś swoje dane?")) return brak("Poprawnie wprowadziłeś");
    t.Keys(s, "Enter");
    // Every question answered as it comes, until the summary.
    const auto koniec = Clock::now() + std::chrono::seconds(90);
    const Pytanie* ostatnie = nullptr;
    int odpowiedzi = 0;
    std::string ekran;
    while ((ekran = t.Screen(s)).find("punktów z") == std::string::npos) {
        if (Clock::now() > koniec) return brak("punktów z");
        const Pytanie* teraz = nullptr;
        for (const Pytanie& p : kPytania)
            if (ekran.find(p.poczatek) != std::string::npos) teraz = &p;
        if (teraz && teraz != ostatnie) {
            t.Typed(s, teraz->pisane ? "Rysy" : "a");
            if (teraz->pisane) t.Keys(s, "Enter");
            ostatnie = teraz;
            ++odpowiedzi;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (odpowiedzi != static_cast<int>(std::size(kPytania)))
        return s + ": " + std::to_string(odpowiedzi) + " questions answered before the summary:\n" + ekran;
    if (ekran.find("Ocena") == std::string::npos) return s + ": the summary has no grade:\n" + ekran;
    t.Keys(s, "Enter");
    // Back at the test's menu with no error box: the record was read back
    // where it was written.
    if (!t.WaitFor(s, "Rozpoczęcie testowania")) return brak("Rozpoczęcie testowania");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ekran = t.Screen(s);
    if (ekran.find("Błąd") != std::string::npos || ekran.find("nie zosta") != std::string::npos)
        return s + ": an error after the summary:\n" + ekran;
    t.Keys(s, "Escape");
    if (!t.WaitFor(s, "Wybór testu")) return brak("Wybór testu");
    t.Keys(s, "Escape");
    if (!t.WaitFor(s, "EXIT=")) return brak("EXIT=");
    if (t.Screen(s).find("EXIT=0") == std::string::npos) return s + ": ended not with 0:\n" + t.Screen(s);
    return "";
}

TEST(SiecE2e, DwaStanowiskaJednegoSerweraSftp) {
    if (const std::string why = testing::FuseMissing(); !why.empty()) GTEST_SKIP() << why;
    if (!testing::Executable("/usr/bin/tmux")) GTEST_SKIP() << "tmux is missing (scripts/deps --tests)";
    if (!testing::Executable("/usr/sbin/runuser") && !testing::Executable("/usr/bin/runuser"))
        GTEST_SKIP() << "runuser is missing";
    const std::string root = testing::NetRoot();
    if (root.empty()) GTEST_SKIP() << "no folder for the server in " << fs::temp_directory_path();
    struct Sprzatanie {
        std::string root;
        ~Sprzatanie() {
            std::error_code ec;
            fs::remove_all(root, ec);
        }
    } sprzatanie{root};
    const testing::LabAccounts lab = testing::EnsureLabAccounts();
    fs::create_directories(root + "/sftp");
    auto share = std::make_unique<testing::SftpShare>(root + "/sftp", 2);
    if (!share->Why().empty()) GTEST_SKIP() << share->Why();
    const std::string served = share->Served() + "/lab";
    fs::create_directories(served);
    fs::permissions(served, fs::perms::all);
    // The sample test and the student program's options, as a teacher
    // leaves them in the lab's folder.
    for (const char* plik : {"GEOGRAF.MTW", "ZDAJACY.OPC"}) {
        fs::copy_file(std::string(MTW_SOURCE_DIR) + "/samples/" + plik, served + "/" + plik);
        fs::permissions(served + "/" + plik, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    for (std::size_t i = 0; i < 2; ++i)
        ASSERT_TRUE(testing::WaitFor([&] { return fs::exists(share->Mount(i) + "/lab/GEOGRAF.MTW"); },
                                     std::chrono::seconds(10)))
            << share->Mount(i);

    const auto konto = [&](std::size_t i) { return lab.separate ? lab.students[i].name : std::string(); };
    const std::vector<Student> uczniowie = {
        {"ws1", konto(0), share->Mount(0) + "/lab", "Jan", "Kowalski", "7"},
        {"ws2", konto(1), share->Mount(1) + "/lab", "Ewa", "Nowak", "12"},
    };
    std::vector<std::string> bledy(uczniowie.size());
    {
        const Tmux t(root);
        std::vector<std::thread> w;
        for (std::size_t i = 0; i < uczniowie.size(); ++i)
            w.emplace_back([&, i] { bledy[i] = Przebieg(t, uczniowie[i]); });
        for (std::thread& th : w) th.join();
    }
    for (const std::string& b : bledy) EXPECT_EQ(b, "");

    // Both runs whole in the one results file, read through either mount.
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string csv = Output("sh -c " + Quoted("cd " + Quoted(share->Mount(i) + "/lab") + " && " +
                                                         Quoted(kBin + "mtw") + " results --csv"));
        std::vector<std::string> wiersze;
        std::istringstream in(csv);
        for (std::string w; std::getline(in, w);)
            if (!w.empty()) wiersze.push_back(w);
        ASSERT_EQ(wiersze.size(), 3u) << "mount " << i + 1 << ":\n" << csv;
        for (const Student& u : uczniowie) {
            const std::string kto = u.imie + "," + u.nazwisko + ",3b," + u.numer + ",";
            int ile = 0;
            for (const std::string& w : wiersze)
                if (w.rfind(kto, 0) == 0) {
                    ++ile;
                    EXPECT_NE(w.find(",GEOGRAF.MTW,"), std::string::npos) << w;
                    EXPECT_NE(w.find(",12,"), std::string::npos) << "the test's total of points: " << w;
                }
            EXPECT_EQ(ile, 1) << u.imie << " on mount " << i + 1 << ":\n" << csv;
        }
    }
    share.reset();
}

}  // namespace
}  // namespace mtw
