// The one lock policy of the results folder, as a run lives it: a wait that
// ends within its bound and says why, the start check that never waits and
// tells the log which lock is used, the lock file of a share, a holder taken
// over as stale that takes a new place instead of writing over another's,
// and the read-back of the run's record and answers before its summary.

#include "records/blokada.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/base/file.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "records/dziennik.h"
#include "records/plik_wynikow.h"
#include "support/file_test.h"
#include "support/stopped_reader.h"

namespace mtw {
namespace {

namespace fs = std::filesystem;

static_assert(kLockWaitMs > kLockStaleMs);

class Blokada : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        SetEnvironmentSetting("MTW_RESULTS_DIR", Dir().c_str());
        SetEnvironmentSetting("MTW_JOURNAL", std::nullopt);
        Bl = false;
        BlPrzyczyna = 0;
        Pos = -1;
        Ucz = RUczen{};
        Ucz.Imie = "Ala";
        Ucz.DataSystemowa = 0x24AD7044;
    }
    void TearDown() override {
        SetReservePauseForTest({});
        SetEnvironmentSetting("MTW_RESULTS_DIR", std::nullopt);
        Bl = false;
        Pos = -1;
        FileTest::TearDown();
    }
    std::string Wyniki() const { return Path(kNazwaWynikow); }
    std::string Lck() const { return Path(kNazwaBlokadyWynikow); }
    RUczen Rekord(std::size_t i) const {
        return OdszyfrujRekord(ReadFile(Wyniki()).substr(i * kRUczenSize, kRUczenSize),
                               CurrentSettings().results_key);
    }
    // Another workstation's record, written at `at` as its client saw the end.
    void Obcy(const std::string& imie, uint64_t at) const {
        RUczen r;
        r.Imie = imie;
        const std::string rec = SzyfrujRekord(r, CurrentSettings().results_key);
        File f;
        ASSERT_EQ(f.Open(Wyniki(), OpenMode::kOpenOrCreate), 0);
        ASSERT_EQ(f.Seek(at), 0);
        ASSERT_EQ(f.Write(rec.data(), rec.size()), 0);
    }

    std::vector<std::pair<LockEvent, std::string>> slyszane_;
    ScopedLockListener sluchacz_{[this](LockEvent z, const std::string& t) {
        slyszane_.emplace_back(z, t);
    }};
    ScopedLockPolicy krotka_{LockPolicy{300, 200, 0}};
};

TEST_F(Blokada, AStoppedReaderKeepsTheRunWaitingOnlyForTheBoundAndTheStudentIsToldWhy) {
    WriteFile(Wyniki(), "");
    testing::StoppedReader czytelnik(Wyniki());
    ASSERT_TRUE(czytelnik.stopped());
    // The start check probes: a lock held now is a lock that works.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Uczen_Sprawdz().ok());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    Uczen_Start("T.MTW");
    EXPECT_TRUE(Bl);
    EXPECT_EQ(Pos, -1);
    EXPECT_EQ(BlPrzyczyna, EAGAIN);
    ASSERT_TRUE(Uczen_Done().error().detail ==
                MZ("Błąd zapisu do pliku z wynikami! (plik jest zablokowany przez inny proces)"));
    std::vector<LockEvent> co;
    for (const auto& [z, t] : slyszane_) co.push_back(z);
    EXPECT_EQ(co, (std::vector<LockEvent>{LockEvent::kKind, LockEvent::kWaiting,
                                                 LockEvent::kWaitOver}));
    EXPECT_EQ(slyszane_[0].second,
              "   Blokada wynikow w " + Dir() + ": blokada zakresu bajtow (dysk lokalny)");
    EXPECT_EQ(slyszane_[1].second, MZ("Czekam na dostęp do pliku PRS310_T.WYN: zablokował go inny "
                                      "proces. Czekam najwyżej 1 s..."));
    EXPECT_EQ(ReadFile(Wyniki()), "");
}

