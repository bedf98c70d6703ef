/*
 * Runs the results file through whole student runs and checks the bytes left on disk. The file is
 * a row of enciphered 95-byte records: Uczen_Start takes a place at the end and puts its offset in
 * Pos, Uczen_Zapis_Pkt rewrites that record with new points, and Uczen_Done hands back the failure
 * kept in Bl and BlPrzyczyna. These calls share the global Ucz, so a test fills it before
 * Uczen_Start and may compare it with the stored record afterwards. File faults are injected
 * through hooks that see the operation, path and offset, and a hook returning 0 lets the operation
 * go on.
 */
#include "records/plik_wynikow.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <functional>
#include <set>

#include "model/szyfr.h"
#include "platform/base/file.h"
#include "platform/base/file_faults.h"
#include "platform/base/set_id.h"
#include "records/dziennik.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "platform/ui/commands.h"
#include "platform/ui/msghook.h"
#include "support/at_once.h"
#include "support/file_test.h"
#include "support/no_boxes.h"
#include "views/info.h"

namespace mtw {
namespace {

class ResultsFile : public testing::FileTest {
  protected:
    // The run's state lives in globals that outlast a test, so they are put back here to the state
    // before any run: no failure, no cause, no place (Pos of -1) and an empty student. The base
    // class comes first, since the setting needs the folder it provides.
    void SetUp() override {
        FileTest::SetUp();
        SetEnvironmentSetting("MTW_RESULTS_DIR", Dir().c_str());
        Bl = false;
        BlPrzyczyna = 0;
        Pos = -1;
        Ucz = RUczen{};
        // The results file tells its failures to the program that ends the
        // run; it shows nothing itself.
        no_boxes_.emplace();
    }
    // Undoes SetUp in reverse, with the base class last. The empty function takes away a pause a
    // test may have set, and dropping the setting keeps later tests from being pointed at this
    // test's folder.
    void TearDown() override {
        no_boxes_.reset();
        SetReservePauseForTest({});
        SetEnvironmentSetting("MTW_RESULTS_DIR", std::nullopt);
        Bl = false;
        FileTest::TearDown();
    }

    std::string File() const { return Path(kNazwaWynikow); }
    std::string Stored() const { return ReadFile(File()); }
    // Taken from the current settings at each call, so the tests decipher with the key that the
    // settings give the program.
    uint32_t Key() const { return CurrentSettings().results_key; }

    // Deciphers the i-th stored record: Record(2) takes bytes 190 to 284. The file must reach at
    // least the record's start, or substr throws.
    RUczen Record(std::size_t i) const {
        return OdszyfrujRekord(Stored().substr(i * kRUczenSize, kRUczenSize), Key());
    }

    // The start date is fixed and only the first name and the register number vary, so a stored
    // record can be compared whole with one built again later. Texts are held in Mazovia, hence MZ
    // for the surname. NazwaPliku is left empty for Uczen_Start to fill.
    static RUczen Student(const std::string& imie, uint8_t nr) {
        RUczen r;
        r.Imie = imie;
        r.Nazwisko = MZ("Żółtowska");
        r.Klasa = "2a";
        r.NrDziennik = nr;
        r.DataSystemowa = 0x24AD7044;
        return r;
    }

    void RunConcurrently(const std::function<void()>& in_child);

    // Ends the run as the program does, keeping the failure it would tell.
    void Done() {
        // The returned error must carry the same cause as the global BlPrzyczyna. The text is kept
        // in Mazovia as it came, so the tests compare it with MZ strings.
        if (const Result<void> r = Uczen_Done(); !r) {
            told_.push_back(r.error().detail);
            EXPECT_EQ(r.error().err, BlPrzyczyna);
        }
    }

