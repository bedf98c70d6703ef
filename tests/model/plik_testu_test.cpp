/*
 * Pins the test file format byte by byte, then checks that a file that breaks it is refused with
 * the right reason and that a save that fails leaves earlier files whole. One hand-made file,
 * kWorkedExample, is the reference: tests write it, read it back, cut it, change single bytes or
 * swap its collection, so their offsets all count into that vector. Reads and writes pass through
 * a memory stream first, then through real files with disk faults switched on for a scope. The
 * fixed clock and the password script of ModelTest must be in place before a test is made or read.
 */
#include "model/plik_testu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "model_support.h"
#include "platform/base/file_faults.h"
#include "platform/base/replace.h"
#include "platform/stream/memstream.h"
#include "support/no_boxes.h"
#include "support/temp_dir.h"

namespace mtw {
namespace {

using testing::ModelTest;
using testing::Pyt;
using testing::Rekord;

// Takes ints so that plain hex literals can be listed; a value above 255 would silently keep only
// its low byte.
std::vector<uint8_t> Hex(std::initializer_list<int> v) {
    std::vector<uint8_t> out;
    for (int b : v) out.push_back(static_cast<uint8_t>(b));
    return out;
}

// The test of 13 May 1998, 14:02:08: no passwords, default options, one
// choice question "2+2=" with answers "3" (0 points) and "4" (2 points).
const std::vector<uint8_t> kWorkedExample = [] {
    // Header object, offsets 0 to 29. Multi-byte values are stored low byte first.
    std::vector<uint8_t> f = Hex({0xEB, 0x03, 0x85, 0x73, 0xAC, 0x16, 0x01, 0x00, 0x00, 0x00,
                                  0x44, 0x70, 0xAD, 0x24, 0x44, 0x70, 0xAD, 0x24, 0x00, 0x00,
                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xB1, 0x46, 0x00, 0x00});
    // Options object, 11 bytes at offsets 30 to 40.
    for (int b : {0xEA, 0x03, 0x01, 0x00, 0x01, 0x01, 0x5F, 0x5A, 0x4B, 0x3C, 0x32}) f.push_back(b);
    // Collection header, offsets 41 to 48: the type id, then count 1, limit 5 and delta 5 as
    // two-byte values.
    for (int b : {0x32, 0x00, 0x01, 0x00, 0x05, 0x00, 0x05, 0x00}) f.push_back(b);
    // The question, offsets 49 to 67: two bytes of type id, the version byte, then texts with
    // their length in front. 0x04 leads "2+2=", 0x01 leads "3" with 0 points, and 0x01 leads "4"
    // with 2 points. The whole file is 68 bytes.
    for (int b : {0xE9, 0x03, 0x01, 0x04, 0x32, 0x2B, 0x32, 0x3D, 0x01, 0x33, 0x00, 0x01, 0x34,
                  0x02, 0x00, 0x00, 0x00, 0x00, 0x00})
        f.push_back(b);
    return f;
}();

class TestFile : public ModelTest {
  protected:
    // Equals kWorkedExample only while the fixture's clock stands at 14:02:08 on 13 May 1998,
    // because the dates are part of the bytes.
    static TTest Example() {
        TTest t = NowyTest();
        t.TestKol->Insert(Pyt<TPyt_wyb>(Rekord("2+2=", {{"3", 0}, {"4", 2}})));
        return t;
    }
    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value; after a
    // failed write the caller still gets the bytes written so far.
    static std::vector<uint8_t> Written(TTest& t) {
        TMemoryStream s;
        EXPECT_TRUE(ZapiszTest(s, t));
        return s.Data();
    }
    // Reads in the default mode, which asks for the user password if the test has one, so such a
    // test needs Answer() called first.
    Result<TTest> Read(const std::vector<uint8_t>& bytes) {
        TMemoryStream s(bytes);
        return CzytajTest(s);
    }
    // The worked example with its collection part replaced.
    static std::vector<uint8_t> WithCollection(const std::vector<uint8_t>& kol) {
        // The 41 bytes kept are the header (30) and the options (11), both still valid, so a
        // refusal can only come from `kol`.
        std::vector<uint8_t> f(kWorkedExample.begin(), kWorkedExample.begin() + 41);
        f.insert(f.end(), kol.begin(), kol.end());
        return f;
    }
    static constexpr std::size_t kKolekcja = 41;  // offset of the collection
};

TEST_F(TestFile, WorkedExampleIsWrittenByteForByte) {
    TTest t = Example();
    EXPECT_EQ(Written(t), kWorkedExample);
}

TEST_F(TestFile, WorkedExampleReadsBack) {
    Result<TTest> r = Read(kWorkedExample);
    ASSERT_TRUE(r);
    // A packed DOS date and time. The high word 0x24AD is year 18 after 1980, month 5, day 13; the
    // low word 0x7044 is 14 hours, 2 minutes and 4 two-second units, that is 14:02:08.
    EXPECT_EQ(r->TstNag->Nag.DataT, 0x24AD7044u);
    EXPECT_EQ(r->TstNag->Nag.DataM, 0x24AD7044u);
    EXPECT_EQ(r->PytNag->Nag, DefaultOpc);
    ASSERT_EQ(r->TestKol->Count(), 1);
    EXPECT_EQ(r->TestKol->Limit(), 5);
    EXPECT_EQ(r->TestKol->Delta(), 5);
    auto* q = r->TestKol->AtAs<TPyt_wyb>(0);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Pyt.Tekst(), "2+2=");
    EXPECT_EQ(q->MaxPkt(), 2);
    EXPECT_EQ(q->IleOdp, 2);
    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(asked_.empty());
    // Written again in the same second, it is the same file.
    EXPECT_EQ(Written(*r), kWorkedExample);
}

TEST_F(TestFile, TestWithoutQuestionsIsValid) {
    TTest t = NowyTest();
    std::vector<uint8_t> bytes = Written(t);
    // An empty collection is still written as a full 8-byte header: count 0, with limit and delta
    // kept at 5.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + kKolekcja, bytes.end()),
              Hex({0x32, 0x00, 0x00, 0x00, 0x05, 0x00, 0x05, 0x00}));
    Result<TTest> r = Read(bytes);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->TestKol->Count(), 0);
}

