/*
 * Checks the header of a test file: its signature and version, dates, work time, two passwords and
 * the checksum over them. Most tests store a header into bytes, sometimes damage them, and load
 * them again, either through the stream's Get or through Wczytaj when the reason for a refusal
 * matters. The fixture supplies a clock that the tests set, a queue of typed answers, and records
 * of what was asked and shown. Answers must be queued before a load, since reading a header with a
 * user password asks for it. Password 1 is the user's and password 2 the administrator's.
 */
#include "model/tnagtst.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "model/haslo.h"
#include "model/plik_testu.h"
#include "model_support.h"
#include "platform/base/dostime.h"
#include "platform/base/settings.h"
#include "platform/stream/memstream.h"
#include "support/no_boxes.h"

namespace mtw {
namespace {

using testing::ModelTest;

class FileHeader : public ModelTest {
  protected:
    // The header is not const because storing it changes it: the modification date and the work
    // time are stamped on the way out. The bytes returned begin with the two-byte type number.
    static std::vector<uint8_t> Stored(TNagTst& h) {
        TMemoryStream s;
        s.Put(&h);
        return s.Data();
    }
    // Gives null when the stream refuses the header. With a user password set the load asks for
    // it, so a test has to queue the answer first.
    static std::unique_ptr<TNagTst> Loaded(const std::vector<uint8_t>& bytes) {
        TMemoryStream s(bytes);
        std::unique_ptr<TObject> o = s.Get();
        return std::unique_ptr<TNagTst>(dynamic_cast<TNagTst*>(o.release()));
    }
    // Why Wczytaj refused the header `bytes` (with its type number).
    static BladNaglowka Refusal(const std::vector<uint8_t>& bytes, Error* error = nullptr) {
        TMemoryStream s(std::vector<uint8_t>(bytes.begin() + 2, bytes.end()));
        Result<std::unique_ptr<TNagTst>> r = TNagTst::Wczytaj(s);
        // A header that loads gives kBrak and leaves *error untouched. Otherwise the kind stored
        // in the error is a BladNaglowka, not a BladTestu.
        if (r) return BladNaglowka::kBrak;
        if (error) *error = r.error();
        return static_cast<BladNaglowka>(r.error().kind);
    }
    // Offsets in the stored header (with its type number) of a header without
    // passwords.
    static constexpr std::size_t kN = 2, kVer = 6, kL1 = 22;
};

TEST_F(FileHeader, NewHeaderHasNoPasswordsAndItsChecksumVerifiesAfterStoreAndLoad) {
    TNagTst h;
    EXPECT_FALSE(h.IsPass(1));
    EXPECT_FALSE(h.IsPass(2));
    EXPECT_EQ(h.Nag.N, NagC);
    EXPECT_EQ(h.Nag.Ver, 1);
    // A packed DOS date and time: 0x24AD is 13 May 1998 and 0x7044 is 14:02:08, the fixture's
    // clock at the start of a test.
    EXPECT_EQ(h.Nag.DataT, 0x24AD7044u);
    EXPECT_EQ(h.Nag.DataM, 0x24AD7044u);
    EXPECT_EQ(h.Nag.CzasP, 0);
    std::vector<uint8_t> bytes = Stored(h);
    // Both password slots are empty and take only their length bytes, so this is the shortest
    // header there is.
    EXPECT_EQ(bytes.size(), 30u);
    auto back = Loaded(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(asked_.empty());  // no password, no question
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(back->Nag.CrcCheck, h.Nag.CrcCheck);
    EXPECT_EQ(back->Nag.CrcCheck.Lo, 0);
}

TEST_F(FileHeader, StoringStampsTheModificationAndWorkTime) {
    TNagTst h;
    SetTime({1998, 5, 13, 3, 14, 3, 38, 0});
    Stored(h);
    EXPECT_EQ(h.Nag.DataT, 0x24AD7044u);
    EXPECT_EQ(h.Nag.DataM, PackTime({1998, 5, 13, 14, 3, 38}));
    // From 14:02:08 to 14:03:38 is 90 seconds.
    EXPECT_EQ(h.Nag.CzasP, 90);
    SetTime({1998, 5, 13, 3, 14, 4, 0, 0});
    h.Modyfikuj();
    // Modyfikuj counts from the last stamp, not from the creation, so the 22 seconds since
    // 14:03:38 are added to the 90.
    EXPECT_EQ(h.Nag.CzasP, 112);
}

struct WorkCase {
    const char* label;
    WallTime from, to;
    int32_t seconds;
};

class WorkTime : public FileHeader, public ::testing::WithParamInterface<WorkCase> {};

// The work time starts at 1000 to show that the interval is added and does not replace what was
// there. Afterwards CzasA equals the new modification date, so the next interval begins where this
// one ended.
TEST_P(WorkTime, CountsTheTimeBetweenStampsByTheCalendar) {
    SetTime(GetParam().from);
    TNagTst h;
    h.Nag.CzasP = 1000;
    SetTime(GetParam().to);
    h.Modyfikuj();
    EXPECT_EQ(h.Nag.CzasP, 1000 + GetParam().seconds);
    EXPECT_EQ(h.CzasA, h.Nag.DataM);
}

// Each interval crosses a border where subtracting the fields one by one would go wrong: 30 April
// 23:00 to 1 May 1:00 is two hours, or 7200 seconds, and 28 February to 1 March 1999 is one day. A
// clock that was set back adds nothing. All seconds are even because packed DOS time keeps them in
// steps of two.
INSTANTIATE_TEST_SUITE_P(
    Intervals, WorkTime,
    ::testing::Values(
        WorkCase{
            "AcrossMidnight", {1998, 5, 13, 0, 23, 59, 0, 0}, {1998, 5, 14, 0, 0, 1, 0, 0}, 120},
        WorkCase{"AcrossAThirtyDayMonthEnd",
                 {1998, 4, 30, 0, 23, 0, 0, 0},
                 {1998, 5, 1, 0, 1, 0, 0, 0},
                 7200},
        WorkCase{
            "AcrossFebruary", {1999, 2, 28, 0, 12, 0, 0, 0}, {1999, 3, 1, 0, 12, 0, 0, 0}, 86400},
        WorkCase{
            "AcrossTheYearEnd", {1998, 12, 31, 0, 23, 59, 58, 0}, {1999, 1, 1, 0, 0, 0, 2, 0}, 4},
        WorkCase{"ClockSetBack", {1998, 5, 13, 0, 14, 0, 0, 0}, {1998, 5, 13, 0, 13, 0, 0, 0}, 0}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

// The slot starts with the number of bytes in use, followed by the enciphered text and zeros up to
// its end. Four letters are enciphered together with a closing zero, so DH holds 4 while the
// slot's own length is 5.
TEST_F(FileHeader, FourCharacterPasswordIsStoredInFiveEncipheredBytes) {
    TNagTst h;
    h.UstawHaslo(1, "abcd");
    EXPECT_TRUE(h.IsPass(1));
    EXPECT_FALSE(h.IsPass(2));
    EXPECT_EQ(h.Nag.DH[0], 4);
    EXPECT_EQ(h.Nag.H[0][0], 5);
    std::vector<uint8_t> plain = {'a', 'b', 'c', 'd', 0};
    szyfrujR(KluczHasel(), plain.data(), 5);
    EXPECT_EQ(std::vector<uint8_t>(h.Nag.H[0].begin() + 1, h.Nag.H[0].begin() + 6), plain);
    for (std::size_t i = 6; i < h.Nag.H[0].size(); ++i) EXPECT_EQ(h.Nag.H[0][i], 0);
    EXPECT_EQ(h.Haslo(1), "abcd");
    std::vector<uint8_t> bytes = Stored(h);
    EXPECT_EQ(bytes[kL1], 5);
    // Only the used bytes of a slot are written, so the file grows by five from the 30 of a header
    // without passwords.
    EXPECT_EQ(bytes.size(), 35u);
}

struct CheckCase {
    // No value stands for a dialog that was cancelled, which is not the same as an empty text.
    std::optional<std::string> typed;
    bool ok;
};

class PasswordCheck : public FileHeader, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PasswordCheck, TypedTextMustEqualThePassword) {
    TNagTst h;
    h.UstawHaslo(2, "abcd");
    Answer({GetParam().typed});
    EXPECT_EQ(h.SprPass(2), GetParam().ok);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].prompt, Utf8ToMazovia("Podaj hasło:"));
    EXPECT_EQ(asked_[0].hcd, hcHPDialogBox);
    EXPECT_EQ(asked_[0].hcl, hcHZDNameNew);
}

// The text with a zero at its end matches the slot's five plain bytes and still has to fail, so
// the password's plain length must count in the comparison. The length 5 is given to the string
// because a plain literal would stop at the zero.
INSTANTIATE_TEST_SUITE_P(Texts, PasswordCheck,
                         ::testing::Values(CheckCase{"abcd", true}, CheckCase{"abcde", false},
                                           CheckCase{std::string("abcd\0", 5), false},
                                           CheckCase{"ABCD", false}, CheckCase{"", false},
                                           CheckCase{std::nullopt, false}));

TEST_F(FileHeader, UnsetPasswordPassesWithoutAsking) {
    TNagTst h;
    EXPECT_TRUE(h.SprPass(1));
    EXPECT_TRUE(h.SprPass(2));
    EXPECT_TRUE(asked_.empty());
}

TEST_F(FileHeader, PolishPasswordOfTwentyCharactersRoundTrips) {
    TNagTst h;
    const std::string p = Utf8ToMazovia("zażółćgęśląjaźńZAŻÓŁ");
    // Mazovia takes one byte for a Polish letter, so the twenty characters are twenty bytes; in
    // UTF-8 there would be more and the text would be cut.
    ASSERT_EQ(p.size(), 20u);
    h.UstawHaslo(1, p + "xyz");  // longer texts are cut to the slot
    EXPECT_EQ(h.Nag.DH[0], 20);
    Answer({p});
    auto back = Loaded(Stored(h));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Haslo(1), p);
}

// There is no old password to confirm, so only the new one and its repetition are asked for.
TEST_F(FileHeader, SetPassAsksTwiceForANewPassword) {
    TNagTst h;
    Answer({"tajne1", "tajne1"});
    EXPECT_TRUE(h.SetPass(1));
    EXPECT_EQ(h.Nag.DH[0], 6);
    EXPECT_EQ(h.Haslo(1), "tajne1");
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[0].prompt, Utf8ToMazovia("Podaj hasło:"));
    EXPECT_EQ(asked_[0].hcd, hcHZDialogBox);
    EXPECT_EQ(asked_[0].hcl, hcHZDNameNew);
    EXPECT_EQ(asked_[1].prompt, Utf8ToMazovia("Podaj hasło do weryfikacji:"));
    EXPECT_EQ(asked_[1].hcl, hcHZDNameVer);
    // The checksum covers the new password.
    const Lcrc crc = h.Nag.CrcCheck;
    h.SprCRC();
    EXPECT_EQ(h.Nag.CrcCheck, crc);
}