    // Optional so that it begins in SetUp and ends in TearDown, not with the fixture object
    // itself.
    std::optional<testing::NoMessageBoxes> no_boxes_;
    std::vector<std::string> told_;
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
    // Without this check a cipher that changed nothing would pass the comparison above.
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
    // Holds only because Uczen_Zapis_Pkt puts the points into Ucz as well as into the file.
    EXPECT_EQ(Record(1), Ucz);
    EXPECT_EQ(Record(0).Imie, "Ala");
    EXPECT_EQ(Record(0).Pkt, 5);
}

TEST_F(ResultsFile, TestNameIsCutToTwelveCharacters) {
    Uczen_Start("BARDZODLUGANAZWA.MTW");
    EXPECT_EQ(Record(0).NazwaPliku, "BARDZODLUGAN");
}

// One write reserves the record and three updates rewrite it, which makes four. Each must start at
// offset 95, behind the other student's record; an append instead of a rewrite would show as
// offset 190 and as a longer file.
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
    // One whole record and 40 bytes of another, 135 bytes in all. The next multiple of 95 is 190,
    // so the new record fills 190 to 284 and is number 2; placed at 135 it would be out of step
    // with the reader's 95-byte slices.
    WriteFile(File(), std::string(95 + 40, 'q'));
    Ucz = Student("Ala", 3);
    Uczen_Start("T.MTW");
    EXPECT_EQ(Pos, 190);
    ASSERT_EQ(Stored().size(), 285u);
    EXPECT_EQ(Record(2), Ucz);
    EXPECT_EQ(Stored().substr(0, 135), std::string(135, 'q'));
}

TEST_F(ResultsFile, FileThatCannotBeOpenedSetsBlAndTheRunIsReportedOnce) {
    // The fault lasts to the end of the test, so the update and the end of the run meet it too.
    // Two failing steps still give one message, and only when the run ends.
    ScopedFileFault fault(CannotOpen(kNazwaWynikow));
    Uczen_Start("T.MTW");
    EXPECT_TRUE(Bl);
    Uczen_Zapis_Pkt(1, 1);  // the run goes on undisturbed
    EXPECT_TRUE(told_.empty());
    Done();
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0], MZ("Błąd zapisu do pliku z wynikami! (brak uprawnień)"));
}

TEST_F(ResultsFile, FullDiskSetsBlAndEveryLaterRunReportsIt) {
    Uczen_Start("A.MTW");
    ASSERT_FALSE(Bl);
    {
        // A's record fills bytes 0 to 94, so a disk full at 95 leaves B no room at all.
        ScopedFileFault full(DiskFullAt(kNazwaWynikow, 95));
        Uczen_Start("B.MTW");
    }
    EXPECT_TRUE(Bl);
    Done();
    // Uczen_Start does not clear Bl, so this good run tells the failure as well and the count
    // comes to two. Tests that make several runs and want a clean start set Bl to false
    // themselves.
    Uczen_Start("C.MTW");  // works again, yet the flag stays
    Done();
    EXPECT_EQ(told_.size(), 2u);
}

TEST_F(ResultsFile, AFailedReservationLeavesNoPartOfTheRecord) {
    Ucz = Student("Ala", 1);
    Uczen_Start("A.MTW");
    const std::string first = Stored();
    // The second record would take bytes 95 to 189. The four limits let through 0, 1, 60 and 94 of
    // its 95 bytes, so the cut back to the first record is tried with nothing written, with a
    // little, and with all but the last byte.
    for (const uint64_t room : {uint64_t{95}, uint64_t{95 + 1}, uint64_t{95 + 60}, uint64_t{189}}) {
        SCOPED_TRACE(room);
        Bl = false;
        Ucz = Student("Ola", 2);
        {
            ScopedFileFault full(DiskFullAt(kNazwaWynikow, room));
            Uczen_Start("B.MTW");
        }
        EXPECT_TRUE(Bl);
        EXPECT_EQ(Pos, -1);
        EXPECT_EQ(Stored(), first);  // the part that fitted was cut off again
    }
    // The next run takes the place the failed one could not keep.
    Bl = false;
    Ucz = Student("Ewa", 3);
    Uczen_Start("C.MTW");
    EXPECT_FALSE(Bl);
    ASSERT_EQ(Stored().size(), 2 * kRUczenSize);
    EXPECT_EQ(Record(1).Imie, "Ewa");
}

