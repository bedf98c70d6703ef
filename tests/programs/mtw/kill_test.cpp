// The companion tool's import run twice at once onto one target: the test
// and its backup are whole every time, and nothing else is left behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "model/plik_testu.h"
#include "platform/base/file.h"
#include "support/file_test.h"

namespace mtw {
namespace {

using testing::Names;

class Saves : public testing::FileTest {
  protected:
    void SetUp() override { RegisterTestTypes(); }
};

// The companion tool's import, run twice at once onto one target, as two
// teachers at two machines of a lab would.
TEST_F(Saves, TwoImportsAtOnceNeverLeaveADamagedTest) {
    std::string small, large;
    for (int i = 0; i < 3; ++i) small += "Q" + std::to_string(i) + "\r\nA\r\nB\r\nC\r\n";
    for (int i = 0; i < 5000; ++i) large += "Pytanie " + std::to_string(i) + "\r\nA\r\nB\r\nC\r\n";
    WriteFile("SMALL.DIC", small);
    WriteFile("LARGE.DIC", large);
    const std::string tool = "'" MTW_TOOL "' import --force ";
    const std::string both = "(" + tool + "SMALL.DIC T.MTW >/dev/null 2>&1; echo $? >a.rc) & (" +
                             tool + "LARGE.DIC T.MTW >/dev/null 2>&1; echo $? >b.rc) & wait";
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("pair " + std::to_string(i));
        ASSERT_EQ(std::system(both.c_str()), 0);
        EXPECT_EQ(ReadFile("a.rc"), "0\n");
        EXPECT_EQ(ReadFile("b.rc"), "0\n");
        for (const char* name : {"T.MTW", "T.BAK"}) {
            if (i == 0 && std::string(name) == "T.BAK" && !FileExists(name)) continue;
            Result<TTest> r = OdczytajTest(name, SprawdzanieHasla::kPomin);
            ASSERT_EQ(RodzajBledu(r), BladTestu::kBrak) << name;
            const int n = r->TestKol->Count();
            EXPECT_TRUE(n == 3 || n == 5000) << name << ": " << n;
        }
        EXPECT_EQ(Names("."), (std::set<std::string>{"LARGE.DIC", "SMALL.DIC", "T.BAK", "T.MTW",
                                                     "a.rc", "b.rc"}));
    }
}

}  // namespace
}  // namespace mtw
