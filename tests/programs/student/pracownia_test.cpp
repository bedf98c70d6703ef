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
#include <map>
#include <set>
#include <thread>

#include "model/plik_testu.h"
#include "options/log.h"
#include "options/opcjeprg.h"
#include "options/plik_opcji.h"
#include "platform/base/file.h"
#include "platform/base/lockfile.h"
#include "platform/base/replace.h"
#include "platform/base/settings.h"
#include "records/dziennik.h"
#include "records/plik_wynikow.h"
#include "student_fixture.h"
#include "support/lab_accounts.h"
#include "support/temp_dir.h"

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

// Student `k` takes the test: the record started, then five questions
// answered. 0 when every write went well.
int TakeTheTest(int k) {
    Bl = false;
    Ucz = RUczen{};
    Ucz.Imie = "Uczen";
    Ucz.Nazwisko = "Nr" + std::to_string(k);
    Ucz.Klasa = "3b";
    Ucz.NrDziennik = static_cast<uint8_t>(k + 1);
    Uczen_Start("GEOGRAF.MTW");
    Dziennik_Start(0x1234);
    for (uint16_t q = 1; q <= 5; ++q) {
        // The journal's record of an answer goes before the record's update.
        Dziennik_Zapisz(q, q == 1 ? 1 : 0, 1, kOdpWybor, 1, "A", static_cast<uint16_t>(k));
        Uczen_Zapis_Pkt(q, static_cast<uint16_t>(5 + k));
    }
    return Bl || Dziennik_Blad() ? 1 : 0;
}

// Every journal record of `n` runs of TakeTheTest points at its own run's
// record in `results`, five answers to a run, in the order they were given.
void ExpectEachRunsAnswersAtItsRecord(const std::string& results, const std::string& journal,
                                      int n) {
    CzytnikDziennika czytnik;
    ASSERT_TRUE(czytnik.Otworz(journal).ok());
    std::map<int32_t, std::vector<uint16_t>> answers;
    RDziennik d;
    while (czytnik.Nastepny(&d, CurrentSettings().answers_key)) {
        ASSERT_GE(d.PozWyniku, 0);
        ASSERT_LE(static_cast<std::size_t>(d.PozWyniku) + kRUczenSize, results.size());
        const RUczen r = OdszyfrujRekord(
            std::string_view(results).substr(static_cast<std::size_t>(d.PozWyniku), kRUczenSize),
            CurrentSettings().results_key);
        EXPECT_EQ(d.DataStartu, r.DataSystemowa);
        EXPECT_EQ(d.Sekundy, std::stoi(r.Nazwisko.substr(2))) << "another run's answer";
        answers[d.PozWyniku].push_back(d.NrPytania);
    }
    EXPECT_FALSE(czytnik.Uszkodzony());
    EXPECT_TRUE(czytnik.Stan().ok());
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(n));
    for (const auto& [pos, nr] : answers)
        EXPECT_EQ(nr, (std::vector<uint16_t>{1, 2, 3, 4, 5})) << "the run at " << pos;
}

