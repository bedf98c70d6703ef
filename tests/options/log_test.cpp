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
        SetWallClock({});
        LogFile = "TEST.LOG";
        FileTest::TearDown();
    }
};

TEST_F(RunLog, DateAndTimeUseTwoDigitsAndTwoSpaces) {
    EXPECT_EQ(DajDT(), "1998-05-03  04:02:09");
}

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
        ScopedFileFault full(DiskFullAt("TEST.LOG", 3));
        AddLog("zgubiona");
    }
    EXPECT_EQ(ReadFile(Path("TEST.LOG")), "a\r\n");
}

}  // namespace
}  // namespace mtw