TEST_F(FileHeader, SetPassChangesNothingWhenTheTwoTextsDifferOrOneIsCancelled) {
    for (auto script : {std::vector<std::optional<std::string>>{"tajne1", "tajne2"},
                        std::vector<std::optional<std::string>>{"tajne1", std::nullopt},
                        std::vector<std::optional<std::string>>{std::nullopt}}) {
        TNagTst h;
        h.UstawHaslo(2, "stare");
        const TNaglowekTst before = h.Nag;
        // Assigning the script also clears any answer that the case before left unread.
        answers_.assign(script.begin(), script.end());
        // The header already has a password in slot 2, so the first question is for the old one
        // and its right answer goes to the front.
        answers_.push_front("stare");
        EXPECT_FALSE(h.SetPass(2));
        EXPECT_EQ(h.Nag.H, before.H);
        EXPECT_EQ(h.Nag.DH, before.DH);
    }
}

TEST_F(FileHeader, WrongOldPasswordEndsSetPassBeforeTheNewOneIsAsked) {
    TNagTst h;
    h.UstawHaslo(2, "stare");
    Answer({"inne", "nowe1", "nowe1"});
    EXPECT_FALSE(h.SetPass(2));
    // A single question was asked, so the two answers for the new password were never read.
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].prompt, Utf8ToMazovia("Podaj stare hasło:"));
    EXPECT_EQ(asked_[0].hcd, hcHZDialogBox);
    EXPECT_EQ(asked_[0].hcl, hcHZDNameOld);
    EXPECT_EQ(h.Haslo(2), "stare");
}

