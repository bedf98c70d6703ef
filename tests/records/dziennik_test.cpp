// The answers journal: each record comes back as it was written, a damaged
// or foreign journal is refused at the first record that cannot be one, a
// failed append leaves nothing behind, concurrent runs each keep all their
// records whole, and a run's failure is told once, by that run.

#include "records/dziennik.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <algorithm>
#include <map>
#include <vector>

#include "model/szyfr.h"
#include "model/tnagtst.h"
#include "platform/base/file_faults.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "platform/ui/commands.h"
#include "platform/ui/msghook.h"
#include "records/plik_wynikow.h"
#include "support/at_once.h"
#include "support/file_test.h"
#include "support/no_boxes.h"
#include "views/info.h"

namespace mtw {
namespace {

// Drives the answers journal at three levels: the encoded body in memory, appending and reading by
// path, and a whole run through Dziennik_Start, Dziennik_Zapisz and Dziennik_Done. The fixture
// points the results directory at the test's own directory, so Plik() names the same file the run
// functions write, and Czytaj decodes it again. Runs also depend on the globals Pos and Ucz, which
// a test fills in before Dziennik_Start. Direct appends are encrypted with the key below but runs
// use answers_key from the settings, so reading back needs the key that matches the way of
// writing.
constexpr uint32_t kKlucz = 0x1234ABCD;

// Fixed values everywhere but in the number, text and kind, so a record that comes back wrong
// shows up in the comparison. The file name has exactly 12 characters; the test that edits a
// stored body by offset relies on that length.
RDziennik Wpis(uint16_t nr, const std::string& odp, uint8_t rodzaj = kOdpWpis) {
    RDziennik r;
    r.PozWyniku = 190;
    r.DataStartu = 0x24AD7044;
    r.NazwaPliku = "HISTORIA.MTW";
    r.SumaNaglowka = 0xBEEF;
    r.NrPytania = nr;
    r.Pkt = 1;
    r.MaxPkt = 3;
    r.Rodzaj = rodzaj;
    // Only a choice question carries the number of the chosen answer; a written one has 0 there.
    r.NrOdp = rodzaj == kOdpWybor ? 2 : 0;
    r.Sekundy = 42;
    r.Odpowiedz = odp;
    return r;
}

class Dziennik : public testing::FileTest {
  protected:
    // The base class goes first, because Dir() is used right after it. MTW_JOURNAL is cleared so
    // that the environment the tests were started from cannot switch the journal off, and Pos = -1
    // means that a run writes nothing until its test gives it a place.
    void SetUp() override {
        FileTest::SetUp();
        SetEnvironmentSetting("MTW_RESULTS_DIR", Dir().c_str());
        SetEnvironmentSetting("MTW_JOURNAL", std::nullopt);
        Pos = -1;
        Ucz = RUczen{};
        // The journal tells its failures to the program that ends the run;
        // it shows nothing itself.
        no_boxes_.emplace();
    }
    // Undone in reverse order: the message box guard goes first and the base class last. The
    // settings are cleared so that later tests do not inherit this directory.
    void TearDown() override {
        no_boxes_.reset();
        SetEnvironmentSetting("MTW_RESULTS_DIR", std::nullopt);
        SetEnvironmentSetting("MTW_JOURNAL", std::nullopt);
        FileTest::TearDown();
    }
    std::string Plik() const { return Path(kNazwaDziennika); }

    // Every record of the journal, and whether the reader stopped at damage.
    std::vector<RDziennik> Czytaj(uint32_t key, bool* uszkodzony = nullptr,
                                  uint64_t* miejsce = nullptr) const {
        CzytnikDziennika c;
        EXPECT_TRUE(c.Otworz(Plik()).ok());
        std::vector<RDziennik> out;
        RDziennik r;
        while (c.Nastepny(&r, key)) out.push_back(r);
        EXPECT_TRUE(c.Stan().ok());
        if (uszkodzony) *uszkodzony = c.Uszkodzony();
        if (miejsce) *miejsce = c.Uszkodzenia().pierwsze;
        return out;
    }