// Forks `n` processes that wait at one barrier, then each take a record of
// their own, answer five questions and end; folder k % dirs.size() is the
// k-th process's results folder. The k-th process is student k % 3 of the
// lab's accounts, with a private umask. Returns how many ended well.
int Class(int n, const std::vector<std::string>& dirs) {
    const LabAccounts lab = EnsureLabAccounts();
    int barrier[2];
    if (pipe(barrier) != 0) return 0;
    std::vector<pid_t> kids;
    for (int k = 0; k < n; ++k) {
        const pid_t pid = fork();
        if (pid == 0) {
            if (!BecomeAccount(lab.students[static_cast<std::size_t>(k) % 3], 077)) _exit(1);
            close(barrier[1]);
            char c;
            while (read(barrier[0], &c, 1) < 0) {
            }
            SetEnvironmentSetting("MTW_RESULTS_DIR",
                                  dirs[static_cast<std::size_t>(k) % dirs.size()].c_str());
            // A moment between taking the place and writing, where two
            // programs would collide without the lock.
            SetReservePauseForTest([] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
            _exit(TakeTheTest(k));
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
    ASSERT_TRUE(MakeSharedFolder(Here("wspolny"), EnsureLabAccounts()));
    fs::create_directory_symlink("wspolny", "skrot");
    const std::string real = Here("wspolny"), link = Here("skrot");
    EXPECT_EQ(Class(40, {real, link}), 40);
    ExpectWholeDistinctRecords(Results(real), 40);
}

TEST_F(Pracownia, FortyProgramsOnTwoMountsOfOneFolder) {
    ASSERT_TRUE(MakeSharedFolder(Here("serwer"), EnsureLabAccounts()));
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
    ASSERT_EQ(held.TryLock(), 0);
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

// Every file the programs make in a class's shared folder, made by one
// student under each usual umask and then tried by another member of the
// group. The results file and its lock file are the class's to write
// whatever the umask; every other file gets 0666 less the umask, and the
// folder's group.
class PracowniaKont : public ::testing::Test {
  protected:
    TempDir dir_;
    LabAccounts lab_ = EnsureLabAccounts();
};

struct Made {
    const char* name;
    bool shared;  // the class writes it
};

constexpr Made kMade[] = {
    {kNazwaWynikow, true}, {kNazwaBlokadyWynikow, true}, {kNazwaDziennika, true},
    {"T.MTW", false},      {"T.BAK", false},
    {"ZDAJACY.OPC", false}, {"ZDAJACY.LOG", true},        {"T.GIFT", false}, {"WYNIKI.HTML", false},
};

// Makes each file of kMade in `dir` the way the programs make it.
int MakeEveryFile(const std::string& dir) {
    SetEnvironmentSetting("MTW_RESULTS_DIR", dir.c_str());
    Ucz = RUczen{};
    Ucz.Imie = "Ala";
    Uczen_Start("T.MTW");
    if (Bl) return 1;
    // The answers journal beside it, as the first answer of the run makes it.
    RDziennik answer;
    answer.NazwaPliku = "T.MTW";
    answer.NrPytania = 1;
    if (!DopiszDoDziennika(JoinPath(dir, kNazwaDziennika), answer, CurrentSettings().answers_key).ok())
        return 7;
    // Held, as during a run on a share without byte-range locks.
    auto* lock = new LockFile;
    if (lock->Acquire(JoinPath(dir, kNazwaBlokadyWynikow), CzekanieNaBlokade(dir)) != 0) return 2;
    RegisterTestTypes();
    TTest test = NowyTest();
    const std::string t = JoinPath(dir, "T.MTW");
    if (!ZapiszTestDoPliku(t, test).ok() || !ZapiszTestDoPliku(t, test, JoinPath(dir, "T.BAK")).ok())
        return 3;
    RegisterOpcje();
    OpcjePr = std::make_unique<TOpcjePrg>(FOpcje{});
    if (!ZapiszOpcje(JoinPath(dir, "ZDAJACY.OPC"))) return 4;
    LogFile = JoinPath(dir, "ZDAJACY.LOG");
    AddLog("start");
    // The export and the results page go through the one replace routine.
    if (!ReplaceFileContents(JoinPath(dir, "T.GIFT"), "::1:: Q {=A}\n").ok()) return 5;
    if (!ReplaceFileContents(JoinPath(dir, "WYNIKI.HTML"), "<html></html>\n").ok()) return 6;
    return 0;
}

TEST_F(PracowniaKont, EveryFileGetsItsModeUnderEveryUmaskAndTheClassCanWriteTheResults) {
    for (const mode_t mask : {mode_t{022}, mode_t{002}, mode_t{077}}) {
        SCOPED_TRACE("umask 0" + std::to_string(mask >> 6) + std::to_string((mask >> 3) & 7) +
                     std::to_string(mask & 7));
        const std::string dir = dir_.File("lab" + std::to_string(mask));
        ASSERT_TRUE(MakeSharedFolder(dir, lab_));
        ASSERT_EQ(RunAs(lab_.students[0], mask, [&] { return MakeEveryFile(dir); }), 0);
        for (const Made& m : kMade) {
            SCOPED_TRACE(m.name);
            const std::string path = JoinPath(dir, m.name);
            struct stat st {};
            ASSERT_EQ(stat(path.c_str(), &st), 0);
            const mode_t plain = 0666 & ~mask;
            EXPECT_EQ(st.st_mode & 07777, m.shared ? (plain | 0660) : plain);
            EXPECT_EQ(st.st_uid, lab_.students[0].uid);
            EXPECT_EQ(st.st_gid, lab_.group) << "the folder's group";
            if (!lab_.separate) continue;  // no second account to try it
            // Another student of the class.
            const int writes = RunAs(lab_.students[1], 022, [&] {
                return open(path.c_str(), O_WRONLY | O_CLOEXEC) >= 0 ? 0 : 1;
            });
            EXPECT_EQ(writes == 0, m.shared || mask == 002);
            const int reads = RunAs(lab_.students[1], 022, [&] {
                return open(path.c_str(), O_RDONLY | O_CLOEXEC) >= 0 ? 0 : 1;
            });
            EXPECT_EQ(reads == 0, m.shared || mask != 077);
        }
    }
}

// Three students one after another, then two at once, each as their own
// account under a private umask, in one shared folder: every record whole
// and right, the file the class's.
TEST_F(PracowniaKont, StudentsOfTheClassEachKeepTheirWholeRecordInOneSharedFile) {
    const std::string dir = dir_.File("wspolny");
    ASSERT_TRUE(MakeSharedFolder(dir, lab_));
    auto run = [&](int k) {
        return [&dir, k] {
            SetEnvironmentSetting("MTW_RESULTS_DIR", dir.c_str());
            return TakeTheTest(k);
        };
    };
    for (int k = 0; k < 3; ++k) EXPECT_EQ(RunAs(lab_.students[k], 077, run(k)), 0) << k;
    // Two at once: both children started together, from two threads.
    std::vector<std::thread> both;
    int rc[2] = {-1, -1};
    for (int k = 3; k < 5; ++k)
        both.emplace_back([&, k] { rc[k - 3] = RunAs(lab_.students[k - 3], 077, run(k)); });
    for (std::thread& t : both) t.join();
    EXPECT_EQ(rc[0], 0);
    EXPECT_EQ(rc[1], 0);
    ExpectWholeDistinctRecords(Results(dir), 5);
    ExpectEachRunsAnswersAtItsRecord(Results(dir), JoinPath(dir, kNazwaDziennika), 5);
}

// A full disk as it really fills: a small tmpfs whose last free page is
// taken. The record that no longer fits is cut off again, so the listers
// never see a part of it.
TEST_F(PracowniaKont, AFullDiskLeavesNoPartOfARecordBehind) {
    const std::string disk = dir_.File("dysk");
    fs::create_directory(disk);
    if (geteuid() != 0 ||
        std::system(("mount -t tmpfs -o size=64k,mode=2775 tmpfs '" + disk + "' 2>/dev/null").c_str()) !=
            0)
        GTEST_SKIP() << "a small tmpfs can only be mounted by root";
    struct Unmount {
        std::string at;
        ~Unmount() { [[maybe_unused]] int r = std::system(("umount '" + at + "'").c_str()); }
    } unmount{disk};
    SetEnvironmentSetting("MTW_RESULTS_DIR", disk.c_str());
    Bl = false;
    // 43 records end 11 bytes short of the first page's end.
    for (int k = 0; k < 43; ++k) {
        Ucz = RUczen{};
        Ucz.Imie = "Uczen";
        Ucz.Nazwisko = "Nr" + std::to_string(k);
        Uczen_Start("GEOGRAF.MTW");
    }
    ASSERT_FALSE(Bl);
    {
        File filler;
        ASSERT_EQ(filler.Open(JoinPath(disk, "ZAPCHAJ"), OpenMode::kCreate), 0);
        const std::string page(4096, 'z');
        while (filler.Write(page.data(), page.size()) == 0) {
        }
    }
    const std::string before = Results(disk);
    ASSERT_EQ(before.size(), 43 * kRUczenSize);
    Ucz = RUczen{};
    Ucz.Imie = "Ostatni";
    Uczen_Start("GEOGRAF.MTW");
    EXPECT_TRUE(Bl);
    EXPECT_EQ(BlPrzyczyna, ENOSPC);
    EXPECT_EQ(Pos, -1);
    const std::string after = Results(disk);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before) << "the records before it changed";
    SetEnvironmentSetting("MTW_RESULTS_DIR", std::nullopt);
}

}  // namespace
}  // namespace mtw::testing