TEST_F(FileHeader, EmptyNewPasswordRemovesIt) {
    TNagTst h;
    h.UstawHaslo(1, "stare");
    // The answers are the old password, the empty new one and its repetition; an empty text has to
    // be confirmed like any other.
    Answer({"stare", "", ""});
    EXPECT_TRUE(h.SetPass(1));
    EXPECT_FALSE(h.IsPass(1));
    // The whole slot is zeroed, not just its length, and the stored header is back to the size of
    // one without passwords.
    EXPECT_EQ(h.Nag.H[0], THasloSlot{});
    EXPECT_EQ(Stored(h).size(), 30u);
}

// The same password is tried through both readers: the header alone, which answers a refusal with
// null, and the whole test file, where CzytajTest turns the refusal into kHaslo with a message.
// Each load asks once, so every call needs its own queued answer.
TEST_F(FileHeader, UserPasswordIsAskedWhenTheHeaderIsRead) {
    TTest test = NowyTest();
    test.TstNag->UstawHaslo(1, "haslo");
    TMemoryStream file;
    ASSERT_TRUE(ZapiszTest(file, test));
    const std::vector<uint8_t> bytes = Stored(*test.TstNag);

    Answer({"haslo"});
    EXPECT_NE(Loaded(bytes), nullptr);
    EXPECT_TRUE(shown_.empty());

    // One text differs only in the case of its first letter, the other is a cancelled dialog; both
    // have to end in the same error.
    for (std::optional<std::string> wrong :
         {std::optional<std::string>("Haslo"), std::optional<std::string>(std::nullopt)}) {
        // Refused without a word: the reader of the test says why.
        testing::NoMessageBoxes no_boxes;
        Answer({wrong});
        EXPECT_EQ(Loaded(bytes), nullptr);
        Answer({wrong});
        TMemoryStream again(file.Data());
        Result<TTest> r = CzytajTest(again);
        ASSERT_FALSE(r);
        EXPECT_EQ(RodzajBledu(r), BladTestu::kHaslo);
        EXPECT_EQ(r.error().detail, Utf8ToMazovia("Podałeś błędne hasło!"));
        EXPECT_EQ(r.error().err, 0);
    }
    EXPECT_EQ(asked_.size(), 5u);  // once for the right one, twice for each wrong one
}