// The teacher archives, removes or replaces the results file while a
// student is in the middle of a test.
TEST_F(ResultsFile, ARecordNeverLandsInAnotherFileUnderTheName) {
    struct Case {
        const char* what;
        std::function<void(const std::string& file)> change;
        std::string left_behind;  // what stays under the name before the update
    };
    // Three records long, 285 bytes, so it reaches past the end of our record at 190. Its length
    // alone would not show that the old offset belongs to another file now.
    const std::string other = std::string(3 * kRUczenSize, '\x5a');
    const Case cases[] = {
        {"moved away", [](const std::string& f) { std::filesystem::rename(f, f + ".ARCH"); }, ""},
        {"removed", [](const std::string& f) { std::filesystem::remove(f); }, ""},
        {"replaced by a longer file",
         [&](const std::string& f) {
             std::filesystem::remove(f);
             WriteFile(f, other);
         },
         other},
        {"emptied in place", [](const std::string& f) { std::filesystem::resize_file(f, 0); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(File());
        // The archive of the first case must go, or the check for it below would also run in the
        // later cases, against the wrong bytes.
        std::filesystem::remove(File() + ".ARCH");
        Bl = false;
        // Two runs: the first one's record comes before ours.
        Ucz = Student("Ala", 1);
        Uczen_Start("A.MTW");
        Ucz = Student("Ola", 2);
        Uczen_Start("B.MTW");
        // Our record must not be at offset 0: written at its old offset into an emptied or new
        // file, it would then leave a gap in front and the size check below would fail.
        ASSERT_EQ(Pos, static_cast<int64_t>(kRUczenSize));
        Uczen_Zapis_Pkt(1, 2);
        const std::string before = Stored();
        c.change(File());
        Uczen_Zapis_Pkt(3, 4);
        // The second update must stay in the place the first one found. Were a new place taken
        // each time, the file would hold two of our records.
        Uczen_Zapis_Pkt(5, 6);
        EXPECT_FALSE(Bl);
        if (std::filesystem::exists(File() + ".ARCH")) {
            EXPECT_EQ(ReadFile(File() + ".ARCH"), before);  // the archive is not written into
        }
        const std::string now = Stored();
        // Exactly one record is added to what was there: 0 + 95 bytes after a move, removal or
        // emptying, and 285 + 95 = 380 after the replacement, where ours is record 3. It carries
        // the last points, 5 of 6, and the name and test set at the start of the run.
        ASSERT_EQ(now.size(), c.left_behind.size() + kRUczenSize);
        EXPECT_EQ(now.substr(0, c.left_behind.size()), c.left_behind);  // nothing overwritten
        const RUczen r = Record(c.left_behind.size() / kRUczenSize);
        EXPECT_EQ(r.Imie, "Ola");
        EXPECT_EQ(r.NazwaPliku, "B.MTW");
        EXPECT_EQ(r.Pkt, 5);
        EXPECT_EQ(r.AllPkt, 6);
    }
}

TEST_F(ResultsFile, RewriteFailureSetsBl) {
    Uczen_Start("A.MTW");
    // Set only after the reservation has succeeded, so it is the rewrite of the record at offset 0
    // that fails.
    ScopedFileFault broken(WriteErrorAt(kNazwaWynikow, 0));
    Uczen_Zapis_Pkt(2, 2);
    EXPECT_TRUE(Bl);
}

TEST_F(ResultsFile, NoReportWithoutFailure) {
    Uczen_Start("A.MTW");
    Uczen_Zapis_Pkt(1, 1);
    Done();
    EXPECT_FALSE(Bl);
    EXPECT_TRUE(told_.empty());
}

// The upper-case name is used while the folder has no such file. Once one exists in another case
// it is taken as it is spelled, so a run does not start a second results file beside it.
TEST_F(ResultsFile, NameFollowsTheSettingAndAnExistingSpelling) {
    EXPECT_EQ(CalcPktName(), Path("PRS310_T.WYN"));
    WriteFile(Path("prs310_t.wyn"), "");
    EXPECT_EQ(CalcPktName(), Path("prs310_t.wyn"));
    Uczen_Start("A.MTW");
    EXPECT_EQ(ReadFile(Path("prs310_t.wyn")).size(), 95u);
    EXPECT_FALSE(std::filesystem::exists(Path("PRS310_T.WYN")));
}

TEST_F(ResultsFile, WithoutTheSettingTheFileLiesBesideTheProgram) {
    SetEnvironmentSetting("MTW_RESULTS_DIR", std::nullopt);
    const std::string name = CalcPktName();
    EXPECT_EQ(std::filesystem::path(name).parent_path(),
              std::filesystem::canonical("/proc/self/exe").parent_path());
    // Eight characters, a dot and three more; the length holds whatever the case of the name found
    // there.
    EXPECT_EQ(std::filesystem::path(name).filename().string().size(), 12u);
}

// Every process reserves its record at the same moment; a pause between
// taking the place and writing widens the window in which, without the
// lock, two runs would take the same place. `in_child` prepares each child.
void ResultsFile::RunConcurrently(const std::function<void()>& in_child) {
    constexpr int kRuns = 32;
    constexpr int kRewrites = 3;
    mtw::testing::ForkAtOnce(kRuns, [&](int i) {
        in_child();
        // Set in the child, so the parent's own state is untouched. The number i then marks the
        // run in its name, its test and its points.
        SetReservePauseForTest([] { usleep(3000); });
        Ucz = Student("Uczen" + std::to_string(i), static_cast<uint8_t>(i + 1));
        Uczen_Start("T" + std::to_string(i) + ".MTW");
        for (int k = 1; k <= kRewrites; ++k)
            Uczen_Zapis_Pkt(static_cast<uint16_t>(i * 10 + k), static_cast<uint16_t>(k));
        return Bl ? 1 : 0;
    });
    const std::string stored = Stored();
    // 32 records of 95 bytes are 3040 bytes. A shared place would make the file shorter, a place
    // taken twice by one run longer.
    ASSERT_EQ(stored.size(), kRuns * kRUczenSize);
    std::set<int> seen;
    for (int r = 0; r < kRuns; ++r) {
        RUczen rec = Record(static_cast<std::size_t>(r));
        // The register number was stored as i + 1, which tells whose record this is, for the order
        // in the file depends on who got the lock first. The range is checked before the number is
        // used to build the expected record.
        int i = rec.NrDziennik - 1;
        ASSERT_GE(i, 0);
        ASSERT_LT(i, kRuns);
        EXPECT_TRUE(seen.insert(i).second) << "two records of run " << i;
        RUczen want = Student("Uczen" + std::to_string(i), static_cast<uint8_t>(i + 1));
        want.NazwaPliku = "T" + std::to_string(i) + ".MTW";
        // The last of the three updates must have won: run 5 ends with 5 * 10 + 3 = 53 points of
        // 3.
        want.Pkt = static_cast<uint16_t>(i * 10 + kRewrites);
        want.AllPkt = kRewrites;
        EXPECT_EQ(rec, want);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kRuns));
}

TEST_F(ResultsFile, ConcurrentRunsEachKeepTheirOwnRecord) {
    RunConcurrently([] {});
}

// A share mounted without byte-range locks answers every lock with ENOLCK.
FileFaultHook NoByteRangeLocks() {
    return [](FileOp op, const std::string&, uint64_t, std::size_t*) {
        return op == FileOp::kLock ? ENOLCK : 0;
    };
}

TEST_F(ResultsFile, WithoutByteRangeLocksTheLockFileKeepsConcurrentRunsApart) {
    // The hook is installed in each child, so the parent reads the result without it. With every
    // byte-range lock refused, only the lock file keeps the runs apart, and it has to be gone when
    // they end.
    RunConcurrently([] { SetFileFaultHook(NoByteRangeLocks()); });
    EXPECT_FALSE(std::filesystem::exists(Path(kNazwaBlokadyWynikow)));
}

TEST_F(ResultsFile, AStaleLockFileIsTakenOver) {
    // Left by a workstation switched off an hour ago.
    WriteFile(Path(kNazwaBlokadyWynikow), "elsewhere 4242 2027-01-02 07:00:00.000000\n");
    // The write just above gave the file the present time, so it is set back an hour to look
    // abandoned.
    std::filesystem::last_write_time(
        Path(kNazwaBlokadyWynikow),
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    // The lock file comes into play only when byte-range locks are answered with ENOLCK; without
    // this fault the old file would not be tried.
    ScopedFileFault no_locks(NoByteRangeLocks());
    Ucz = Student("Ala", 1);
    Uczen_Start("T.MTW");
    EXPECT_FALSE(Bl);
    EXPECT_EQ(Pos, 0);
    EXPECT_EQ(Record(0), Ucz);
    EXPECT_FALSE(std::filesystem::exists(Path(kNazwaBlokadyWynikow)));
}

TEST_F(ResultsFile, ARunWithoutAPlaceWritesNothingAfterwards) {
    Ucz = Student("Ala", 1);
    Uczen_Start("A.MTW");
    Uczen_Zapis_Pkt(7, 9);
    const std::string before = Stored();
    struct Case {
        const char* why;
        FileFaultHook fault;
        const char* cause;
    };
    // EIO, unlike ENOLCK, does not mean that the share has no locks. The run must end with this
    // cause and not turn to the lock file.
    const FileFaultHook lock_error = [](FileOp op, const std::string&, uint64_t, std::size_t*) {
        return op == FileOp::kLock ? EIO : 0;
    };
    // Byte-range locks are refused and the lock file cannot be opened, so neither way is left. The
    // cause told is that of the lock file, EACCES, not ENOLCK.
    const FileFaultHook neither = [](FileOp op, const std::string& path, uint64_t, std::size_t*) {
        if (op == FileOp::kLock) return ENOLCK;
        return op == FileOp::kOpen && BaseName(path) == kNazwaBlokadyWynikow ? EACCES : 0;
    };
    for (const Case& c :
         {Case{"open", CannotOpen(kNazwaWynikow), "brak uprawnień"},
          Case{"lock", lock_error, "błąd wejścia/wyjścia urządzenia"},
          Case{"no locks, no lock file", neither, "brak uprawnień"},
          Case{"first write", DiskFullAt(kNazwaWynikow, 95 + 40), "brak miejsca na dysku"}}) {
        SCOPED_TRACE(c.why);
        Bl = false;
        told_.clear();
        Ucz = Student("Basia", 2);
        {
            ScopedFileFault fault(c.fault);
            Uczen_Start("B.MTW");
        }
        EXPECT_TRUE(Bl);
        EXPECT_EQ(Pos, -1);
        // The faults are gone, yet the run's updates must not land on Ala's
        // record nor anywhere else.
        Uczen_Zapis_Pkt(1, 1);
        Uczen_Zapis_Pkt(2, 2);
        const std::string now = Stored();
        EXPECT_EQ(now.substr(0, 95), before);
        EXPECT_EQ(Record(0).Pkt, 7);
        // The limit of the last case lets 40 bytes of the new record through. They may stay or be
        // cut off here, but nothing may be written beyond them.
        EXPECT_LE(now.size(), 95u + 40u);  // at most the part the full disk took
        Done();
        ASSERT_EQ(told_.size(), 1u);
        EXPECT_EQ(told_[0],
                  MZ("Błąd zapisu do pliku z wynikami! (") + Utf8ToMazovia(c.cause) + ")");
        // Back to Ala's record alone, so that the next case starts from the same file.
        std::filesystem::resize_file(File(), 95);
    }
}

TEST_F(ResultsFile, BeforeAnyRunNothingIsWritten) {
    // SetUp left Pos at -1, which makes the update a no-op: it does not even create the file.
    Uczen_Zapis_Pkt(3, 3);  // no run started: no place
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(ResultsFile, AResultsFileThatIsNoFileOrTooLargeIsRefused) {
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "folder" : "full");
        Bl = false;
        told_.clear();
        // Clears whatever is under the name, file or folder, before the next case is set up.
        std::filesystem::remove_all(File());
        if (folder) {
            std::filesystem::create_directory(File());
        } else {
            WriteFile(File(), "");
            // Only 9 bytes are left below the limit, too few for a record of 95.
            std::filesystem::resize_file(File(), kMaxResultsFileSize - 9);
        }
        Uczen_Start("T.MTW");
        EXPECT_TRUE(Bl);
        EXPECT_EQ(Pos, -1);
        Done();
        ASSERT_EQ(told_.size(), 1u);
        EXPECT_EQ(told_[0],
                  MZ("Błąd zapisu do pliku z wynikami! (") +
                      (folder ? MZ("to nie jest zwykły plik") : MZ("plik jest za duży")) + ")");
    }
}

// Installed set-group-id, the student program makes none of the lab's
// files: a folder without the results file or the journal is refused
// before the run, and the teacher is named as who prepares it.
TEST_F(ResultsFile, ASetIdProgramRefusesAFolderTheTeacherHasNotPrepared) {
    // The override holds for the whole process, so the former value is kept and put back at the
    // end.
    const std::optional<bool> old = SetRunningSetIdForTest(true);
    const std::string odmowa = MZ("Katalog wyników ") + Dir() +
                               MZ(" nie jest przygotowany: plik wyników i dziennik odpowiedzi "
                                  "zakłada nauczyciel (mtw lab). Test nie może się odbyć.");
    const Result<void> nic = Uczen_Sprawdz();
    ASSERT_FALSE(nic.ok());
    EXPECT_EQ(nic.error().detail, odmowa);
    // The results file alone is not enough: the same refusal must come until the journal is there
    // too. Empty files will do, and the check leaves the results file empty.
    WriteFile(File(), "");
    const Result<void> bez_dziennika = Uczen_Sprawdz();
    ASSERT_FALSE(bez_dziennika.ok());
    EXPECT_EQ(bez_dziennika.error().detail, odmowa);
    WriteFile(JoinPath(Dir(), kNazwaDziennika), "");
    EXPECT_TRUE(Uczen_Sprawdz().ok());
    EXPECT_EQ(Stored(), "");
    SetRunningSetIdForTest(old);
}

TEST_F(ResultsFile, TheCheckRefusesARunOnlyWhenNoLockOfAnyKindWorks) {
    EXPECT_TRUE(Uczen_Sprawdz().ok());              // no file yet: the folder is probed
    EXPECT_FALSE(std::filesystem::exists(File()));  // nothing made for a run not yet begun
    {
        ScopedFileFault no_locks(NoByteRangeLocks());
        EXPECT_TRUE(Uczen_Sprawdz().ok());  // the lock file stands in
    }
    const FileFaultHook neither = [](FileOp op, const std::string& path, uint64_t, std::size_t*) {
        if (op == FileOp::kLock) return ENOLCK;
        return op == FileOp::kOpen && BaseName(path) == kNazwaBlokadyWynikow ? EACCES : 0;
    };
    // Without the file first, then with it, since the check probes the folder in one case and the
    // file in the other. Both must give the same refusal.
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "file there" : "no file yet");
        if (exists) WriteFile(File(), std::string(95, 'x'));
        ScopedFileFault fault(neither);
        const Result<void> why = Uczen_Sprawdz();
        ASSERT_FALSE(why.ok());
        // A code of its own, not the EACCES met on the lock file; that cause appears only inside
        // the text.
        EXPECT_EQ(why.error().err, kErrNoLocking);
        EXPECT_EQ(why.error().path, File());
        EXPECT_EQ(why.error().detail, MZ("Nie można zarezerwować miejsca w pliku z wynikami ") + File() +
                           MZ(": nie można zablokować pliku (plik blokady PRS310_T.LCK: brak "
                              "uprawnień). Test nie może się odbyć."));
    }
    EXPECT_EQ(Stored(), std::string(95, 'x'));
    // The results file written above is the only entry, so the checks left no lock file or probe
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir()), {}), 1);
    // A file the run could not write is refused now, not after the test.
    ScopedFileFault cannot_open(CannotOpen(kNazwaWynikow));
    const Result<void> why = Uczen_Sprawdz();
    ASSERT_FALSE(why.ok());
    EXPECT_EQ(why.error().err, EACCES);
    EXPECT_EQ(why.error().path, File());
    EXPECT_EQ(why.error().detail, MZ("Nie można zapisać wyników do pliku ") + File() +
                       MZ(": brak uprawnień. Test nie może się odbyć."));
}

}  // namespace
}  // namespace mtw
