// The information box's text, the about text and the closing line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "model/plik_testu.h"
#include "options/opcjeprg.h"
#include "options/plik_opcji.h"
#include "platform/base/mazovia.h"
#include "platform/base/settings.h"
#include "platform/stream/collection.h"
#include "testrun/info_testu.h"
#include "testrun/o_programie.h"
#include "text/data_czas.h"

namespace mtw {
namespace {

// Hours do not wrap at a day and grow past two digits: 359999 s still fits as 99:59:59, while
// 360000 s is 100 full hours and takes a third digit.
TEST(Data2Str, TwoDigitsEachAndMoreForLongHours) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},      {61, "00:01:01"},
        {3600, "01:00:00"},  {86399, "23:59:59"},   {359999, "99:59:59"},
        {360000, "100:00:00"}, {3723, "01:02:03"},
    };
    for (const auto& [s, text] : cases) EXPECT_EQ(Data2Str(s), text) << s;
}

std::vector<std::string> Lines(const std::string& t) {
    // Starting with one empty string means that empty text gives one line, and text ending in '\r'
    // gives a last empty line. This lets the tests index lines by position and count them exactly.
    std::vector<std::string> out(1);
    for (char c : t) {
        if (c == '\r') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

TEST(InfoTestu, TwelveLinesInTheirOrder) {
    TTest t = NowyTest();
    t.TstNag->Nag.DataT = 0x24AD7004;  // 1998-05-13 14:00:08
    t.TstNag->Nag.DataM = 0x24AE7004;
    // 1 * 3600 + 2 * 60 + 3, a different digit in each field.
    t.TstNag->Nag.CzasP = 3723;
    // Only password 2 is set, so the user's line must say NIE and the administrator's TAK.
    t.TstNag->UstawHaslo(2, "nauczyciel");
    const std::string name = "/sala/GEOGRAF.MTW";
    const std::vector<std::string> l =
        Lines(TekstInfo(t.TstNag.get(), t.TestKol.get(), &name, true));
    ASSERT_EQ(l.size(), 12u);
    EXPECT_EQ(l[0], "Nazwa testu: /sala/GEOGRAF.MTW");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2], "Utworzono:    " + DajCzasS(0x24AD7004));
    EXPECT_EQ(l[3], "Modyfikowano: " + DajCzasS(0x24AE7004));
    EXPECT_EQ(l[4], "Czas pracy:   01:02:03");
    EXPECT_EQ(l[5], "");
    EXPECT_EQ(l[6], MZ("Ilość pytań: 0"));
    EXPECT_EQ(l[7], "");
    EXPECT_EQ(l[8], MZ("Hasło użytkownika:    NIE"));
    EXPECT_EQ(l[9], MZ("Hasło administratora: TAK"));
    EXPECT_EQ(l[10], "");
    EXPECT_EQ(l[11], "Status: Zapisane");
    EXPECT_EQ(Lines(TekstInfo(t.TstNag.get(), t.TestKol.get(), &name, false))[11],
              "Status: Modyfikowane");
}

TEST(InfoTestu, WithoutATestTheFieldsStayEmptyAndALongPathIsCutAt255) {
    // Null header, collection and name still give all twelve lines: the labels stay, the values
    // are empty, the count is 0.
    const std::vector<std::string> l = Lines(TekstInfo(nullptr, nullptr, nullptr, true));
    ASSERT_EQ(l.size(), 12u);
    EXPECT_EQ(l[0], "Nazwa testu: ");
    EXPECT_EQ(l[2], "Utworzono:    ");
    EXPECT_EQ(l[6], MZ("Ilość pytań: 0"));
    EXPECT_EQ(l[8], MZ("Hasło użytkownika:    NIE"));
    // The path has 307 characters and the label before it 13, so the cut at 255 falls inside the
    // first line and no '\r' is reached.
    const std::string longName = "/" + std::string(300, 'k') + "/T.MTW";
    const std::string t = TekstInfo(nullptr, nullptr, &longName, true);
    EXPECT_EQ(t.size(), 255u);
    EXPECT_EQ(t.find('\r'), std::string::npos);
}

TEST(InfoTestu, PolishFileNamesOnDiskShowInMazovia) {
    // Ż takes two bytes here but one in Mazovia, so the name has to be converted before it joins
    // the text.
    const std::string name = "/sala/ŻABY.MTW";  // UTF-8 on disk
    EXPECT_EQ(Lines(TekstInfo(nullptr, nullptr, &name, true))[0],
              MZ("Nazwa testu: /sala/ŻABY.MTW"));
}

class ProgramKey : public ::testing::Test {
  protected:
    // Runs after a failed assertion too, so the key of one test does not reach the next.
    void TearDown() override { SetEnvironmentSetting("MTW_PROGRAM_KEY", std::nullopt); }
};

TEST_F(ProgramKey, BuiltInKeyDeciphersTheAboutTextAndTheEightCharacterClosingText) {
    SetEnvironmentSetting("MTW_PROGRAM_KEY", std::nullopt);
    EXPECT_EQ(TekstKonca(), MZ("Dziękuję"));
    // The size counts Mazovia bytes, one per letter; in UTF-8 the two ę would make it 10.
    EXPECT_EQ(TekstKonca().size(), 8u);
    const std::string o = TekstO();
    EXPECT_EQ(o.substr(0, 5), "MTW\r\r");
    EXPECT_NE(o.find(MZ("Komputerowe testy dla szkół")), std::string::npos);
}

TEST_F(ProgramKey, AnotherKeyGivesNoGarbage) {
    SetEnvironmentSetting("MTW_PROGRAM_KEY", "12345678");
    // A key that does not fit yields empty text instead of wrongly deciphered bytes.
    EXPECT_EQ(TekstKonca(), "");
    EXPECT_EQ(TekstO(), "");
}

}  // namespace
}  // namespace mtw


namespace mtw {
namespace {

// The options file that the start command puts into a new working folder
// holds exactly the program's defaults.
TEST(DefaultOptionsFile, IsTheDefaultsAsTheProgramWritesThem) {
    RegisterOpcje();
    FOpcje f;
    StdOpcje(f);
    // ZapiszOpcje gets only a path, so the options to write go through the global OpcjePr, which
    // is cleared again after the write.
    OpcjePr = std::make_unique<TOpcjePrg>(f);
    ASSERT_TRUE(ZapiszOpcje("ZDAJACY.OPC"));
    OpcjePr.reset();
    auto slurp = [](const std::string& path) {
        // Binary mode compares the files byte for byte, without line-end translation.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The student's and the teacher's start folders get the same defaults.
    for (const char* plik : {"ZDAJACY.OPC", "TEST.OPC"})
        EXPECT_EQ(slurp(std::string(MTW_SOURCE_DIR) + "/samples/" + plik), slurp("ZDAJACY.OPC"))
            << plik;
}

}  // namespace
}  // namespace mtw