// No answer is queued here, since loading must not touch password 2; that one is checked only when
// SprPass(2) or SetPass(2) is called.
TEST_F(FileHeader, AdministratorPasswordIsNotAskedWhenTheHeaderIsRead) {
    TNagTst h;
    h.UstawHaslo(2, "admin");
    EXPECT_NE(Loaded(Stored(h)), nullptr);
    EXPECT_TRUE(asked_.empty());
}

TEST_F(FileHeader, OtherSignatureIsRefusedSilently) {
    TNagTst h;
    std::vector<uint8_t> bytes = Stored(h);
    bytes[kN] ^= 1;
    TMemoryStream s(std::vector<uint8_t>(bytes.begin() + 2, bytes.end()));
    Result<std::unique_ptr<TNagTst>> r = TNagTst::Wczytaj(s);
    ASSERT_FALSE(r);
    EXPECT_EQ(static_cast<BladNaglowka>(r.error().kind), BladNaglowka::kSygnatura);
    EXPECT_EQ(r.error().detail, Utf8ToMazovia("To nie jest plik testu"));
    // The signature is four bytes long and is compared before the rest is read, so a file of
    // another kind is left at that point.
    EXPECT_EQ(s.GetPos(), 4);  // nothing read after the signature
    EXPECT_TRUE(shown_.empty());
}

TEST_F(FileHeader, OtherVersionIsRefusedWithItsMessageAndNoBox) {
    TNagTst h;
    std::vector<uint8_t> bytes = Stored(h);
    bytes[kVer] = 2;
    testing::NoMessageBoxes no_boxes;
    EXPECT_EQ(Loaded(bytes), nullptr);
    Error e;
    // Get gives only null, so the same bytes go through Wczytaj to learn the reason.
    EXPECT_EQ(Refusal(bytes, &e), BladNaglowka::kWersja);
    EXPECT_EQ(e.detail, Utf8ToMazovia("Błąd odczytu nagłówka testu!\rZła wersja"));
    // The header has its own list of reasons, and BladTestuNaglowka translates one into the error
    // of the whole test.
    EXPECT_EQ(BladTestuNaglowka(BladNaglowka::kWersja), BladTestu::kWersjaNaglowka);
}

TEST_F(FileHeader, AnyChangedBitOfTheCheckedFieldsRefusesTheHeaderSilently) {
    TNagTst h;
    h.UstawHaslo(1, "abcdefg");
    h.UstawHaslo(2, "0123456789");
    const std::vector<uint8_t> bytes = Stored(h);
    // Every stored byte after the signature and version but the checksum's
    // low word, which must be 0: dates, work time, slot lengths and bytes,
    // plain lengths and the checksum itself.
    for (std::size_t i = kVer + 4; i < bytes.size() - 2; ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<uint8_t> damaged = bytes;
            damaged[i] ^= static_cast<uint8_t>(1 << bit);
            Answer({"abcdefg"});
            EXPECT_EQ(Loaded(damaged), nullptr) << "byte " << i << " bit " << bit;
            // A flip may be refused before the password is asked for, and an answer left unread
            // must not pass to the next header.
            answers_.clear();
        }
    }
    EXPECT_TRUE(shown_.empty());
}