TEST_F(TestFile, BothKindsAndAllFieldsSurviveAFile) {
    testing::TempDir dir;
    TTest t = NowyTest();
    t.PytNag->SetLos(false);
    t.PytNag->SetDLit(true);
    t.PytNag->SetOceny({90, 80, 70, 60, 40});
    t.TstNag->UstawHaslo(1, "uczen");
    t.TstNag->UstawHaslo(2, "nauczyciel");
    t.TestKol->Insert(
        Pyt<TPyt_wyb>(Rekord(MZ("Stolica Polski"), {{MZ("Kraków"), 0}, {"Warszawa", 2}})));
    t.TestKol->Insert(
        Pyt<TPyt_Wpis>(Rekord(MZ("Rzeka w Krakowie"), {{MZ("Wisła"), 2}, {MZ("wisła"), 1}}, 60)));
    ASSERT_EQ(ZapiszTest("POLSKA.MTW", t), BladTestu::kBrak);
    // One answer is enough: password 1 is asked for on reading, while password 2 is only stored
    // and compared below.
    Answer({"uczen"});
    Result<TTest> r = OdczytajTest("POLSKA.MTW");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->PytNag->Nag, t.PytNag->Nag);
    EXPECT_EQ(r->TstNag->Haslo(2), "nauczyciel");
    // Items come back in the order of insertion, each as its own class: 0 is the choice question,
    // 1 the written one.
    ASSERT_EQ(r->TestKol->Count(), 2);
    auto* w = r->TestKol->AtAs<TPyt_Wpis>(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Pyt.Rozmiar(), 60);
    EXPECT_EQ(w->Pyt.Odpowiedz(0), MZ("Wisła"));
    EXPECT_EQ(w->Pyt.Odpowiedz(1), MZ("wisła"));
    EXPECT_EQ(w->Pyt.Pkt(1), 1);
    auto* c = r->TestKol->AtAs<TPyt_wyb>(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Pyt.Tekst(), MZ("Stolica Polski"));
    EXPECT_EQ(c->Pyt.Odpowiedz(0), MZ("Kraków"));
    EXPECT_EQ(c->Pyt.Odpowiedz(1), "Warszawa");
    EXPECT_EQ(c->Pyt.Pkt(1), 2);
    EXPECT_EQ(r->TstNag->Haslo(1), "uczen");
}