    // Ends the run as the program does, keeping the failure it would tell.
    void Done() {
        // A run without failure adds nothing, so the size of told_ is the number of failures told.
        // The text is turned from Mazovia into UTF-8 to compare with the literals here.
        if (const Result<void> r = Dziennik_Done(); !r) told_.push_back(MazoviaToUtf8(r.error().detail));
    }

    std::optional<testing::NoMessageBoxes> no_boxes_;
    std::vector<std::string> told_;
};

// Covers both ends of the text length, 0 and 255 bytes, and Polish letters. In Mazovia each letter
// is one byte, so the four texts take 1 + 10 + 255 + 0 = 266 bytes, which the size check below
// adds to four records of minimal length.
TEST_F(Dziennik, RecordsComeBackAsWritten) {
    std::string polski = Utf8ToMazovia("Żółć gęślą");
    std::string dlugi(255, 'x');
    dlugi[0] = '=';
    std::vector<RDziennik> wpisy = {
        Wpis(1, "B", kOdpWybor), Wpis(2, polski), Wpis(3, dlugi),
        Wpis(4, ""),  // a choice question offering no answer to choose
    };
    wpisy[3].Rodzaj = kOdpWybor;
    wpisy[3].NrOdp = 0;
    wpisy[3].Pkt = 0;
    // The largest value 16 bits hold, to show that the time is neither cut nor taken as signed.
    wpisy[1].Sekundy = 65535;
    wpisy[2].NazwaPliku = "ABCDEFGH.MTW";
    for (const RDziennik& r : wpisy) ASSERT_TRUE(DopiszDoDziennika(Plik(), r, kKlucz).ok());
    // Starts as the opposite of what is expected, so the check fails if the reader never sets it.
    bool uszkodzony = true;
    EXPECT_EQ(Czytaj(kKlucz, &uszkodzony), wpisy);
    EXPECT_FALSE(uszkodzony);
    // The body holds the text's length and no padding after it.
    EXPECT_EQ(ReadFile(Plik()).size(),
              4 * (2 + kDziennikMinCialo) + 1 + polski.size() + dlugi.size());
    // The answer is not readable in the file.
    EXPECT_EQ(ReadFile(Plik()).find(dlugi.substr(0, 40)), std::string::npos);
}

// Why the journal cannot be read comes back from the reader, never in a box,
// and stays in its state until it starts again.
TEST_F(Dziennik, AJournalThatCannotBeReadSaysWhyAndStartingAgainReadsItWhole) {
    CzytnikDziennika brak;
    const Result<void> r = brak.Otworz(Path("BRAK.ODP"));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().err, ENOENT);
    EXPECT_EQ(r.error().path, Path("BRAK.ODP"));
    EXPECT_FALSE(r.error().while_reading);
    // The reader's detail is a finished sentence with the path in it, while a failed append gives
    // the bare reason.
    EXPECT_EQ(MazoviaToUtf8(r.error().detail),
              "Nie można odczytać dziennika odpowiedzi " + Path("BRAK.ODP") +
                  ": nie ma takiego pliku");
    RDziennik w;
    // After a failed opening the reader can still be asked: it yields no record, reports no damage
    // and keeps the failure in Stan().
    EXPECT_FALSE(brak.Nastepny(&w, kKlucz));
    EXPECT_FALSE(brak.Uszkodzony());
    EXPECT_FALSE(brak.Stan());