TEST_F(FileHeader, NonZeroLowChecksumWordIsRefused) {
    TNagTst h;
    std::vector<uint8_t> bytes = Stored(h);
    // The low word of the checksum is stored last, so this touches nothing else in the header.
    bytes[bytes.size() - 1] = 1;
    EXPECT_EQ(Loaded(bytes), nullptr);
}

TEST_F(FileHeader, StoredPasswordLengthAbove20IsRefusedAsDamaged) {
    TNagTst h;
    std::vector<uint8_t> bytes = Stored(h);
    // User slot length 21 with 21 bytes after it.
    bytes[kL1] = 21;
    // The 21 bytes are really there, so the refusal comes from the length itself and not from a
    // stream that ends too early.
    bytes.insert(bytes.begin() + kL1 + 1, 21, 'x');
    EXPECT_EQ(Refusal(bytes), BladNaglowka::kDlugoscHasla);
}

TEST_F(FileHeader, HeaderCutShortAnywhereIsRefusedWithoutAskingOrReporting) {
    TNagTst h;
    h.UstawHaslo(1, "haslo");
    const std::vector<uint8_t> bytes = Stored(h);
    for (std::size_t n = 2; n < bytes.size(); ++n) {
        TMemoryStream s(std::vector<uint8_t>(bytes.begin(), bytes.begin() + n));
        EXPECT_EQ(s.Get(), nullptr) << n;
    }
    // The header has a user password and even a cut of one byte asks nothing, so the question
    // comes only after the whole header has been read.
    EXPECT_TRUE(asked_.empty());
    EXPECT_TRUE(shown_.empty());
}

TEST_F(FileHeader, PasswordsWrittenUnderOneKeyDoNotOpenUnderAnother) {
    TNagTst h;
    h.UstawHaslo(1, "haslo");
    const std::vector<uint8_t> bytes = Stored(h);
    // The key is looked up when it is needed, so a change between storing and loading takes
    // effect: the stored bytes decipher to something else and the right password no longer
    // matches.
    SetEnvironmentSetting("MTW_PASSWORD_KEY", "0BADC0DE");
    Answer({"haslo"});
    auto back = Loaded(bytes);
    // The setting is removed before the result is checked, so that later tests run with the usual
    // key.
    SetEnvironmentSetting("MTW_PASSWORD_KEY", std::nullopt);
    EXPECT_EQ(back, nullptr);
}

}  // namespace
}  // namespace mtw

namespace mtw {
namespace {

// The student may think long over the password; that time is not work on
// the test, so the work time counts from the moment the password was right,
// whichever way the header is read.
TEST_F(FileHeader, WorkTimeCountsFromTheAcceptedPasswordNotFromTheRead) {
    TTest test = NowyTest();
    test.TstNag->UstawHaslo(1, "haslo");
    TMemoryStream file;
    ASSERT_TRUE(ZapiszTest(file, test));
    const std::vector<uint8_t> header = Stored(*test.TstNag);

    // The dialog takes five minutes to answer.
    GetPassHandler old =
        SetGetPassHandler([this](const std::string&, std::string& text, uint16_t, uint16_t) {
            // The clock moves on while the question is open, from 14:02:08 to 14:07:08, so the two
            // moments can be told apart in CzasA.
            now_.minute += 5;
            text = "haslo";
            return true;
        });
    const uint32_t read_at = PackTime(DateTime{1998, 5, 13, 14, 2, 8});
    const uint32_t answered_at = PackTime(DateTime{1998, 5, 13, 14, 7, 8});

    std::unique_ptr<TNagTst> loaded = Loaded(header);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->CzasA, answered_at);
    EXPECT_NE(loaded->CzasA, read_at);

    // The first read has moved the clock, and without this reset the second would end at 14:12:08.
    SetTime({1998, 5, 13, 2, 14, 2, 8, 0});
    TMemoryStream again(file.Data());
    Result<TTest> r = CzytajTest(again);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->TstNag->CzasA, answered_at);
    // The handler refers to this fixture, so the former one has to be put back before the fixture
    // is gone.
    SetGetPassHandler(std::move(old));
}

}  // namespace
}  // namespace mtw
