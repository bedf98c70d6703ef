// A lab on a real network share: an sftp server (sshd, mounted with sshfs)
// and a Samba server (smbd, mounted with smbnetfs) on the loopback, each
// share mounted three times with the clients' default settings, one mount
// standing for one workstation. Each student is a process of its own, run
// as one of the lab's accounts where there are any, doing the record
// routines of a real run through its workstation's mount; the files are
// then read on the server's own disk. Skipped, saying why, where FUSE or
// the servers cannot run.

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/lock_policy.h"
#include "platform/base/settings.h"
#include "records/blokada.h"
#include "records/dziennik.h"
#include "records/plik_wynikow.h"
#include "support/lab_accounts.h"
#include "support/net_share.h"
#include "support/stopped_reader.h"

namespace mtw {
namespace {

namespace fs = std::filesystem;
using testing::SftpShare;
using testing::Share;
using testing::SmbShare;

// The servers of the whole program: started once, stopped at its end.
struct Servers {
    std::string root;
    std::unique_ptr<SftpShare> sftp;
    std::unique_ptr<SmbShare> smb;
    testing::LabAccounts lab;
};

Servers& TheServers() {
    static Servers s;
    return s;
}

// Which servers a run of the program needs: ctest runs each case alone,
// so a case of one server starts only that one.
bool Needs(const char* server) {
    const std::string filter = GTEST_FLAG_GET(filter);
    return filter == "*" || filter.find(std::string("/") + server) != std::string::npos ||
           filter.find('/') == std::string::npos;
}

class ServersEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        Servers& s = TheServers();
        if (!testing::FuseMissing().empty()) return;
        s.root = testing::NetRoot();
        if (s.root.empty()) return;
        s.lab = testing::EnsureLabAccounts();
        if (Needs("sftp")) {
            fs::create_directories(s.root + "/sftp");
            s.sftp = std::make_unique<SftpShare>(s.root + "/sftp", 3);
        }
        if (Needs("smb")) {
            fs::create_directories(s.root + "/smb");
            s.smb = std::make_unique<SmbShare>(s.root + "/smb", 3);
        }
    }
    void TearDown() override {
        Servers& s = TheServers();
        s.sftp.reset();
        s.smb.reset();
        std::error_code ec;
        if (!s.root.empty()) fs::remove_all(s.root, ec);
    }
};

const bool kServers = [] {
    ::testing::AddGlobalTestEnvironment(new ServersEnvironment);
    return true;
}();

// A student: what the run's exit code says it was told.
enum Powiedziano {
    kZapisane = 0,        // the test is over, everything saved
    kNieZapisane = 1,     // told at the end that something was not saved
    kPrzedPierwszym = 2,  // stopped before the first question
    kOdmowa = 3,          // refused by the start check
    kInnaBlokada = 4,     // the start check did not say the lock file is used
};

struct Uczen {
    std::string katalog;  // the results folder as the workstation sees it
    int nr = 0;
    int pytan = 1;
    std::string host;  // a workstation of its own name, or this host's
};

// One test run's record routines, as ZDAJACY calls them, as one of the
// lab's students.
int Przebieg(const Uczen& u) {
    if (!u.host.empty() && unshare(CLONE_NEWUTS) == 0 &&
        sethostname(u.host.data(), u.host.size()) != 0)
        return kOdmowa;
    const testing::LabAccounts& lab = TheServers().lab;
    if (lab.separate && !testing::BecomeAccount(lab.students[static_cast<std::size_t>(u.nr) % 3], 002))
        return kOdmowa;
    SetEnvironmentSetting("MTW_RESULTS_DIR", u.katalog.c_str());
    SetEnvironmentSetting("MTW_JOURNAL", std::nullopt);
    std::string rodzaj;
    ScopedLockListener sluchacz([&](LockEvent z, const std::string& t) {
        if (z == LockEvent::kKind) rodzaj = t;
    });
    Ucz = RUczen{};
    Ucz.Imie = "U" + std::to_string(u.nr);
    Ucz.Nazwisko = "Kowalska";
    Ucz.NrDziennik = static_cast<uint8_t>(u.nr);
    Ucz.DataSystemowa = 0x24AD7044 + static_cast<uint32_t>(u.nr);
    Bl = false;
    if (!Uczen_Sprawdz()) return kOdmowa;
    if (rodzaj.find(std::string("plik blokady ") + kNazwaBlokadyWynikow) == std::string::npos)
        return kInnaBlokada;
    Uczen_Start("T.MTW");
    if (Bl) return kPrzedPierwszym;
    Dziennik_Start(7);
    for (int q = 1; q <= u.pytan; ++q) {
        Dziennik_Zapisz(static_cast<uint16_t>(q), 1, 1, kOdpWybor, 1, "A", 2);
        Uczen_Zapis_Pkt(static_cast<uint16_t>(q), static_cast<uint16_t>(u.pytan));
    }
    Uczen_Potwierdz();
    Dziennik_Potwierdz();
    const bool wyniki = Uczen_Done().ok();
    const bool dziennik = Dziennik_Done().ok();
    return wyniki && dziennik ? kZapisane : kNieZapisane;
}

