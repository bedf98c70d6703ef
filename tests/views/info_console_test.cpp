/*
 * Checks the error and information reports in both of their forms. String streams stand in for the
 * console, so a test can feed the Enter key and read back the text; once the application flag is
 * set, the error goes to the message handler instead.
 */
#include "views/info.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"
#include "platform/ui/msghook.h"
#include "polish/plstd.h"

namespace mtw {
namespace {

class ConsoleReports : public ::testing::Test {
  protected:
    void SetUp() override { SetConsoleForTest({&in_, &out_}); }
    // The streams die with the fixture, so the console must let go of them here; the flag and the
    // letter standard are globals that would leak into later tests.
    void TearDown() override {
        SetConsoleForTest({nullptr, nullptr});
        SetApplicationExists(false);
        plStandard = plNPL;
    }
    std::istringstream in_;
    std::ostringstream out_;
};

TEST_F(ConsoleReports, ErrorIsOneLineAndWaitsForEnter) {
    plStandard = plMazovia;
    // The empty first line is the Enter that ends the wait.
    in_.str("\nnext line\n");
    ShowBlad(MZ("Zły plik"));
    EXPECT_EQ(out_.str(), "Błąd: Zły plik (Naciśnij <ENTER>) \n");
    std::string rest;
    std::getline(in_, rest);
    EXPECT_EQ(rest, "next line");  // exactly one line was taken
}

TEST_F(ConsoleReports, EndOfInputEndsTheWait) {
    // in_ is empty here, so the read meets the end of input at once and ShowBlad must still
    // return.
    plStandard = plMazovia;
    ShowBlad("x");
    EXPECT_EQ(out_.str(), "Błąd: x (Naciśnij <ENTER>) \n");
}

TEST_F(ConsoleReports, AsciiStandardShowsLettersWithoutAccents) {
    plStandard = plNPL;
    ShowBlad(MZ("Zły plik"));
    EXPECT_EQ(out_.str(), "Blad: Zly plik (Nacisnij <ENTER>) \n");
}

TEST_F(ConsoleReports, InformationIsOneLine) {
    plStandard = plMazovia;
    ShowInfo(MZ("Odczytuję TEST.MTW"));
    HideInfo();
    EXPECT_EQ(out_.str(), "Odczytuję TEST.MTW\n");
}

TEST_F(ConsoleReports, InsideTheApplicationTheErrorIsAMessageBox) {
    SetApplicationExists(true);
    std::string shown;
    uint16_t opts = 0;
    MessageHandler old = SetMessageHandler([&](const std::string& t, uint16_t o) {
        shown = t;
        opts = o;
        return uint16_t{cmOK};
    });
    ShowBlad(MZ("Błąd zapisu"));
    // The handler holds references to shown and opts, so it must be gone before they are.
    SetMessageHandler(std::move(old));
    EXPECT_EQ(shown, MZ("Błąd zapisu"));
    EXPECT_EQ(opts, mfError | mfOKButton);
    EXPECT_TRUE(out_.str().empty());
}

}  // namespace
}  // namespace mtw
