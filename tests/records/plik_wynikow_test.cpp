#include "records/plik_wynikow.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "model/szyfr.h"
#include "platform/base/file.h"
#include "platform/base/file_faults.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "support/file_test.h"
#include "views/info.h"
#include "text/messages.h"

namespace mtw {
namespace {

class ResultsFile : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        setenv("MTW_RESULTS_DIR", Dir().c_str(), 1);
        Bl = false;
        Pos = 0;
        Ucz = RUczen{};
        old_handler_ = SetMessageHandler([this](const std::string& text, uint16_t options) {
            shown_.push_back(text);
            options_.push_back(options);
            return uint16_t{cmOK};
        });
        SetApplicationExists(true);
    }
    void TearDown() override {
        SetApplicationExists(false);
        SetMessageHandler(std::move(old_handler_));
        SetReservePauseForTest({});
        unsetenv("MTW_RESULTS_DIR");
        Bl = false;
        FileTest::TearDown();
    }

    std::string File() const { return Path(kNazwaWynikow); }
    std::string Stored() const { return ReadFile(File()); }
    uint32_t Key() const { return CurrentSettings().results_key; }

    RUczen Record(std::size_t i) const {
        return OdszyfrujRekord(Stored().substr(i * kRUczenSize, kRUczenSize), Key());
    }

    static RUczen Student(const std::string& imie, uint8_t nr) {
        RUczen r;
        r.Imie = imie;
        r.Nazwisko = MZ("Żółtowska");
        r.Klasa = "2a";
        r.NrDziennik = nr;
        r.DataSystemowa = 0x24AD7044;
        return r;
    }

    MessageHandler old_handler_;
    std::vector<std::string> shown_;
    std::vector<uint16_t> options_;
};

TEST_F(ResultsFile, FirstRunCreatesTheFileWithOneRecordThatDeciphersToUcz) {
    ASSERT_FALSE(std::filesystem::exists(File()));
    Ucz = Student("Ala", 3);
    Uczen_Start("HISTORIA.MTW");
    EXPECT_FALSE(Bl);
    const std::string stored = Stored();
    ASSERT_EQ(stored.size(), 95u);
    EXPECT_EQ(Pos, 0);
    // The file holds the enciphered record, and deciphering gives Ucz back
    // byte for byte, zeros behind the texts included.
    std::string plain = stored;
    OdszyfrR(ToLcrc(Key()), reinterpret_cast<uint8_t*>(plain.data()), 95);
    EXPECT_EQ(plain, RUczenToBytes(Ucz));
    EXPECT_NE(stored, plain);
    EXPECT_EQ(Ucz.NazwaPliku, "HISTORIA.MTW");
    EXPECT_EQ(Ucz.Pkt, 0);
}

TEST_F(ResultsFile, SecondRunAppendsAndLeavesTheFirstRecordAlone) {
    Ucz = Student("Ala", 3);
    Uczen_Start("A.MTW");
    Uczen_Zapis_Pkt(5, 7);
    const std::string first = Stored();
    Ucz = Student("Ola", 4);
    Uczen_Start("B.MTW");
    Uczen_Zapis_Pkt(1, 2);
    const std::string both = Stored();
    ASSERT_EQ(both.size(), 190u);
    EXPECT_EQ(both.substr(0, 95), first);
    EXPECT_EQ(Pos, 95);
    EXPECT_EQ(Record(1), Ucz);
    EXPECT_EQ(Record(0).Imie, "Ala");
    EXPECT_EQ(Record(0).Pkt, 5);
}

TEST_F(ResultsFile, TestNameIsCutToTwelveCharacters) {
    Uczen_Start("BARDZODLUGANAZWA.MTW");
    EXPECT_EQ(Record(0).NazwaPliku, "BARDZODLUGAN");
}

TEST_F(ResultsFile, ThreeQuestionsWriteTheRecordFourTimesInPlace) {
    int writes = 0;
    ScopedFileFault count([&](FileOp op, const std::string& path, uint64_t offset, std::size_t*) {
        if (op == FileOp::kWrite && std::filesystem::path(path).filename() == kNazwaWynikow) {
            EXPECT_EQ(offset, 95u);
            ++writes;
        }
        return 0;
    });
    WriteFile(File(), std::string(95, 'x'));  // someone else's record
    Ucz = Student("Ala", 3);
    Uczen_Start("T.MTW");
    Uczen_Zapis_Pkt(1, 2);
    Uczen_Zapis_Pkt(3, 4);
    Uczen_Zapis_Pkt(3, 6);
    EXPECT_EQ(writes, 4);
    EXPECT_EQ(Stored().size(), 190u);
    EXPECT_EQ(Record(1).Pkt, 3);
    EXPECT_EQ(Record(1).AllPkt, 6);
    EXPECT_EQ(Stored().substr(0, 95), std::string(95, 'x'));
}