pid_t Uruchom(const Uczen& u, std::function<void()> pause = {}) {
    const pid_t pid = fork();
    if (pid == 0) {
        SetReservePauseForTest(std::move(pause));
        _exit(Przebieg(u));
    }
    return pid;
}

// The run's exit code; -1 when it died, -2 when it did not end within
// `limit` (it is killed then: no case hangs).
int Czekaj(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(90)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t got = waitpid(pid, &status, WNOHANG);
        if (got == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (got < 0) return -1;
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string Read(const std::string& path) {
    Result<std::string> r = ReadWholeFile(path, kMaxResultsFileSize);
    return r ? *r : std::string();
}

class Siec : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        Servers& s = TheServers();
        if (const std::string why = testing::FuseMissing(); !why.empty()) GTEST_SKIP() << why;
        share_ = Smb() ? static_cast<Share*>(s.smb.get()) : static_cast<Share*>(s.sftp.get());
        if (!share_) GTEST_SKIP() << "no folder for the servers in " << fs::temp_directory_path();
        if (!share_->Why().empty()) GTEST_SKIP() << share_->Why();
        // A folder of the test's own on the share, which every workstation
        // has seen before the students come (a client's first look at a
        // share is its own business, not the lab's).
        folder_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : folder_)
            if (c == '/') c = '_';
        fs::create_directories(Served());
        fs::permissions(Served(), fs::perms::all);
        for (std::size_t i = 0; i < share_->Mounts(); ++i) {
            ASSERT_TRUE(testing::WaitFor([&] { return fs::is_directory(Ws(i)); }, std::chrono::seconds(10)))
                << Ws(i);
            const std::string probe = Ws(i) + "/probe";
            ASSERT_TRUE(testing::WaitFor(
                [&] {
                    std::ofstream(probe) << "x";
                    return Read(probe) == "x";
                },
                std::chrono::seconds(10)))
                << probe;
            // Samba refuses to remove a file its client has not yet closed.
            ASSERT_TRUE(testing::WaitFor(
                [&] {
                    std::error_code ec;
                    fs::remove(probe, ec);
                    return !ec;
                },
                std::chrono::seconds(10)));
        }
    }
    bool Smb() const { return std::string(GetParam()) == "smb"; }
    // The test's folder through mount `i`, and on the server.
    std::string Ws(std::size_t i) const {
        const std::string base = Smb() ? static_cast<SmbShare*>(share_)->Lab(i) : share_->Mount(i);
        return base + "/" + folder_;
    }
    std::string Served() const { return share_->Served() + "/" + folder_; }

    std::vector<RUczen> Rekordy() const {
        const std::string all = Read(Served() + "/" + kNazwaWynikow);
        std::vector<RUczen> out;
        for (std::size_t at = 0; at + kRUczenSize <= all.size(); at += kRUczenSize)
            out.push_back(OdszyfrujRekord(std::string_view(all).substr(at, kRUczenSize),
                                          CurrentSettings().results_key));
        EXPECT_EQ(all.size() % kRUczenSize, 0u) << "a part of a record";
        return out;
    }
    // The journal's answers of each run, by its record's place and start,
    // as the readers join them.
    std::map<std::pair<int32_t, uint32_t>, std::vector<uint16_t>> Odpowiedzi() const {
        std::map<std::pair<int32_t, uint32_t>, std::vector<uint16_t>> out;
        CzytnikDziennika c;
        if (!c.Otworz(Served() + "/" + kNazwaDziennika)) return out;
        RDziennik r;
        while (c.Nastepny(&r, CurrentSettings().answers_key))
            out[{r.PozWyniku, r.DataStartu}].push_back(r.NrPytania);
        EXPECT_FALSE(c.Uszkodzony());
        return out;
    }

    // Every student told "saved" has exactly one whole record with all its
    // points and every one of its answers in the journal, found where the
    // readers look for them; nobody was told anything else; nothing but
    // the two files stays on the share.
    //
    // With `kazdy` false only what each run was told is held to: smbnetfs
    // (0.6.3) fails every open of a share for seconds at a time when twenty
    // processes of one machine use it at once, and a run it fails must say
    // so; what it was told saved must be there.
    void Sprawdz(const std::map<int, int>& told, int pytan, bool kazdy = true) {
        std::set<int> zapisani;
        for (const auto& [nr, what] : told) {
            if (kazdy) {
                EXPECT_EQ(what, kZapisane) << "student " << nr;
            }
            EXPECT_GE(what, 0) << "student " << nr << " died or hung";
            if (what == kZapisane) zapisani.insert(nr);
        }
        const std::vector<RUczen> rekordy = Rekordy();
        if (kazdy) {
            EXPECT_EQ(rekordy.size(), told.size());
        }
        const auto odp = Odpowiedzi();
        std::vector<uint16_t> want;
        for (int q = 1; q <= pytan; ++q) want.push_back(static_cast<uint16_t>(q));
        std::map<int, int> ile;
        for (std::size_t i = 0; i < rekordy.size(); ++i) {
            const RUczen& r = rekordy[i];
            SCOPED_TRACE("record " + std::to_string(i) + ", student " + std::to_string(r.NrDziennik));
            ++ile[r.NrDziennik];
            EXPECT_EQ(r.Imie, "U" + std::to_string(r.NrDziennik));
            if (!zapisani.count(r.NrDziennik)) continue;
            EXPECT_EQ(r.Pkt, pytan);
            EXPECT_EQ(r.AllPkt, pytan);
            const auto it = odp.find({static_cast<int32_t>(i * kRUczenSize), r.DataSystemowa});
            ASSERT_NE(it, odp.end()) << "no answers";
            std::vector<uint16_t> got = it->second;
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, want);
        }
        for (const int nr : zapisani) EXPECT_EQ(ile[nr], 1) << "records of student " << nr;
        ::testing::Test::RecordProperty("saved", static_cast<int>(zapisani.size()));
        for (const auto& e : fs::directory_iterator(Served())) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == kNazwaWynikow || name == kNazwaDziennika || e.is_directory())
                << "left on the share: " << name;
        }
    }

    Share* share_ = nullptr;
    std::string folder_;
    // Long enough for a class's reservations one after another through a
    // FUSE client; the cases of a dead or stopped holder shorten it.
    ScopedLockPolicy polityka_{LockPolicy{30'000, 20'000, 500}};
};