    // More records than one piece of the reader holds: the second piece fails.
    const std::string tekst(255, 'z');
    // Each record takes more than 255 bytes, so 400 of them pass 102,000 bytes and the fault at
    // 65,536 falls well inside the file. With a shorter text or fewer records the fault might
    // never be reached.
    const int ile = 400;
    for (int i = 1; i <= ile; ++i)
        ASSERT_TRUE(DopiszDoDziennika(Plik(), Wpis(static_cast<uint16_t>(i), tekst), kKlucz).ok());
    CzytnikDziennika c;
    ASSERT_TRUE(c.Otworz(Plik()));
    int przeczytane = 0;
    {
        // Set after the opening, so that only reading meets it, and lifted at the end of the
        // block, so that the second pass can succeed.
        ScopedFileFault fault(ReadErrorAt(kNazwaDziennika, 64 * 1024));
        while (c.Nastepny(&w, kKlucz)) ++przeczytane;
    }
    EXPECT_GT(przeczytane, 0);
    EXPECT_LT(przeczytane, ile);
    ASSERT_FALSE(c.Stan());
    EXPECT_EQ(c.Stan().error().err, EIO);
    EXPECT_TRUE(c.Stan().error().while_reading);
    EXPECT_FALSE(c.Uszkodzony()) << "a read error is no damage";
    EXPECT_FALSE(c.Nastepny(&w, kKlucz)) << "nothing comes after the failure";

    // Starting again clears the kept failure and goes back to the first record: the count must be
    // all 400, not just those left after the failure.
    ASSERT_TRUE(c.OdPoczatku());
    EXPECT_TRUE(c.Stan());
    int wszystkie = 0;
    while (c.Nastepny(&w, kKlucz)) ++wszystkie;
    EXPECT_EQ(wszystkie, ile);
    EXPECT_TRUE(c.Stan());
}

// The limits are 255 bytes for the answer and 12 for the file name. The name is cut plainly at the
// twelfth character, so its extension is lost; the append still succeeds.
TEST_F(Dziennik, TextsLongerThanTheirFieldsAreCut) {
    RDziennik r = Wpis(1, std::string(300, 'y'));
    r.NazwaPliku = "BARDZODLUGANAZWA.MTW";
    ASSERT_TRUE(DopiszDoDziennika(Plik(), r, kKlucz).ok());
    const auto got = Czytaj(kKlucz);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Odpowiedz, std::string(255, 'y'));
    EXPECT_EQ(got[0].NazwaPliku, "BARDZODLUGAN");
}