TEST_F(Blokada, OnAShareTheRecordIsPlacedUnderALockFileNamingItsHolder) {
    ScopedFolderLocks share([](const std::string&) { return FolderLocks::kShared; });
    EXPECT_TRUE(Uczen_Sprawdz().ok());
    ASSERT_FALSE(slyszane_.empty());
    EXPECT_EQ(slyszane_.back().second,
              "   Blokada wynikow w " + Dir() +
                  ": plik blokady PRS310_T.LCK (udzial sieciowy albo brak blokad zakresu bajtow)");
    EXPECT_TRUE(fs::is_empty(Dir())) << "the check leaves no lock file and no probe";
    std::string held;
    ScopedReservePause pause([&] { held = ReadFile(Lck()); });
    Uczen_Start("T.MTW");
    EXPECT_FALSE(Bl);
    EXPECT_EQ(Pos, 0);
    const std::string owner = LockOwnerText();
    const std::string host_pid = owner.substr(0, owner.find(' ', owner.find(' ') + 1) + 1);
    EXPECT_EQ(held.rfind(host_pid, 0), 0u) << held;
    EXPECT_FALSE(fs::exists(Lck()));
    // The journal's appends take the same lock.
    Dziennik_Start(7);
    held.clear();
    Dziennik_Zapisz(1, 1, 1, kOdpWybor, 1, "A", 3);
    EXPECT_FALSE(Dziennik_Blad());
    EXPECT_FALSE(fs::exists(Lck()));
    EXPECT_TRUE(Dziennik_Done().ok());
}

TEST_F(Blokada, AHolderTakenOverAsStaleTakesANewPlaceAndOverwritesNobody) {
    ScopedFolderLocks share([](const std::string&) { return FolderLocks::kShared; });
    Obcy("Pierwszy", 0);
    int pauses = 0;
    // The run stands still past the stale age with the lock in hand; another
    // workstation takes its lock file over and writes its record at the end.
    ScopedReservePause pause([&] {
        if (++pauses > 1) return;
        fs::remove(Lck());
        WriteFile(Lck(), "elsewhere 88 t\n");
        Obcy("Drugi", 95);
        fs::remove(Lck());
    });
    Uczen_Start("T.MTW");
    EXPECT_FALSE(Bl);
    EXPECT_EQ(pauses, 2) << "the reservation starts again";
    EXPECT_EQ(Pos, 190);
    ASSERT_EQ(fs::file_size(Wyniki()), 3 * kRUczenSize);
    EXPECT_EQ(Rekord(0).Imie, "Pierwszy");
    EXPECT_EQ(Rekord(1).Imie, "Drugi");
    EXPECT_EQ(Rekord(2).Imie, "Ala");
}

TEST_F(Blokada, ADeadWorkstationsLockFileIsTakenOverOnceAndSaidInTheLog) {
    ScopedFolderLocks share([](const std::string&) { return FolderLocks::kShared; });
    WriteFile(Lck(), "ws07 4242 2027-01-02 08:00:00.000000\n");
    const auto start = std::chrono::steady_clock::now();
    Uczen_Start("T.MTW");
    EXPECT_FALSE(Bl);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    int przejete = 0;
    for (const auto& [z, t] : slyszane_) {
        if (z != LockEvent::kTakenOver) continue;
        ++przejete;
        EXPECT_EQ(t, "   Przejeto porzucona blokade PRS310_T.LCK: ws07 4242 2027-01-02 08:00:00.000000");
    }
    EXPECT_EQ(przejete, 1);
    EXPECT_EQ(slyszane_.front().first, LockEvent::kWaiting);
    EXPECT_EQ(slyszane_.front().second,
              MZ("Czekam na dostęp do pliku PRS310_T.WYN: zablokował go stanowisko ws07 (proces "
                 "4242, od 2027-01-02 08:00:00.000000). Czekam najwyżej 1 s..."));
}