TEST_F(TestFile, ChangingTheUserPasswordChangesOnlyItsSlotLengthsAndChecksum) {
    TTest t = Example();
    const std::vector<uint8_t> before = Written(t);
    // Ten characters, and ten bytes as well, since Mazovia stores the Polish letter in one byte
    // where UTF-8 takes two. Everything behind the slot therefore moves by 10: L2 from 23 to 33,
    // the checksum from 26 to 36. The dates stay equal because the clock does not move between the
    // two writes.
    t.TstNag->UstawHaslo(1, MZ("nowe hasło"));
    const std::vector<uint8_t> after = Written(t);
    // Header up to L1 unchanged; then L1, the slot, DH[1], the checksum.
    ASSERT_EQ(after.size(), before.size() + 10);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 22, after.begin()));
    EXPECT_EQ(after[22], 10);
    EXPECT_EQ(after[33], 0);   // L2
    EXPECT_EQ(after[34], 10);  // DH[1]
    EXPECT_EQ(after[35], 0);   // DH[2]
    EXPECT_NE(std::vector<uint8_t>(after.begin() + 36, after.begin() + 38),
              std::vector<uint8_t>(before.begin() + 26, before.begin() + 28));
    EXPECT_TRUE(std::equal(before.begin() + 28, before.end(), after.begin() + 38));
}

TEST_F(TestFile, QuestionsAreAskedForTheUserPasswordOnlyWhenReadingForUse) {
    TTest t = Example();
    t.TstNag->UstawHaslo(1, "haslo");
    const std::vector<uint8_t> bytes = Written(t);
    TMemoryStream s(bytes);
    Result<TTest> r = CzytajTest(s, SprawdzanieHasla::kPomin);
    EXPECT_TRUE(r);
    EXPECT_TRUE(asked_.empty());
    testing::NoMessageBoxes no_boxes;
    Answer({"zle"});
    Result<TTest> refused = Read(bytes);
    // A wrong password ends the read with an error of its own kind; there is no second try, and
    // the single prompt counted below also shows that the kPomin read asked nothing.
    EXPECT_EQ(RodzajBledu(refused), BladTestu::kHaslo);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().detail, MZ("Podałeś błędne hasło!"));
    EXPECT_EQ(asked_.size(), 1u);
}

// Starts at an empty file and stops one byte before the full length, which would be valid.
TEST_F(TestFile, CutShortAtAnyByteIsRefusedWhole) {
    for (std::size_t n = 0; n < kWorkedExample.size(); ++n) {
        Result<TTest> r =
            Read(std::vector<uint8_t>(kWorkedExample.begin(), kWorkedExample.begin() + n));
        ASSERT_FALSE(r) << n;
        // The end of the data, wherever it comes, is a read failure with no
        // system cause.
        EXPECT_EQ(RodzajBledu(r), BladTestu::kOdczyt) << n;
        // The detail is just the general text of the kind, with nothing added about where the data
        // ended.
        EXPECT_EQ(r.error().detail, OpisBledu(RodzajBledu(r))) << n;
        EXPECT_EQ(r.error().err, 0) << n;
    }
    EXPECT_TRUE(shown_.empty());
}

// One changed byte of kWorkedExample and the refusal expected for it. The value must differ from
// the byte it replaces, and the label becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct Damage {
    const char* label;
    std::size_t offset;
    uint8_t value;
    BladTestu blad;
    const char* detail;  // UTF-8
};

