/*
 * Checks how the program options are saved, read back and put into force. ZapiszOpcje writes the
 * global OpcjePr to a file; OdczytajOpcje reads a file, replaces OpcjePr and copies its values to
 * the globals for the screen saver, keyboard and letter standard. When a file is refused,
 * PierwszyRaz decides the outcome: on the first read the defaults take over, later the options in
 * force stay and the failure is logged. The options type must be registered before an object
 * passes through a stream.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "options/log.h"
#include "options/opcjeprg.h"
#include "options/plik_opcji.h"
#include "options/saver_state.h"
#include "platform/base/file_faults.h"
#include "platform/base/mazovia.h"
#include "platform/base/replace.h"
#include "platform/stream/memstream.h"
#include "polish/keyboard_state.h"
#include "polish/plfonts.h"
#include "polish/plstd.h"
#include "support/file_test.h"
#include "views/info.h"

namespace mtw {
namespace {

// Two bytes of stream type, low byte first (0x03F2 is 1010), four bytes of mark, then the words
// 30, 0 and 1. The length is given because the zero bytes would otherwise end the string early.
const std::string kDefaultsFile("\xF2\x03\x4F\x50\x8E\x34\x1E\x00\x00\x00\x01\x00", 12);

class OptionsFile : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        RegisterType(ROpcje);
        OpcjePr.reset();
        PierwszyRaz = true;
        LogFile = "TEST.LOG";
        SetConsoleForTest({&in_, &out_});
    }
    void TearDown() override {
        SetConsoleForTest({nullptr, nullptr});
        OpcjePr.reset();
        PierwszyRaz = true;
        // Reading an options file changes this global, so it is put back for the tests that
        // follow.
        plStandard = plNPL;
        FileTest::TearDown();
    }

    // Reads `name` as the programs do, with one line ready on the console
    // for the wait of the error the program shows.
    void Read(const std::string& name) {
        // An earlier read may have left the stream at its end, and str() alone does not clear that
        // state.
        in_.clear();
        in_.str("\n");
        out_.str("");
        // OdczytajOpcje only returns the error; ShowBlad prints it to out_ and then waits for a
        // line from in_.
        if (const Result<void> r = OdczytajOpcje(name); !r) ShowBlad(r.error().detail);
    }
    bool Reported() const { return !out_.str().empty(); }
    // Read supplies exactly one newline, so the end of the input means that the wait has consumed
    // it.
    bool WaitedForEnter() { return in_.peek() == std::char_traits<char>::eof(); }
    std::string Log() const { return ReadFile(Path("TEST.LOG")); }

    static FOpcje Defaults() {
        FOpcje o;
        StdOpcje(o);
        return o;
    }

    std::istringstream in_;
    std::ostringstream out_;
};

// 30 is 2 + 4 + 8 + 16: Polish keyboard, Polish screen, saving the options and saving the log are
// on; the screen saver and the right Alt are off.
TEST_F(OptionsFile, DefaultsAreTheTwelveKnownBytes) {
    EXPECT_EQ(Defaults(), (FOpcje{30, 0, 1}));
    OpcjePr = std::make_unique<TOpcjePrg>(Defaults());
    ASSERT_TRUE(ZapiszOpcje("TEST.OPC"));
    EXPECT_EQ(ReadFile(Path("TEST.OPC")), kDefaultsFile);
    EXPECT_FALSE(std::filesystem::exists(Path("TEST.OPC.new")));
}

TEST_F(OptionsFile, ReadingAppliesTheOptionsEverywhere) {
    FOpcje o{TOpcjePrg::kScreenSaver | TOpcjePrg::kPrawyAlt | TOpcjePrg::kPlKeyboard, 300, 0};
    TOpcjePrg src(o);
    OpcjePr = std::make_unique<TOpcjePrg>(o);
    ASSERT_TRUE(ZapiszOpcje("MOJE.OPC"));
    OpcjePr.reset();
    // The count keeps running, so it is compared with its value before the read and not with a
    // fixed number.
    const unsigned fonts = PlFontsRequests();
    Read("MOJE.OPC");
    ASSERT_TRUE(OpcjePr);
    EXPECT_EQ(OpcjePr->Opcje, o);
    EXPECT_FALSE(PierwszyRaz);
    EXPECT_FALSE(Reported());
    EXPECT_TRUE(ScreenSaver);
    EXPECT_TRUE(Keyboard);
    EXPECT_TRUE(PrawyAlt);
    EXPECT_EQ(SkyOnTime, 300);
    EXPECT_EQ(plStandard, plLatin);
    EXPECT_EQ(PlFontsRequests(), fonts);  // screen glyphs not asked for

    // A second read must also switch things off again. The defaults include the Polish screen,
    // hence exactly one more request for the glyphs.
    OpcjePr->Opcje = Defaults();
    ASSERT_TRUE(ZapiszOpcje("MOJE.OPC"));
    Read("MOJE.OPC");
    EXPECT_FALSE(ScreenSaver);
    EXPECT_FALSE(PrawyAlt);
    EXPECT_EQ(SkyOnTime, 0);
    EXPECT_EQ(plStandard, plMazovia);
    EXPECT_EQ(PlFontsRequests(), fonts + 1);
    EXPECT_FALSE(std::filesystem::exists(Path("TEST.LOG")));
}

struct BadFile {
    const char* what;
    std::string bytes;
};

// Runs each TEST_P below once for every BadFile in the list, so a damaged file is tried both at
// start-up and later.
class OptionsFileRefused : public OptionsFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(OptionsFileRefused, AtStartUpDefaultsRunAndNothingIsLogged) {
    WriteFile(Path("TEST.OPC"), GetParam().bytes);
    Read("TEST.OPC");
    ASSERT_TRUE(OpcjePr);
    EXPECT_EQ(OpcjePr->Opcje, Defaults());
    // Still true after the refusal: a failed read does not count as the first one.
    EXPECT_TRUE(PierwszyRaz);
    EXPECT_EQ(out_.str(), "Błąd: Błąd odczytu pliku z opcjami [TEST.OPC]!  (Naciśnij <ENTER>) \n");
    EXPECT_TRUE(WaitedForEnter());
    EXPECT_FALSE(std::filesystem::exists(Path("TEST.LOG")));
}

TEST_P(OptionsFileRefused, LaterTheOptionsInForceStayAndTheFailureIsLogged) {
    // Values that differ from the defaults, so falling back to them by mistake would show. The log
    // bit is set and 3 selects pl1250.
    FOpcje mine{TOpcjePrg::kSaveLog, 60, 3};
    OpcjePr = std::make_unique<TOpcjePrg>(mine);
    ASSERT_TRUE(ZapiszOpcje("DOBRE.OPC"));
    Read("DOBRE.OPC");
    // The good read has to clear the flag first, or the bad file would be treated as a start-up
    // failure and the defaults would replace these options.
    ASSERT_FALSE(PierwszyRaz);
    WriteFile(Path("ZLE.OPC"), GetParam().bytes);
    Read("ZLE.OPC");
    ASSERT_TRUE(OpcjePr);
    EXPECT_EQ(OpcjePr->Opcje, mine);
    EXPECT_EQ(plStandard, pl1250);
    EXPECT_TRUE(Reported());
    EXPECT_EQ(Log(), "   Blad odczytu pliku ZLE.OPC\r\n");
}

// The damaged files are cut or patched from the good one: 6 bytes end after the mark, 11 lack the
// last byte, and 0x35 alters the last byte of the mark. The patched types are 1011 and 1002, the
// latter belonging to a header that RegisterOpcje also registers.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsFileRefused,
    ::testing::Values(
        BadFile{"empty", ""}, BadFile{"only the type and mark", kDefaultsFile.substr(0, 6)},
        BadFile{"one byte short", kDefaultsFile.substr(0, 11)},
        BadFile{"other mark", std::string("\xF2\x03\x4F\x50\x8E\x35", 6) + kDefaultsFile.substr(6)},
        BadFile{"other type", std::string("\xF3\x03", 2) + kDefaultsFile.substr(2)},
        BadFile{"test header type", std::string("\xEA\x03", 2) + kDefaultsFile.substr(2)},
        BadFile{"no object", std::string(12, '\0')}),
    [](const auto& test_case) {
        // Test names may not contain spaces, so "one byte short" becomes "one_byte_short".
        std::string n = test_case.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST_F(OptionsFile, MissingFileIsARefusal) {
    Read("BRAK.OPC");
    ASSERT_TRUE(OpcjePr);
    EXPECT_EQ(OpcjePr->Opcje, Defaults());
    EXPECT_TRUE(Reported());
}

TEST_F(OptionsFile, BytesAfterTheObjectAreNotRead) {
    WriteFile(Path("TEST.OPC"), kDefaultsFile + "garbage after");
    Read("TEST.OPC");
    EXPECT_FALSE(Reported());
    EXPECT_FALSE(PierwszyRaz);
}

// The letter standard in force falls back to plMazovia, but the object keeps the 7 it was given.
TEST_F(OptionsFile, UnknownLetterStandardShowsTextsAsStored) {
    OpcjePr = std::make_unique<TOpcjePrg>(FOpcje{0, 0, 7});
    ASSERT_TRUE(ZapiszOpcje("TEST.OPC"));
    Read("TEST.OPC");
    EXPECT_EQ(plStandard, plMazovia);
    EXPECT_EQ(OpcjePr->ShowStdPlLiter(), 7);
}

// The new options go to a temporary file first, and the fault strikes that file. The old file must
// survive whole, the temporary one must be gone, and the error must name the file the caller asked
// for.
TEST_F(OptionsFile, FailedSaveKeepsTheOldFile) {
    WriteFile(Path("TEST.OPC"), kDefaultsFile);
    OpcjePr = std::make_unique<TOpcjePrg>(FOpcje{1, 2, 3});
    {
        ScopedFileFault broken(WriteErrorAt(TemporaryPattern("TEST.OPC"), 4));
        const Result<void> why = ZapiszOpcje("TEST.OPC");
        ASSERT_FALSE(why);
        EXPECT_EQ(why.error().Cause(), MZ("błąd wejścia/wyjścia urządzenia"));
        EXPECT_EQ(why.error().path, "TEST.OPC");
    }
    EXPECT_EQ(ReadFile(Path("TEST.OPC")), kDefaultsFile);
    // Counts the directory entries: one means that only TEST.OPC is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir()), {}), 1);
    // The fault ended with its block, so the same object can now be saved. Past the 6 bytes of
    // type and mark come the words 1, 2 and 3.
    EXPECT_TRUE(ZapiszOpcje("TEST.OPC"));
    EXPECT_EQ(ReadFile(Path("TEST.OPC")).substr(6), std::string("\x01\x00\x02\x00\x03\x00", 6));
}

// Each flag is set in an empty word and cleared in a full one, so a setter that touches a
// neighbouring bit fails one of the two. For bit 4 the results are 4 and 0xFFFB.
TEST(OptionsObject, EachFlagSetsAndClearsOnlyItsOwnBit) {
    struct Flag {
        uint16_t bit;
        void (TOpcjePrg::*set)(bool);
        bool (TOpcjePrg::*is)() const;
    };
    const Flag flags[] = {
        {1, &TOpcjePrg::SetScreenSaver, &TOpcjePrg::IsScreenSaver},
        {2, &TOpcjePrg::SetPlKeyboard, &TOpcjePrg::IsPlKeyboard},
        {4, &TOpcjePrg::SetPlScreen, &TOpcjePrg::IsPlScreen},
        {8, &TOpcjePrg::SetSaveOpc, &TOpcjePrg::IsSaveOpc},
        {16, &TOpcjePrg::SetSaveLog, &TOpcjePrg::IsSaveLog},
        {32, &TOpcjePrg::SetPrawyAlt, &TOpcjePrg::IsPrawyAlt},
    };
    for (const Flag& f : flags) {
        TOpcjePrg o(FOpcje{0, 0, 0});
        (o.*f.set)(true);
        EXPECT_EQ(o.Opcje.Bool, f.bit);
        EXPECT_TRUE((o.*f.is)());
        o.Opcje.Bool = 0xFFFF;
        (o.*f.set)(false);
        EXPECT_EQ(o.Opcje.Bool, 0xFFFF ^ f.bit);
        EXPECT_FALSE((o.*f.is)());
    }
}

// The words have different high and low bytes, which exposes the order: 0x1234 is stored as 34 12.
TEST(OptionsObject, StoreWritesTheMarkAndTheThreeWords) {
    RegisterType(ROpcje);
    TMemoryStream s;
    TOpcjePrg o(FOpcje{0x1234, 0x5678, 2});
    s.Put(&o);
    const std::vector<uint8_t> want = {0xF2, 0x03, 0x4F, 0x50, 0x8E, 0x34,
                                       0x34, 0x12, 0x78, 0x56, 0x02, 0x00};
    EXPECT_EQ(s.Data(), want);
}

}  // namespace
}  // namespace mtw

namespace mtw {
namespace {

// Options files use type 1010; 1002 and 1003 are the two headers. The last check makes sure that
// 1010 leads to the loader of TOpcjePrg and not to another type's.
TEST(OptionsTypes, RegisterOpcjeRegistersTheOptionsAndBothHeaders) {
    RegisterOpcje();
    for (uint16_t type : {uint16_t{1010}, uint16_t{1002}, uint16_t{1003}})
        EXPECT_NE(FindStreamType(type), nullptr) << type;
    EXPECT_EQ(FindStreamType(1010)->Load, &TOpcjePrg::Load);
}

}  // namespace
}  // namespace mtw