TEST_P(Siec, FortyStudentsAtOnceOverTwoMountsKeepEveryRecordAndAnswer) {
    for (const int pytan : {1, 5}) {
        SCOPED_TRACE(std::to_string(pytan) + " questions");
        fs::remove(Served() + "/" + kNazwaWynikow);
        fs::remove(Served() + "/" + kNazwaDziennika);
        std::map<int, pid_t> pids;
        for (int i = 1; i <= 40; ++i) pids[i] = Uruchom({Ws(static_cast<std::size_t>(i % 2)), i, pytan, ""});
        std::map<int, int> told;
        for (const auto& [i, pid] : pids) told[i] = Czekaj(pid);
        Sprawdz(told, pytan, !Smb());
        std::size_t answers = 0;
        for (const auto& [run, q] : Odpowiedzi()) answers += q.size();
        if (!Smb()) {
            EXPECT_GE(answers, 40u * static_cast<std::size_t>(pytan));
        }
    }
}

TEST_P(Siec, StudentsTakingTurnsOnTwoWorkstationsWhileAThirdReadsKeepEveryRecord) {
    // The teacher's live view on a third mount reads the file now and then.
    // It is a process of its own: a student forked while a thread of this
    // process held the allocator's lock would wait for that lock for ever.
    const pid_t reader = fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (;;) {
            Read(Ws(2) + "/" + kNazwaWynikow);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    }
    std::map<int, int> told;
    told[1] = Czekaj(Uruchom({Ws(0), 1, 2, ""}));
    Read(Ws(0) + "/" + kNazwaWynikow);  // workstation A looks at the file too
    for (int i = 2; i <= 6; ++i) told[i] = Czekaj(Uruchom({Ws(1), i, 2, ""}));
    told[7] = Czekaj(Uruchom({Ws(0), 7, 2, ""}));
    kill(reader, SIGKILL);
    waitpid(reader, nullptr, 0);
    Sprawdz(told, 2);
}

// The cases of a holder that does not let go wait for seconds, not tens.
constexpr LockPolicy kKrotka{6'000, 2'000, 300};