TEST_F(ResultsFile, DamagedTailIsSkippedSoLaterRecordsStayAligned) {
    WriteFile(File(), std::string(95 + 40, 'q'));
    Ucz = Student("Ala", 3);
    Uczen_Start("T.MTW");
    EXPECT_EQ(Pos, 190);
    ASSERT_EQ(Stored().size(), 285u);
    EXPECT_EQ(Record(2), Ucz);
    EXPECT_EQ(Stored().substr(0, 135), std::string(135, 'q'));
}

TEST_F(ResultsFile, FileThatCannotBeOpenedSetsBlAndTheRunIsReportedOnce) {
    ScopedFileFault fault(CannotOpen(kNazwaWynikow));
    Uczen_Start("T.MTW");
    EXPECT_TRUE(Bl);
    Uczen_Zapis_Pkt(1, 1);  // the run goes on undisturbed
    EXPECT_TRUE(shown_.empty());
    Uczen_Done();
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0], MZ("Błąd zapisu do pliku z wynikami! (brak uprawnień)"));
    EXPECT_EQ(options_[0], mfError | mfOKButton);
}

TEST_F(ResultsFile, FullDiskSetsBlAndEveryLaterRunReportsIt) {
    Uczen_Start("A.MTW");
    ASSERT_FALSE(Bl);
    {
        ScopedFileFault full(DiskFullAt(kNazwaWynikow, 95));
        Uczen_Start("B.MTW");
    }
    EXPECT_TRUE(Bl);
    Uczen_Done();
    Uczen_Start("C.MTW");  // works again, yet the flag stays
    Uczen_Done();
    EXPECT_EQ(shown_.size(), 2u);
}

TEST_F(ResultsFile, RewriteFailureSetsBl) {
    Uczen_Start("A.MTW");
    ScopedFileFault broken(WriteErrorAt(kNazwaWynikow, 0));
    Uczen_Zapis_Pkt(2, 2);
    EXPECT_TRUE(Bl);
}

TEST_F(ResultsFile, NoReportWithoutFailure) {
    Uczen_Start("A.MTW");
    Uczen_Zapis_Pkt(1, 1);
    Uczen_Done();
    EXPECT_FALSE(Bl);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(ResultsFile, NameFollowsTheSettingAndAnExistingSpelling) {
    EXPECT_EQ(CalcPktName(), Path("PRS310_T.WYN"));
    WriteFile(Path("prs310_t.wyn"), "");
    EXPECT_EQ(CalcPktName(), Path("prs310_t.wyn"));
    Uczen_Start("A.MTW");
    EXPECT_EQ(ReadFile(Path("prs310_t.wyn")).size(), 95u);
    EXPECT_FALSE(std::filesystem::exists(Path("PRS310_T.WYN")));
}

TEST_F(ResultsFile, WithoutTheSettingTheFileLiesBesideTheProgram) {
    unsetenv("MTW_RESULTS_DIR");
    const std::string name = CalcPktName();
    EXPECT_EQ(std::filesystem::path(name).parent_path(),
              std::filesystem::canonical("/proc/self/exe").parent_path());
    EXPECT_EQ(std::filesystem::path(name).filename().string().size(), 12u);
}

// Every process reserves its record at the same moment; a pause between
// taking the place and writing widens the window in which, without the
// lock, two runs would take the same place.
TEST_F(ResultsFile, ConcurrentRunsEachKeepTheirOwnRecord) {
    constexpr int kRuns = 32;
    constexpr int kRewrites = 3;
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> kids;
    for (int i = 0; i < kRuns; ++i) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(gate[1]);
            char c;
            while (read(gate[0], &c, 1) < 0) {
            }
            SetReservePauseForTest([] { usleep(3000); });
            Ucz = Student("Uczen" + std::to_string(i), static_cast<uint8_t>(i + 1));
            Uczen_Start("T" + std::to_string(i) + ".MTW");
            for (int k = 1; k <= kRewrites; ++k)
                Uczen_Zapis_Pkt(static_cast<uint16_t>(i * 10 + k), static_cast<uint16_t>(k));
            _exit(Bl ? 1 : 0);
        }
        kids.push_back(pid);
    }
    close(gate[0]);
    close(gate[1]);  // every child's read returns now
    for (pid_t pid : kids) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string stored = Stored();
    ASSERT_EQ(stored.size(), kRuns * kRUczenSize);
    std::set<int> seen;
    for (int r = 0; r < kRuns; ++r) {
        RUczen rec = Record(static_cast<std::size_t>(r));
        int i = rec.NrDziennik - 1;
        ASSERT_GE(i, 0);
        ASSERT_LT(i, kRuns);
        EXPECT_TRUE(seen.insert(i).second) << "two records of run " << i;
        RUczen want = Student("Uczen" + std::to_string(i), static_cast<uint8_t>(i + 1));
        want.NazwaPliku = "T" + std::to_string(i) + ".MTW";
        want.Pkt = static_cast<uint16_t>(i * 10 + kRewrites);
        want.AllPkt = kRewrites;
        EXPECT_EQ(rec, want);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kRuns));
}

}  // namespace
}  // namespace mtw