TEST_F(Blokada, BeforeTheSummaryARecordWrittenOverIsWrittenAgainAtTheTrueEnd) {
    Uczen_Start("T.MTW");
    Uczen_Zapis_Pkt(5, 6);
    ASSERT_EQ(Pos, 0);
    // A workstation whose client still saw an empty file wrote over it.
    Obcy("Basia", 0);
    Uczen_Potwierdz();
    EXPECT_FALSE(Bl);
    EXPECT_EQ(Pos, 95);
    EXPECT_EQ(Rekord(0).Imie, "Basia");
    EXPECT_EQ(Rekord(1).Imie, "Ala");
    EXPECT_EQ(Rekord(1).Pkt, 5);
    // Found where it was written, it is left alone.
    const std::string before = ReadFile(Wyniki());
    Uczen_Potwierdz();
    EXPECT_EQ(ReadFile(Wyniki()), before);
}

// Another workstation's reservation going on while a student starts: the
// start check tries the lock file once and leaves it to its holder, however
// old it looks (taking it over there put two runs at one end of the file).
TEST_F(Blokada, TheStartCheckOnAShareLeavesAnotherWorkstationsLockFileAlone) {
    ScopedFolderLocks share([](const std::string&) { return FolderLocks::kShared; });
    const std::string holder = "ws07 4242 2027-01-02 08:00:00.000000\n";
    WriteFile(Lck(), holder);
    fs::last_write_time(Lck(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_TRUE(Uczen_Sprawdz().ok());
    EXPECT_EQ(ReadFile(Lck()), holder);
    for (const auto& [z, t] : slyszane_) EXPECT_NE(z, LockEvent::kTakenOver) << t;
}

// A record written over and written again at the end has moved: the run's
// answers are written again too, pointing at where it is now, so that every
// reader that joins answers to records by place finds them.
TEST_F(Blokada, AnswersFollowARecordWrittenAgainAtTheEnd) {
    Uczen_Start("T.MTW");
    Dziennik_Start(7);
    Dziennik_Zapisz(1, 1, 1, kOdpWybor, 1, "A", 3);
    Dziennik_Zapisz(2, 0, 1, kOdpWybor, 2, "B", 4);
    Obcy("Basia", 0);
    Uczen_Potwierdz();
    ASSERT_EQ(Pos, 95);
    Dziennik_Potwierdz();
    EXPECT_TRUE(Dziennik_Done().ok());
    CzytnikDziennika c;
    ASSERT_TRUE(c.Otworz(NazwaDziennika()).ok());
    std::vector<std::pair<int32_t, uint16_t>> read;
    RDziennik r;
    while (c.Nastepny(&r, CurrentSettings().answers_key)) read.emplace_back(r.PozWyniku, r.NrPytania);
    EXPECT_EQ(read, (std::vector<std::pair<int32_t, uint16_t>>{{0, 1}, {0, 2}, {95, 1}, {95, 2}}));
}

TEST_F(Blokada, BeforeTheSummaryAnswersWrittenOverAreWrittenAgain) {
    Uczen_Start("T.MTW");
    Dziennik_Start(7);
    Dziennik_Zapisz(1, 1, 1, kOdpWybor, 1, "A", 3);
    Dziennik_Zapisz(2, 0, 1, kOdpWybor, 2, "B", 4);
    const std::string journal = NazwaDziennika();
    const std::string both = ReadFile(journal);
    // Another workstation's answer lands on the second one.
    RDziennik obcy;
    obcy.NazwaPliku = "X.MTW";
    obcy.NrPytania = 9;
    obcy.Odpowiedz = "B";
    const std::string first_len = both.substr(0, 2);
    const std::size_t first = 2 + (static_cast<uint8_t>(first_len[0]) | static_cast<uint8_t>(first_len[1]) << 8);
    const std::string foreign = ZapisDziennika(obcy, CurrentSettings().answers_key);
    ASSERT_EQ(foreign.size(), both.size() - first);
    WriteFile(journal, both.substr(0, first) + foreign);
    Dziennik_Potwierdz();
    EXPECT_TRUE(Dziennik_Done().ok());
    CzytnikDziennika c;
    ASSERT_TRUE(c.Otworz(journal).ok());
    std::vector<uint16_t> numbers;
    RDziennik r;
    while (c.Nastepny(&r, CurrentSettings().answers_key)) numbers.push_back(r.NrPytania);
    EXPECT_EQ(numbers, (std::vector<uint16_t>{1, 9, 2}));
}

}  // namespace
}  // namespace mtw