TEST_P(Siec, AWorkstationKilledHoldingTheLockHoldsUpTheOthersOnlyForTheStaleAge) {
    ScopedLockPolicy krotka(kKrotka);
    // Its pause stands in for the moment it dies: it tells that it holds
    // the lock and waits to be killed. Its lock file names another host.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t killed = Uruchom({Ws(0), 1, 1, "ws-killed"}, [&] {
        (void)!write(ready[1], "x", 1);
        pause();
    });
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    kill(killed, SIGKILL);
    EXPECT_EQ(Czekaj(killed), -1);
    ASSERT_TRUE(fs::exists(Served() + "/" + kNazwaBlokadyWynikow)) << "its lock file stays behind";
    EXPECT_NE(Read(Served() + "/" + kNazwaBlokadyWynikow).find("ws-killed"), std::string::npos);
    const auto start = std::chrono::steady_clock::now();
    std::map<int, pid_t> pids;
    for (int i = 2; i <= 5; ++i) pids[i] = Uruchom({Ws(static_cast<std::size_t>(i % 2)), i, 1, ""});
    std::map<int, int> told;
    for (const auto& [i, pid] : pids) told[i] = Czekaj(pid);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kKrotka.wait_ms));
    Sprawdz(told, 1);
}

TEST_P(Siec, AStoppedReaderOnAWorkstationFreezesNobody) {
    ScopedLockPolicy krotka(kKrotka);
    // A student's script holds a read lock through its mount and stops: on
    // a share the place is taken under the lock file, which it cannot hold.
    std::map<int, int> told;
    told[1] = Czekaj(Uruchom({Ws(0), 1, 2, ""}));
    testing::StoppedReader reader(Ws(0) + "/" + kNazwaWynikow);
    EXPECT_TRUE(reader.stopped());
    const auto start = std::chrono::steady_clock::now();
    told[2] = Czekaj(Uruchom({Ws(0), 2, 2, ""}));
    told[3] = Czekaj(Uruchom({Ws(1), 3, 2, ""}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kKrotka.wait_ms));
    Sprawdz(told, 2);
}

TEST_P(Siec, AHolderStoppedPastTheStaleAgeAndResumedOverwritesNoRecord) {
    ScopedLockPolicy krotka(kKrotka);
    std::map<int, int> told;
    told[3] = Czekaj(Uruchom({Ws(1), 3, 3, ""}));
    // Stopped with the lock in hand and the end found, before its write.
    int pauses = 0;
    const pid_t stopped = Uruchom({Ws(0), 1, 3, "ws-stopped"}, [&pauses] {
        if (++pauses == 1) raise(SIGSTOP);
    });
    int status = 0;
    ASSERT_EQ(waitpid(stopped, &status, WUNTRACED), stopped);
    ASSERT_TRUE(WIFSTOPPED(status));
    // Another workstation waits out the stale age, takes the lock over and
    // finishes its whole run while the first stands still.
    told[2] = Czekaj(Uruchom({Ws(1), 2, 3, ""}));
    EXPECT_EQ(told[2], kZapisane);
    kill(stopped, SIGCONT);
    told[1] = Czekaj(stopped);
    Sprawdz(told, 3);
}

TEST_P(Siec, AFullDiskStopsTheRunBeforeTheFirstQuestion) {
    // The share's folder is a tmpfs of 64 KiB on the server, filled to the
    // last byte.
    const std::string full = Served() + "/pelny";
    fs::create_directories(full);
    if (mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k,mode=0777") != 0)
        GTEST_SKIP() << "no tmpfs could be mounted here";
    {
        std::ofstream filler(full + "/FILLER", std::ios::binary);
        const std::string block(4096, 'f');
        for (int i = 0; i < 64 && filler; ++i) filler.write(block.data(), block.size());
    }
    const int told = Czekaj(Uruchom({Ws(1) + "/pelny", 1, 3, ""}));
    const std::string left = Read(full + "/" + kNazwaWynikow);
    const bool lock_left = fs::exists(full + "/" + kNazwaBlokadyWynikow);
    umount2(full.c_str(), MNT_DETACH);
    // Refused by the start check (the lock file could not be written) or
    // stopped when the first record found no room: before any question.
    EXPECT_TRUE(told == kPrzedPierwszym || told == kOdmowa) << told;
    EXPECT_EQ(left.size() % kRUczenSize, 0u) << "no part of a record stays behind";
    EXPECT_FALSE(lock_left);
}

INSTANTIATE_TEST_SUITE_P(Serwery, Siec, ::testing::Values("sftp", "smb"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             return std::string(p.param);
                         });

}  // namespace
}  // namespace mtw