// WithParamInterface is used because TestFile already brings in ::testing::Test; TestWithParam
// would add a second copy of that base.
class DamagedFile : public TestFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsRefusedForItsReasonWithoutABox) {
    std::vector<uint8_t> bytes = kWorkedExample;
    // The stored checksum is not recomputed after the change.
    bytes[GetParam().offset] = GetParam().value;
    testing::NoMessageBoxes no_boxes;
    Result<TTest> r = Read(bytes);
    EXPECT_EQ(RodzajBledu(r), GetParam().blad);
    ASSERT_FALSE(r);
    // What the user is told of each reason, the boxes the loaders once
    // showed themselves included.
    EXPECT_EQ(r.error().detail, Utf8ToMazovia(GetParam().detail));
}

// Examples: offset 45 is the low byte of the limit, so 0 puts it below the count of 1. Offset 49
// turns the question's id 0x03E9 into 0x03EA, the id of the options object, and offset 50 turns it
// into 0x05E9.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DamagedFile,
    ::testing::Values(
        Damage{"FirstTypeNotHeader", 0, 0xEA, BladTestu::kNieTest, "To nie jest plik testu"},
        Damage{"Signature", 5, 0x17, BladTestu::kNieTest, "To nie jest plik testu"},
        Damage{"HeaderVersion", 6, 0x02, BladTestu::kWersjaNaglowka,
               "Błąd odczytu nagłówka testu!\rZła wersja"},
        Damage{"CreationDate", 11, 0x71, BladTestu::kUszkodzonyNaglowek,
               "Uszkodzony nagłówek testu"},
        Damage{"WorkTime", 18, 0x01, BladTestu::kUszkodzonyNaglowek, "Uszkodzony nagłówek testu"},
        Damage{"PlainPasswordLength", 24, 0x04, BladTestu::kUszkodzonyNaglowek,
               "Uszkodzony nagłówek testu"},
        Damage{"Checksum", 26, 0xB2, BladTestu::kUszkodzonyNaglowek, "Uszkodzony nagłówek testu"},
        Damage{"SecondObjectType", 30, 0xEB, BladTestu::kZlyObiekt,
               "To nie jest plik testu: obiekty w złej kolejności"},
        Damage{"OptionsVersion", 32, 0x00, BladTestu::kWersjaOpcji,
               "Błąd odczytu nagłówka pytań\rZła wersja"},
        Damage{"ThirdObjectType", 41, 0x33, BladTestu::kZlyObiekt,
               "To nie jest plik testu: obiekty w złej kolejności"},
        Damage{"LimitBelowCount", 45, 0x00, BladTestu::kKolekcja, "Uszkodzony zbiór pytań"},
        Damage{"ItemIsAHeader", 49, 0xEA, BladTestu::kNiePytanie,
               "W zbiorze pytań jest obiekt, który nie jest pytaniem"},
        Damage{"ItemUnknown", 50, 0x05, BladTestu::kNiePytanie,
               "W zbiorze pytań jest obiekt, który nie jest pytaniem"}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

// No items follow either header, so kKolekcja rather than kOdczyt shows that the count is judged
// before an item is read. The first case sets the limit equal to the count, to keep the
// limit-below-count rule out of it.
TEST_F(TestFile, CollectionBeyond16380IsRefused) {
    EXPECT_EQ(
        RodzajBledu(Read(WithCollection(Hex({0x32, 0x00, 0x7D, 0x40, 0x7D, 0x40, 0x05, 0x00})))),
        BladTestu::kKolekcja);  // 16381
    EXPECT_EQ(
        RodzajBledu(Read(WithCollection(Hex({0x32, 0x00, 0xFF, 0xFF, 0x05, 0x00, 0x05, 0x00})))),
        BladTestu::kKolekcja);  // -1
}

TEST_F(TestFile, BaseQuestionInTheCollectionIsRefused) {
    // Count 2: a bare type id, then the complete question of the worked example from offset 49.
    std::vector<uint8_t> kol = Hex({0x32, 0x00, 0x02, 0x00, 0x05, 0x00, 0x05, 0x00, 0x12, 0x27});
    kol.insert(kol.end(), kWorkedExample.begin() + 49, kWorkedExample.end());
    EXPECT_EQ(RodzajBledu(Read(WithCollection(kol))), BladTestu::kPytanieBazowe);
}

TEST_F(TestFile, EmptySlotInTheCollectionIsRefused) {
    // A type id of zero stands where the item's id belongs.
    EXPECT_EQ(RodzajBledu(Read(WithCollection(
                  Hex({0x32, 0x00, 0x01, 0x00, 0x05, 0x00, 0x05, 0x00, 0x00, 0x00})))),
              BladTestu::kNiePytanie);
}

TEST_F(TestFile, NestedCollectionIsRefusedAsNoQuestion) {
    // The inner collection is itself well formed and empty, so it is refused for its type alone.
    EXPECT_EQ(
        RodzajBledu(Read(WithCollection(Hex({0x32, 0x00, 0x01, 0x00, 0x05, 0x00, 0x05, 0x00, 0x32,
                                             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})))),
        BladTestu::kNiePytanie);
}

TEST_F(TestFile, AnyQuestionVersionByteIsAccepted) {
    std::vector<uint8_t> bytes = kWorkedExample;
    // Offset 51 is the question's version byte. Unlike the versions of the header and the options,
    // it does not lead to a refusal.
    bytes[51] = 0x7F;
    EXPECT_EQ(RodzajBledu(Read(bytes)), BladTestu::kBrak);
}

class TestFileOnDisk : public TestFile {
  protected:
    testing::TempDir dir_;
    // Binary mode keeps the bytes as they are. A missing file gives an empty string, so equality
    // with non-empty contents also proves that the file exists.
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(TestFileOnDisk, MissingFileCannotBeOpened) {
    EXPECT_EQ(RodzajBledu(OdczytajTest("BRAK.MTW")), BladTestu::kOtwarcie);
}

TEST_F(TestFileOnDisk, FailedSaveLeavesTheOldFileWhole) {
    TTest t = Example();
    ASSERT_EQ(ZapiszTest("T.MTW", t), BladTestu::kBrak);
    const std::string old = Contents("T.MTW");
    // Makes the new file long enough to meet the fault: the example alone is 68 bytes and would
    // end before byte 100.
    t.TestKol->Insert(Pyt<TPyt_Wpis>(Rekord(std::string(200, 'q'), {{"a", 1}})));
    {
        // The fault is set on the temporary name, because a save writes there and replaces the
        // target only once the writing is complete. It lasts until the end of this block.
        ScopedFileFault fault(DiskFullAt(TemporaryPattern("T.MTW"), 100));
        EXPECT_EQ(ZapiszTest("T.MTW", t), BladTestu::kZapis);
    }
    EXPECT_EQ(Contents("T.MTW"), old);
    // One entry means that the failed save removed its temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
    {
        ScopedFileFault fault(CannotOpen(TemporaryPattern("T.MTW")));
        EXPECT_EQ(ZapiszTest("T.MTW", t), BladTestu::kOtwarcie);
    }
    EXPECT_EQ(Contents("T.MTW"), old);
    ASSERT_EQ(ZapiszTest("T.MTW", t), BladTestu::kBrak);
    EXPECT_EQ(OdczytajTest("T.MTW")->TestKol->Count(), 2);
}

TEST_F(TestFileOnDisk, SaveWithBackupKeepsThePreviousTestAndNamesTheCause) {
    TTest t = Example();
    ASSERT_TRUE(ZapiszTestDoPliku("T.MTW", t, "T.BAK").ok());
    // The first save had no earlier file to copy.
    EXPECT_FALSE(FileExists("T.BAK"));
    const std::string first = Contents("T.MTW");
    t.TestKol->Insert(Pyt<TPyt_Wpis>(Rekord("drugie", {{"b", 1}})));
    ASSERT_TRUE(ZapiszTestDoPliku("T.MTW", t, "T.BAK").ok());
    EXPECT_EQ(Contents("T.BAK"), first);
    EXPECT_EQ(OdczytajTest("T.MTW")->TestKol->Count(), 2);
    const std::string second = Contents("T.MTW");
    {
        ScopedFileFault full(DiskFullAt(TemporaryPattern("T.MTW"), 10));
        const Result<void> r = ZapiszTestDoPliku("T.MTW", t, "T.BAK");
        ASSERT_FALSE(r);
        // The error names the file the user asked for, not the temporary one on which the write
        // failed.
        EXPECT_EQ(r.error().path, "T.MTW");
        EXPECT_NE(r.error().kind, kErrorKindBackup);
        EXPECT_EQ(r.error().Cause(), MZ("brak miejsca na dysku"));
    }
    // The copy was complete before the test failed: the backup now holds the
    // test as it still is.
    EXPECT_EQ(Contents("T.BAK"), second);
    // Puts the older contents back, so that an untouched backup can be told from a fresh copy of
    // `second`. The unnamed stream closes at the end of the statement, before the next save.
    std::ofstream("T.BAK", std::ios::binary) << first;
    {
        // The backup is copied first, so when that fails the save stops before the test itself is
        // touched.
        ScopedFileFault no_copy(CannotOpen(TemporaryPattern("T.BAK")));
        const Result<void> r = ZapiszTestDoPliku("T.MTW", t, "T.BAK");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().path, "T.BAK");
        EXPECT_EQ(r.error().kind, kErrorKindBackup);
        EXPECT_EQ(r.error().Cause(), MZ("brak uprawnień"));
    }
    EXPECT_EQ(Contents("T.MTW"), second);
    EXPECT_EQ(Contents("T.BAK"), first);
    // Here the backup name is the target itself; a save would overwrite the only copy, so it is
    // refused with both files unchanged.
    EXPECT_EQ(ZapiszTestDoPliku("T.BAK", t, BackupName("T.BAK")).error().err, kErrSameAsBackup);
    EXPECT_EQ(Contents("T.MTW"), second);
    EXPECT_EQ(Contents("T.BAK"), first);
}

TEST_F(TestFileOnDisk, ALargerFileThanAnyTestIsRefusedUnread) {
    std::ofstream("DUZY.MTW").close();
    // Grows the empty file to one byte over the limit without writing any data. kOtwarcie, not
    // kNieTest, shows that the size is checked before the contents.
    std::filesystem::resize_file("DUZY.MTW", kMaxTestFileSize + 1);
    const Result<TTest> r = OdczytajTest("DUZY.MTW");
    EXPECT_EQ(RodzajBledu(r), BladTestu::kOtwarcie);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().err, EFBIG);
    EXPECT_EQ(r.error().path, "DUZY.MTW");
    EXPECT_FALSE(r.error().while_reading);
}

TEST_F(TestFileOnDisk, ReadErrorPartWayIsRefused) {
    TTest t = Example();
    ASSERT_EQ(ZapiszTest("R.MTW", t), BladTestu::kBrak);
    // Set after the save, so only the read meets it; byte 10 lies inside the header. The kind is
    // the same as for a file cut short.
    ScopedFileFault fault(ReadErrorAt("R.MTW", 10));
    EXPECT_EQ(RodzajBledu(OdczytajTest("R.MTW")), BladTestu::kOdczyt);
}

TEST_F(TestFileOnDisk, ForeignFileNamedMtwIsNoTest) {
    // The text begins with the letters "To" where the header's type id should be.
    std::ofstream("NOTATKI.MTW") << "To jest zwykly tekst, nie test.";
    EXPECT_EQ(RodzajBledu(OdczytajTest("NOTATKI.MTW")), BladTestu::kNieTest);
    EXPECT_TRUE(shown_.empty());
}

}  // namespace
}  // namespace mtw
