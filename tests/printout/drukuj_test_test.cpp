// Printing a whole test: the letters chosen by the lab's setting, and a
// wrong setting handed to the caller, never shown by the printout.

#include "printout/drukuj_test.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "model/pyt_wpis.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "polish/plstd.h"
#include "printer_capture.h"
#include "support/file_test.h"
#include "support/no_boxes.h"

namespace mtw {
namespace {

constexpr const char* kWrongSetting =
    "Błędna wartość MTW_PRINT_STANDARD: oczekiwano utf8 albo standard; wydruk bez UTF-8";

// Unset, a pipe to lp or lpr (CUPS) gets UTF-8 and any other printer the
// letter standard; "utf8" and "standard" choose for every printer.
TEST(PrinterLetters, TheSettingOrThePrinterChoosesUtf8OrTheLetterStandard) {
    constexpr auto U = ZnakiWydruku::kUtf8;
    constexpr auto S = ZnakiWydruku::kStandard;
    const struct {
        std::optional<std::string> value;
        const char* drukarka;
        ZnakiWydruku znaki;
        const char* told;
    } cases[] = {
        {std::nullopt, "/dev/lp0", S, ""},
        {std::string(), "wydruk.txt", S, ""},
        {std::nullopt, "|lp", U, ""},
        {std::nullopt, "|lp -d sala12", U, ""},
        {std::nullopt, "|/usr/bin/lpr -P sala", U, ""},
        {std::nullopt, "|a2ps | lp", S, ""},
        {std::nullopt, "|cat > x", S, ""},
        {std::string("utf8"), "/dev/lp0", U, ""},
        {std::string("standard"), "|lp", S, ""},
        {std::string("UTF-8"), "/dev/lp0", S, kWrongSetting},
        {std::string("tak"), "|lp", U,
         "Błędna wartość MTW_PRINT_STANDARD: oczekiwano utf8 albo standard; wydruk w UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("(unset)") + " " + c.drukarka);
        ScopedSetting setting("MTW_PRINT_STANDARD", c.value);
        const ZnakiZUstawien z = ZnakiDrukarki(c.drukarka);
        EXPECT_EQ(z.znaki, c.znaki);
        EXPECT_EQ(z.ostrzezenie, c.told);
    }
}

class PrintoutOfATest : public testing::FileTest {
  protected:
    PrintoutOfATest() : kol_(5, 5), old_standard_(plStandard) {
        plStandard = plMazovia;
        Pytanie p;
        p.Pytanie = MZ("Łódź leży nad rzeką?");
        p.Odpowiedzi[0] = {MZ("Łódka"), 1};
        kol_.Insert(TPyt_Wpis::OdczytajZPliku(p));
    }
    ~PrintoutOfATest() override { plStandard = old_standard_; }

    TCollection kol_;
    uint8_t old_standard_;
};

// The teacher program and mtw print tell a wrong setting each in its own
// way; the printout below them only returns it, and prints on.
TEST_F(PrintoutOfATest, AWrongSettingIsReturnedAndThePrintoutShowsNoBox) {
    testing::NoMessageBoxes boxes;
    ScopedSetting setting("MTW_PRINT_STANDARD", "tak");
    const ZnakiZUstawien z = ZnakiDrukarki(Path("druk.txt"));
    EXPECT_EQ(z.ostrzezenie, kWrongSetting);
    ASSERT_EQ(z.znaki, ZnakiWydruku::kStandard);
    const Result<void> printed = DrukujTest(kol_, Path("druk.txt"), z.znaki);
    ASSERT_TRUE(printed.ok()) << printed.error().detail;
    const std::string druk = ReadFile(Path("druk.txt"));
    EXPECT_NE(druk.find(MZ("Łódź leży")), std::string::npos) << "in the letter standard";
    EXPECT_EQ(druk.find("Łódź"), std::string::npos);
    // A printer that cannot be opened is told by what is returned, too.
    const Result<void> none = DrukujTest(kol_, "/nie/ma/takiej/drukarki", z.znaki);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().err, ENOENT);
    EXPECT_EQ(none.error().path, "/nie/ma/takiej/drukarki");
    EXPECT_NE(none.error().detail, "");
}

// A printer that gives out mid-way ends the printout with its own reason.
TEST_F(PrintoutOfATest, APrinterThatFailsMidWayEndsThePrintoutWithItsReason) {
    testing::NoMessageBoxes boxes;
    std::string out;
    const Result<void> r = DrukujTest(kol_, std::make_unique<testing::CapturePort>(&out, 10));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().detail, "brak papieru");
    EXPECT_EQ(r.error().err, 0);
    EXPECT_LE(out.size(), 10u);
    // On a printer named, the failure names it too.
    const Result<void> full = DrukujTest(kol_, "/dev/full", ZnakiWydruku::kStandard);
    ASSERT_FALSE(full.ok());
    EXPECT_EQ(full.error().path, "/dev/full");
    EXPECT_EQ(full.error().detail.rfind("zapis na drukarkę /dev/full: ", 0), 0u)
        << full.error().detail;
}

TEST_F(PrintoutOfATest, Utf8GoesOutInUtf8AndLeavesTheLetterStandard) {
    testing::NoMessageBoxes boxes;
    // Laid out in Mazovia whatever the screen's standard, which is restored.
    plStandard = plLatin;
    const Result<void> printed = DrukujTest(kol_, Path("druk.txt"), ZnakiWydruku::kUtf8);
    ASSERT_TRUE(printed.ok()) << printed.error().detail;
    EXPECT_NE(ReadFile(Path("druk.txt")).find("Łódź leży nad rzeką?"), std::string::npos);
    EXPECT_EQ(plStandard, plLatin);
}

}  // namespace
}  // namespace mtw
