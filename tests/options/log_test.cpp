/*
 * Checks the text log of a run, byte for byte, under a fixed clock. The first group calls AddLog
 * directly and covers line ends, appending and failed writes. The second group reads an options
 * file first, then calls LogujStart and LogujKoniec, because the result of that read decides which
 * lines the log gets. The log name, the options object and the first-run flag are globals, so the
 * fixtures reset them between tests.
 */
#include "options/log.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/file_faults.h"
#include "support/file_test.h"

namespace mtw {
namespace {

class RunLog : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        LogFile = "TEST.LOG";
        // Month, day, hour, minute and second are all single digits, so a missing leading zero
        // would show in the expected text.
        SetWallClock([] {
            WallTime w;
            w.year = 1998;
            w.month = 5;
            w.day = 3;
            w.hour = 4;
            w.minute = 2;
            w.second = 9;
            return w;
        });
    }
    void TearDown() override {
        // An empty function takes the fixed clock away again, so it does not reach tests outside
        // this fixture.
        SetWallClock({});
        LogFile = "TEST.LOG";
        FileTest::TearDown();
    }
};

TEST_F(RunLog, DateAndTimeUseTwoDigitsAndTwoSpaces) {
    EXPECT_EQ(DajDT(), "1998-05-03  04:02:09");
}

// AddLog ends each line with CR LF itself. The third text brings its own as well, which leaves a
// blank line after the end of a run.
TEST_F(RunLog, LinesAreAppendedWithCrLf) {
    AddLog("Czas rozpoczecia pracy: " + DajDT());
    AddLog("   Blad odczytu pliku TEST.OPC");
    AddLog("Czas zakonczenia pracy: " + DajDT() + "\r\n");
    EXPECT_EQ(ReadFile(Path("TEST.LOG")),
              "Czas rozpoczecia pracy: 1998-05-03  04:02:09\r\n"
              "   Blad odczytu pliku TEST.OPC\r\n"
              "Czas zakonczenia pracy: 1998-05-03  04:02:09\r\n\r\n");
}

TEST_F(RunLog, ExistingLogOnlyGrows) {
    WriteFile(Path("ZDAJACY.LOG"), "stara linia\r\n");
    LogFile = "ZDAJACY.LOG";
    AddLog("nowa");
    EXPECT_EQ(ReadFile(Path("ZDAJACY.LOG")), "stara linia\r\nnowa\r\n");
}

// Three ways to fail: the file cannot be opened, its directory does not exist, and the disk is
// full. AddLog returns normally each time and the line is lost.
TEST_F(RunLog, FailuresAreSilent) {
    {
        ScopedFileFault fault(CannotOpen("TEST.LOG"));
        AddLog("zgubiona");
    }
    EXPECT_FALSE(std::filesystem::exists(Path("TEST.LOG")));
    LogFile = Path("brak/katalogu/TEST.LOG");
    AddLog("zgubiona");
    WriteFile(Path("TEST.LOG"), "a\r\n");
    LogFile = "TEST.LOG";
    {
        // The log already holds 3 bytes, "a\r\n", and the limit is 3 as well; the check below
        // expects those bytes and no piece of the new line.
        ScopedFileFault full(DiskFullAt("TEST.LOG", 3));
        AddLog("zgubiona");
    }
    EXPECT_EQ(ReadFile(Path("TEST.LOG")), "a\r\n");
}

}  // namespace
}  // namespace mtw

#include <sstream>

#include "options/log_startu.h"
#include "options/plik_opcji.h"
#include "views/info.h"

namespace mtw {
namespace {

// Adds the state of a program that has just started: no options object, PierwszyRaz true, and a
// console made of string streams.
class RunLogLines : public RunLog {
  protected:
    void SetUp() override {
        RunLog::SetUp();
        RegisterOpcje();
        OpcjePr.reset();
        PierwszyRaz = true;
        PlikOpcji = "TEST.OPC";
        SetConsoleForTest({&in_, &out_});
    }
    void TearDown() override {
        // The console points at members of this fixture, so it must let go of them before they are
        // destroyed.
        SetConsoleForTest({nullptr, nullptr});
        OpcjePr.reset();
        PierwszyRaz = true;
        CzyLogFile = false;
        RunLog::TearDown();
    }
    std::string Log() { return ReadFile(Path(LogFile)); }
    std::istringstream in_;
    std::ostringstream out_;
};

const char kStart[] = "Czas rozpoczecia pracy: 1998-05-03  04:02:09\r\n";
const char kEnd[] = "Czas zakonczenia pracy: 1998-05-03  04:02:09\r\n\r\n";

// The read fails before the start line exists, yet its failure must stand below that line. A
// failed first read therefore logs nothing itself, and the line appears once LogujStart has run.
TEST_F(RunLogLines, WithoutOptionsFileTheStartIsFollowedByTheFailure) {
    LogFile = "ZDAJACY.LOG";
    PlikOpcji = "ZDAJACY.OPC";
    EXPECT_FALSE(OdczytajOpcje(PlikOpcji).ok());
    LogujStart();
    LogujKoniec();
    EXPECT_EQ(Log(), std::string(kStart) + "   Blad odczytu pliku ZDAJACY.OPC\r\n" + kEnd);
    EXPECT_FALSE(PierwszyRaz);
}

TEST_F(RunLogLines, WithTheLogOffOnlyLaterFailuresAreWritten) {
    // The flags word is 0, so the bit for saving the log is clear in the file that is read back.
    OpcjePr = std::make_unique<TOpcjePrg>(FOpcje{0, 0, 1});
    ASSERT_TRUE(ZapiszOpcje("TEST.OPC"));
    OpcjePr.reset();
    EXPECT_TRUE(OdczytajOpcje("TEST.OPC").ok());
    LogujStart();
    EXPECT_FALSE(std::filesystem::exists(Path("TEST.LOG")));
    EXPECT_FALSE(OdczytajOpcje("INNY.OPC").ok());  // the teacher's read command, failing
    // Switching the option on now does not add an end line to this run.
    OpcjePr->SetSaveLog(true);
    LogujKoniec();
    EXPECT_EQ(Log(), "   Blad odczytu pliku INNY.OPC\r\n");
}

// The standard options have the log switched on, so the start line is written. Switching it off
// afterwards must not leave that start without its end line.
TEST_F(RunLogLines, EndLineFollowsTheOptionAsItWasAtStart) {
    FOpcje o;
    StdOpcje(o);
    OpcjePr = std::make_unique<TOpcjePrg>(o);
    ASSERT_TRUE(ZapiszOpcje("TEST.OPC"));
    OpcjePr.reset();
    EXPECT_TRUE(OdczytajOpcje("TEST.OPC").ok());
    LogujStart();
    OpcjePr->SetSaveLog(false);
    LogujKoniec();
    EXPECT_EQ(Log(), std::string(kStart) + kEnd);
}

}  // namespace
}  // namespace mtw