// Damage is passed over: the reader finds the next record by the journal's
// structure, counts what it skipped and where the first damage began.
TEST_F(Dziennik, DamageIsPassedOverAndTheRecordsAfterItAreRead) {
    for (uint16_t nr = 1; nr <= 3; ++nr)
        ASSERT_TRUE(DopiszDoDziennika(Plik(), Wpis(nr, "abc"), kKlucz).ok());
    const std::string dobry = ReadFile(Plik());
    const std::size_t rekord = dobry.size() / 3;
    const std::string czwarty = ZapisDziennika(Wpis(4, "abc"), kKlucz);
    struct Case {
        const char* why;
        std::string bytes;
        std::vector<uint16_t> read;  // the questions of the records read
        std::size_t places;          // damaged places
        uint64_t first, bytes_lost;  // where the first began, bytes passed over
    };
    std::string bit = dobry;
    bit[rekord + 10] = static_cast<char>(bit[rekord + 10] ^ 0x04);
    std::string dlugosc = dobry;
    dlugosc[rekord] = static_cast<char>(dlugosc[rekord] + 1);
    std::string zero = dobry;
    zero[2 * rekord] = 0;
    zero[2 * rekord + 1] = 0;
    const std::string doklejone("\x05\x00hello", 7);
    const std::vector<Case> cases = {
        {"one bit of the second record", bit, {1, 3}, 1, rekord, rekord},
        {"the second record's length", dlugosc, {1, 3}, 1, rekord, rekord},
        {"a length no record has", zero, {1, 2}, 1, 2 * rekord, rekord},
        {"the last record cut short", dobry.substr(0, dobry.size() - 5), {1, 2}, 1, 2 * rekord,
         rekord - 5},
        {"one byte behind the last record", dobry + "x", {1, 2, 3}, 1, 3 * rekord, 1},
        {"seven bytes appended, then a run's answer", dobry + doklejone + czwarty,
         {1, 2, 3, 4}, 1, 3 * rekord, 7},
        {"bytes between two records, and a record cut at the end",
         dobry.substr(0, rekord) + "garbage" + dobry.substr(rekord) + czwarty.substr(0, 9),
         {1, 2, 3}, 2, rekord, 7 + 9},
        {"garbage", std::string(400, '\x7f'), {}, 1, 0, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        WriteFile(Plik(), c.bytes);
        CzytnikDziennika czytnik;
        ASSERT_TRUE(czytnik.Otworz(Plik()).ok());
        std::vector<uint16_t> read;
        RDziennik r;
        while (czytnik.Nastepny(&r, kKlucz)) read.push_back(r.NrPytania);
        EXPECT_TRUE(czytnik.Stan().ok());
        EXPECT_EQ(read, c.read);
        EXPECT_TRUE(czytnik.Uszkodzony());
        EXPECT_EQ(czytnik.Uszkodzenia().miejsca, c.places);
        EXPECT_EQ(czytnik.Uszkodzenia().pierwsze, c.first);
        EXPECT_EQ(czytnik.Uszkodzenia().bajty, c.bytes_lost);
        EXPECT_EQ(czytnik.Przeczytane(), c.read.size());
    }
}

// Bytes at the end that are no record yet (a record being written as the
// live view reads) are read again from their start the next time.
TEST_F(Dziennik, AReadingThatEndsAtAnUnfinishedRecordGoesOnFromItsStart) {
    ASSERT_TRUE(DopiszDoDziennika(Plik(), Wpis(1, "abc"), kKlucz).ok());
    const std::string pierwszy = ReadFile(Plik());
    const std::string drugi = ZapisDziennika(Wpis(2, "abc"), kKlucz);
    WriteFile(Plik(), pierwszy + drugi.substr(0, 20));
    CzytnikDziennika c;
    ASSERT_TRUE(c.Otworz(Plik()).ok());
    RDziennik r;
    ASSERT_TRUE(c.Nastepny(&r, kKlucz));
    EXPECT_FALSE(c.Nastepny(&r, kKlucz));
    EXPECT_EQ(c.Miejsce(), pierwszy.size());
    WriteFile(Plik(), pierwszy + drugi);
    ASSERT_TRUE(c.OdMiejsca(c.Miejsce()).ok());
    ASSERT_TRUE(c.Nastepny(&r, kKlucz));
    EXPECT_EQ(r.NrPytania, 2);
    EXPECT_FALSE(c.Uszkodzony());
}

TEST_F(Dziennik, ABodyWithBytesBehindTheNameIsNoRecord) {
    // Whole and with its checksum right, but not what a writer makes: a
    // record has one stored form only.
    std::string stored = ZapisDziennika(Wpis(1, "abc"), kKlucz);
    // Drops the two length bytes, since OdczytajCialo takes the body alone.
    std::string body = stored.substr(2);
    auto* b = reinterpret_cast<uint8_t*>(body.data());
    const auto n = static_cast<int32_t>(body.size());
    // Decrypts in place through b, which stays valid because body is never resized. Decrypted,
    // byte 9 is the name's length and bytes 10 to 21 are its characters.
    OdszyfrR(ToLcrc(kKlucz), b, n);
    ASSERT_EQ(body[9], 12) << "HISTORIA.MTW fills the name field";
    body[9] = 8;  // "HISTORIA", with ".MTW" left behind it
    uint16_t w = kGeneratorCRC;
    // The checksum covers the decrypted body without its own last two bytes and is stored low byte
    // first. It has to be computed before encrypting again; otherwise the body would be refused
    // for its checksum and the test would say nothing about the name.
    Check2(w, b, n - 2);
    body[body.size() - 2] = static_cast<char>(w & 0xFF);
    body[body.size() - 1] = static_cast<char>(w >> 8);
    szyfrujR(ToLcrc(kKlucz), b, n);
    EXPECT_FALSE(OdczytajCialo(body, kKlucz));
    // The same with the name's tail cleared is a record.
    OdszyfrR(ToLcrc(kKlucz), b, n);
    // The eight letters of "HISTORIA" take bytes 10 to 17, so 18 to 21 hold the ".MTW" left
    // behind.
    std::fill(body.begin() + 18, body.begin() + 22, '\0');
    // Check2 updates w in place, so it needs its starting value again before the second sum.
    w = kGeneratorCRC;
    Check2(w, b, n - 2);
    body[body.size() - 2] = static_cast<char>(w & 0xFF);
    body[body.size() - 1] = static_cast<char>(w >> 8);
    szyfrujR(ToLcrc(kKlucz), b, n);
    const auto r = OdczytajCialo(body, kKlucz);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->NazwaPliku, "HISTORIA");
}

