// A lab: many student programs at once, one results file in one shared
// folder reached through different paths (symbolic links, two mounts of one
// folder), and tests that the students may only read.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "platform/base/file.h"
#include "records/plik_wynikow.h"
#include "student_fixture.h"

namespace mtw::testing {
namespace {

namespace fs = std::filesystem;

// A second mount of a folder, taken down again at the end of the test. Only
// root (or a user namespace) may mount; elsewhere the test is skipped.
class BindMount {
  public:
    BindMount(const std::string& from, const std::string& to, bool read_only) : to_(to) {
        fs::create_directories(to);
        ok_ = std::system(("mount --bind '" + from + "' '" + to + "' 2>/dev/null").c_str()) == 0;
        if (ok_ && read_only)
            ok_ = std::system(("mount -o remount,bind,ro '" + to + "' 2>/dev/null").c_str()) == 0;
    }
    ~BindMount() {
        if (ok_) {
            [[maybe_unused]] int r = std::system(("umount '" + to_ + "' 2>/dev/null").c_str());
        }
    }
    bool ok() const { return ok_; }

  private:
    std::string to_;
    bool ok_ = false;
};

std::string Results(const std::string& dir) {
    std::ifstream f(dir + "/" + kNazwaWynikow, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Forks `n` processes that wait at one barrier, then each take a record of
// their own, answer five questions and end; folder k % dirs.size() is the
// k-th process's results folder. Returns how many ended well.
int Class(int n, const std::vector<std::string>& dirs) {
    int barrier[2];
    if (pipe(barrier) != 0) return 0;
    std::vector<pid_t> kids;
    for (int k = 0; k < n; ++k) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(barrier[1]);
            char c;
            while (read(barrier[0], &c, 1) < 0) {
            }
            setenv("MTW_RESULTS_DIR", dirs[static_cast<std::size_t>(k) % dirs.size()].c_str(), 1);
            // A moment between taking the place and writing, where two
            // programs would collide without the lock.
            SetReservePauseForTest([] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
            Ucz = RUczen{};
            Ucz.Imie = "Uczen";
            Ucz.Nazwisko = "Nr" + std::to_string(k);
            Ucz.Klasa = "3b";
            Ucz.NrDziennik = static_cast<uint8_t>(k + 1);
            Uczen_Start("GEOGRAF.MTW");
            for (uint16_t q = 1; q <= 5; ++q) Uczen_Zapis_Pkt(q, static_cast<uint16_t>(5 + k));
            _exit(Bl ? 1 : 0);
        }
        if (pid > 0) kids.push_back(pid);
    }
    close(barrier[0]);
    close(barrier[1]);  // everybody starts now
    int good = 0;
    for (pid_t p : kids) {
        int status = 0;
        if (waitpid(p, &status, 0) == p && WIFEXITED(status) && WEXITSTATUS(status) == 0) ++good;
    }
    return good;
}

void ExpectWholeDistinctRecords(const std::string& bytes, int n) {
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(n) * kRUczenSize);
    std::set<std::string> names;
    for (int k = 0; k < n; ++k) {
        const RUczen r = OdszyfrujRekord(
            std::string_view(bytes).substr(static_cast<std::size_t>(k) * kRUczenSize, kRUczenSize),
            CurrentSettings().results_key);
        EXPECT_EQ(r.Imie, "Uczen");
        EXPECT_EQ(r.Klasa, "3b");
        EXPECT_EQ(r.NazwaPliku, "GEOGRAF.MTW");
        ASSERT_EQ(r.Nazwisko.substr(0, 2), "Nr");
        const int who = std::stoi(r.Nazwisko.substr(2));
        EXPECT_EQ(r.NrDziennik, who + 1);
        EXPECT_EQ(r.Pkt, 5);
        EXPECT_EQ(r.AllPkt, 5 + who);
        names.insert(r.Nazwisko);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(n));
}

class Pracownia : public StudentTest {};

TEST_F(Pracownia, FortyProgramsWriteOneFileThroughTwoPathsAndEveryRecordIsWholeAndDistinct) {
    fs::create_directory("wspolny");
    fs::create_directory_symlink("wspolny", "skrot");
    const std::string real = Here("wspolny"), link = Here("skrot");
    EXPECT_EQ(Class(40, {real, link}), 40);
    ExpectWholeDistinctRecords(Results(real), 40);
}

TEST_F(Pracownia, FortyProgramsOnTwoMountsOfOneFolder) {
    fs::create_directory("serwer");
    BindMount second(Here("serwer"), Here("klient"), false);
    if (!second.ok()) GTEST_SKIP() << "no second mount can be made here";
    EXPECT_EQ(Class(40, {Here("serwer"), Here("klient")}), 40);
    ExpectWholeDistinctRecords(Results(Here("serwer")), 40);
}

// The lock one program holds through one path keeps out a program that
// comes through the other.
TEST_F(Pracownia, TheLockHeldThroughOnePathIsSeenThroughTheOther) {
    fs::create_directory("serwer");
    std::ofstream(Here("serwer/") + kNazwaWynikow) << "";
    BindMount second(Here("serwer"), Here("klient"), false);
    fs::create_directory_symlink("serwer", "skrot");
    std::vector<std::string> others = {Here("skrot")};
    if (second.ok()) others.push_back(Here("klient"));
    File held;
    ASSERT_EQ(held.Open(Here("serwer/") + kNazwaWynikow, OpenMode::kReadWrite), 0);
    ASSERT_EQ(held.Lock(), 0);
    for (const std::string& dir : others) {
        const pid_t pid = fork();
        if (pid == 0) {
            const int fd = open((dir + "/" + kNazwaWynikow).c_str(), O_RDWR);
            struct flock fl {};
            fl.l_type = F_WRLCK;
            fl.l_whence = SEEK_SET;
            _exit(fd >= 0 && fcntl(fd, F_SETLK, &fl) != 0 && (errno == EAGAIN || errno == EACCES)
                      ? 0
                      : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir << " got the lock";
    }
    held.Unlock();
}

// The safe set-up of a lab: the students' test folder is read-only, so the
// test can be read but never written.
TEST_F(Pracownia, ATestOnAReadOnlyShareOpens) {
    fs::create_directory("testy");
    Sample("GEOGRAF.MTW", "testy/GEOGRAF.MTW");
    const std::string home = fs::current_path().string();
    BindMount ro(Here("testy"), Here("tylko_odczyt"), true);
    if (!ro.ok()) GTEST_SKIP() << "no read-only mount can be made here";
    File probe;
    ASSERT_NE(probe.Open(Here("tylko_odczyt/GEOGRAF.MTW"), OpenMode::kReadWrite), 0)
        << "the share must refuse writing for this test to mean anything";
    fs::current_path("tylko_odczyt");
    Start();
    term->Key(kbEnter).Key(kbEnter).Key(kbEnter).Then([this] {
        EXPECT_TRUE(app->CzyTestWczytany());
        EXPECT_TRUE(messages.empty());
    });
    term->Key(kbEsc).Key(kbEsc);
    Run();
    app.reset();
    fs::current_path(home);
}

}  // namespace
}  // namespace mtw::testing
