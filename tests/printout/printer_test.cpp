#include "platform/base/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include "support/file_test.h"

namespace mtw {
namespace {

class PrinterPortTest : public testing::FileTest {};

TEST_F(PrinterPortTest, DeviceOrFileGetsExactlyTheBytes) {
    std::string err;
    WriteFile(Path("lp"), "old contents");
    auto p = OpenPrinter(Path("lp"), &err);
    ASSERT_TRUE(p) << err;
    std::string big(10000, 'x');
    EXPECT_TRUE(p->Write("a\r\n"));
    EXPECT_TRUE(p->Write(big));
    EXPECT_TRUE(p->Write(std::string("\x0C\r\0", 3)));
    EXPECT_TRUE(p->Close());
    EXPECT_EQ(ReadFile(Path("lp")), "a\r\n" + big + std::string("\x0C\r\0", 3));
}

TEST_F(PrinterPortTest, DeviceThatCannotBeOpenedSaysWhich) {
    std::string err;
    EXPECT_FALSE(OpenPrinter(Path("no/such/dir/lp0"), &err));
    EXPECT_NE(err.find("no/such/dir/lp0"), std::string::npos);
    EXPECT_FALSE(OpenPrinter("", &err));
    EXPECT_FALSE(err.empty());
}

TEST_F(PrinterPortTest, AMissingDeviceIsNeverCreatedAndSaysHowToChooseAPrinter) {
    const std::string device = "/dev/mtw-brak-drukarki-" + std::to_string(getpid());
    std::string err;
    EXPECT_FALSE(OpenPrinter(device, &err));
    EXPECT_FALSE(std::filesystem::exists(device)) << "a regular file was made in /dev";
    std::filesystem::remove(device);
    EXPECT_EQ(err.rfind("Brak drukarki " + device + " (", 0), 0u) << err;
    EXPECT_NE(err.find("MTW_PRINTER"), std::string::npos) << err;
}

TEST_F(PrinterPortTest, AnExistingDeviceIsOpenedAsItIs) {
    std::string err;
    auto p = OpenPrinter("/dev/null", &err);
    ASSERT_TRUE(p) << err;
    EXPECT_TRUE(p->Write("strona\x0C"));
    EXPECT_TRUE(p->Close()) << p->error();
}

TEST_F(PrinterPortTest, ThePlaceOfAPrintoutNamesItsKind) {
    EXPECT_EQ(PrinterPlace("/dev/lp0"), "drukarka /dev/lp0");
    EXPECT_EQ(PrinterPlace("/dev/null"), "drukarka /dev/null");
    EXPECT_EQ(PrinterPlace("|lp -d sala"), "polecenie lp -d sala");
    EXPECT_EQ(PrinterPlace(Path("wydruk.txt")), "plik " + Path("wydruk.txt"));
}

// A printer file that another user made a link of (to a file of the user
// who prints) is not written through; one's own link is.
TEST_F(PrinterPortTest, APrinterFileThatIsAnotherUsersLinkIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user's here";
    WriteFile(Path("mine"), "keep");
    ASSERT_EQ(symlink(Path("mine").c_str(), Path("lp").c_str()), 0);
    ASSERT_EQ(lchown(Path("lp").c_str(), 4321, 4321), 0);
    std::string err;
    EXPECT_FALSE(OpenPrinter(Path("lp"), &err));
    EXPECT_NE(err.find("dowiązanie symboliczne należy do innego użytkownika"), std::string::npos)
        << err;
    EXPECT_EQ(ReadFile(Path("mine")), "keep");
    ASSERT_EQ(lchown(Path("lp").c_str(), 0, 0), 0);
    auto p = OpenPrinter(Path("lp"), &err);
    ASSERT_TRUE(p) << err;
    EXPECT_TRUE(p->Write("x"));
    EXPECT_TRUE(p->Close());
    EXPECT_EQ(ReadFile(Path("mine")), "x");
}

TEST_F(PrinterPortTest, FullDeviceFailsTheWrite) {
    std::string err;
    auto p = OpenPrinter("/dev/full", &err);
    ASSERT_TRUE(p) << err;
    p->Write(std::string(10000, 'x'));
    EXPECT_FALSE(p->Close());
    EXPECT_NE(p->error().find("/dev/full"), std::string::npos);
}

TEST_F(PrinterPortTest, CommandGetsThePrintoutOnItsInput) {
    std::string err;
    auto p = OpenPrinter("|cat > '" + Path("out") + "'", &err);
    ASSERT_TRUE(p) << err;
    EXPECT_TRUE(p->Write("strona 1\r\n\x0C\r"));
    EXPECT_TRUE(p->Close());
    EXPECT_EQ(ReadFile(Path("out")), "strona 1\r\n\x0C\r");
}

TEST_F(PrinterPortTest, FailingCommandIsReported) {
    std::string err;
    auto p = OpenPrinter("|cat >/dev/null; exit 3", &err);
    ASSERT_TRUE(p) << err;
    p->Write("x");
    EXPECT_FALSE(p->Close());
    EXPECT_NE(p->error().find("3"), std::string::npos);
    EXPECT_FALSE(OpenPrinter("|   ", &err));
}

TEST_F(PrinterPortTest, CommandThatStopsReadingFailsTheWriteWithoutEndingTheProgram) {
    std::string err;
    auto p = OpenPrinter("|exec true", &err);
    ASSERT_TRUE(p) << err;
    bool ok = true;
    for (int i = 0; i < 100 && ok; ++i) ok = p->Write(std::string(64 * 1024, 'x'));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(p->Close());
    EXPECT_FALSE(p->error().empty());
    // No SIGPIPE is left pending for the program.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

}  // namespace
}  // namespace mtw