TEST_F(Dziennik, AJournalWrittenUnderAnotherKeyIsNotTakenForRecords) {
    ASSERT_TRUE(DopiszDoDziennika(Plik(), Wpis(1, "abc"), kKlucz).ok());
    bool uszkodzony = false;
    // The keys differ in a single bit above the lower 16, so the upper half of the key has to
    // matter too. A wrong key looks the same as damage.
    EXPECT_TRUE(Czytaj(kKlucz ^ 0x00010000, &uszkodzony).empty());
    EXPECT_TRUE(uszkodzony);
}

TEST_F(Dziennik, AnEmptyJournalHasNoRecordsAndNoDamage) {
    WriteFile(Plik(), "");
    bool uszkodzony = true;
    EXPECT_TRUE(Czytaj(kKlucz, &uszkodzony).empty());
    EXPECT_FALSE(uszkodzony);
}

TEST_F(Dziennik, AFailedAppendLeavesTheJournalAsItWas) {
    ASSERT_TRUE(DopiszDoDziennika(Plik(), Wpis(1, "abc"), kKlucz).ok());
    const std::string before = ReadFile(Plik());
    {
        // Leaves room for ten bytes of the second record, fewer than it needs, so an append that
        // stops halfway has to take back what it wrote.
        ScopedFileFault full(DiskFullAt(kNazwaDziennika, before.size() + 10));
        const Result<void> r = DopiszDoDziennika(Plik(), Wpis(2, "defgh"), kKlucz);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().err, ENOSPC);
        EXPECT_EQ(r.error().path, Plik());
        EXPECT_EQ(r.error().detail, MZ("brak miejsca na dysku"));
    }
    EXPECT_EQ(ReadFile(Plik()), before);
    {
        ScopedFileFault cannot(CannotOpen(kNazwaDziennika));
        const Result<void> r = DopiszDoDziennika(Plik(), Wpis(2, "defgh"), kKlucz);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().err, EACCES);
        EXPECT_EQ(r.error().path, Plik());
        EXPECT_EQ(r.error().detail, MZ("brak uprawnień"));
    }
    // The next answer goes on where the journal ends.
    ASSERT_TRUE(DopiszDoDziennika(Plik(), Wpis(3, "ij"), kKlucz).ok());
    const auto got = Czytaj(kKlucz);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].NrPytania, 3);
}

// A share mounted without byte-range locks answers every lock with ENOLCK.
int BezBlokad(FileOp op, const std::string&, uint64_t, std::size_t*) {
    // Zero lets the other operations go ahead as usual.
    return op == FileOp::kLock ? ENOLCK : 0;
}

// Many students answering at the same moment: every record of every one is
// whole, and each student's answers are in the order given.
void Rownolegle(const std::string& plik, bool bez_blokad) {
    // Text lengths and letters follow from the student and the question: student 3 answers
    // question 5 with 3 * 7 + 5 = 26 letters 'd'. Mixed or torn records cannot match that. The
    // longest is 15 * 7 + 25 = 130, below the 255 at which texts are cut.
    constexpr int kUczniow = 16;
    constexpr int kOdpowiedzi = 25;
    testing::ForkAtOnce(kUczniow, [&](int i) {
        // Installed inside the child, so the parent reads the journal afterwards without the hook.
        if (bez_blokad) SetFileFaultHook(BezBlokad);
        int bledy = 0;
        for (int k = 1; k <= kOdpowiedzi; ++k) {
            RDziennik r = Wpis(static_cast<uint16_t>(k),
                               std::string(static_cast<std::size_t>(i * 7 + k), 'a' + i % 26));
            r.PozWyniku = i * 95;
            bledy += !DopiszDoDziennika(plik, r, kKlucz).ok();
        }
        return bledy == 0 ? 0 : 1;
    });
    CzytnikDziennika c;
    ASSERT_TRUE(c.Otworz(plik).ok());
    std::map<int, int> ostatnie;
    RDziennik r;
    int ile = 0;
    while (c.Nastepny(&r, kKlucz)) {
        // Turns the place back into the student, as in 285 / 95 = 3. The map starts each student
        // at 0, so the first number must be 1 and every next one higher by one; students may
        // interleave freely. A lost last answer shows only in the total of 400.
        const int i = r.PozWyniku / 95;
        EXPECT_EQ(r.NrPytania, ostatnie[i] + 1) << "student " << i;
        EXPECT_EQ(r.Odpowiedz,
                  std::string(static_cast<std::size_t>(i * 7 + r.NrPytania), 'a' + i % 26));
        ostatnie[i] = r.NrPytania;
        ++ile;
    }
    EXPECT_FALSE(c.Uszkodzony());
    EXPECT_EQ(ile, kUczniow * kOdpowiedzi);
}

TEST_F(Dziennik, ConcurrentStudentsEachKeepEveryRecordWhole) {
    Rownolegle(Plik(), false);
}

TEST_F(Dziennik, WithoutByteRangeLocksTheLockFileKeepsConcurrentStudentsApart) {
    Rownolegle(Plik(), true);
    // The lock file must be gone once the last writer has finished.
    EXPECT_FALSE(std::filesystem::exists(Path(kNazwaBlokadyWynikow)));
}

TEST_F(Dziennik, ARunWritesBesideTheResultsFileWithItsRecordsPlace) {
    // The start date and file name of each record come from Ucz, its place from Pos and the header
    // sum from the argument of Dziennik_Start.
    Ucz.DataSystemowa = 0x24AD7044;
    Ucz.NazwaPliku = "GEOGRAF.MTW";
    Pos = 285;
    Dziennik_Start(0x1111);
    Dziennik_Zapisz(4, 2, 2, kOdpWybor, 3, "C", 17);
    Dziennik_Zapisz(1, 0, 5, kOdpWpis, 0, "Krakow", 3);
    Done();
    EXPECT_TRUE(told_.empty());
    const auto got = Czytaj(CurrentSettings().answers_key);
    ASSERT_EQ(got.size(), 2u);
    RDziennik want;
    want.PozWyniku = 285;
    want.DataStartu = 0x24AD7044;
    want.NazwaPliku = "GEOGRAF.MTW";
    want.SumaNaglowka = 0x1111;
    want.NrPytania = 4;
    want.Pkt = 2;
    want.MaxPkt = 2;
    want.Rodzaj = kOdpWybor;
    want.NrOdp = 3;
    want.Sekundy = 17;
    want.Odpowiedz = "C";
    EXPECT_EQ(got[0], want);
    EXPECT_EQ(got[1].Odpowiedz, "Krakow");
    EXPECT_EQ(got[1].Rodzaj, kOdpWpis);
}

TEST_F(Dziennik, AFailureIsToldOnceAtTheEndOfItsRunOnly) {
    Pos = 0;
    Dziennik_Start(1);
    {
        // No byte fits, so both answers fail, yet only one message may come of them.
        ScopedFileFault full(DiskFullAt(kNazwaDziennika, 0));
        Dziennik_Zapisz(1, 0, 1, kOdpWpis, 0, "a", 1);
        Dziennik_Zapisz(2, 0, 1, kOdpWpis, 0, "b", 1);
    }
    // The failure is remembered after the disk has room again, until the run ends.
    EXPECT_TRUE(Dziennik_Blad());
    EXPECT_TRUE(told_.empty()) << "the test goes on undisturbed";
    Done();
    EXPECT_EQ(
        told_,
        (std::vector<std::string>{"Błąd zapisu do dziennika odpowiedzi! (brak miejsca na dysku)"}));
    EXPECT_FALSE(std::filesystem::exists(Plik()) && !ReadFile(Plik()).empty());
    // The next run starts afresh.
    Dziennik_Start(1);
    Dziennik_Zapisz(1, 1, 1, kOdpWpis, 0, "a", 1);
    Done();
    EXPECT_EQ(told_.size(), 1u);
    EXPECT_EQ(Czytaj(CurrentSettings().answers_key).size(), 1u);
}

TEST_F(Dziennik, AJournalArchivedMidRunKeepsWhatItHadAndANewOneTakesTheRest) {
    Pos = 0;
    Dziennik_Start(1);
    Dziennik_Zapisz(1, 1, 1, kOdpWpis, 0, "a", 1);
    Dziennik_Zapisz(2, 1, 1, kOdpWpis, 0, "b", 1);
    // The next answer must go to a new file under the old name. A handle kept open across answers
    // would follow the renamed file, so the journal has to be found by name for each append.
    std::filesystem::rename(Plik(), Path("ARCHIWUM.ODP"));
    Dziennik_Zapisz(3, 1, 1, kOdpWpis, 0, "c", 1);
    Done();
    EXPECT_TRUE(told_.empty());
    const auto nowy = Czytaj(CurrentSettings().answers_key);
    ASSERT_EQ(nowy.size(), 1u);
    EXPECT_EQ(nowy[0].NrPytania, 3);
    CzytnikDziennika c;
    ASSERT_TRUE(c.Otworz(Path("ARCHIWUM.ODP")).ok());
    RDziennik r;
    int ile = 0;
    while (c.Nastepny(&r, CurrentSettings().answers_key)) EXPECT_EQ(r.NrPytania, ++ile);
    EXPECT_EQ(ile, 2);
    EXPECT_FALSE(c.Uszkodzony());
}

TEST_F(Dziennik, NothingIsWrittenWhenTurnedOffOrWithoutAPlaceInTheResults) {
    Pos = -1;  // the results file had no place for the run
    Dziennik_Start(1);
    Dziennik_Zapisz(1, 0, 1, kOdpWpis, 0, "a", 1);
    Done();
    EXPECT_FALSE(std::filesystem::exists(Plik()));

    SetEnvironmentSetting("MTW_JOURNAL", "0");
    // Now the run has a valid place, 0, so only the setting can keep the journal from being
    // written.
    Pos = 0;
    Dziennik_Start(1);
    Dziennik_Zapisz(1, 0, 1, kOdpWpis, 0, "a", 1);
    Done();
    EXPECT_FALSE(std::filesystem::exists(Plik()));
    EXPECT_TRUE(told_.empty());
}

TEST_F(Dziennik, AnExistingJournalIsFoundWhateverTheCaseOfItsName) {
    // An empty file is enough, as only the name is looked up.
    WriteFile(Path("prs310_t.odp"), "");
    EXPECT_EQ(BaseName(NazwaDziennika()), "prs310_t.odp");
}

}  // namespace
}  // namespace mtw
