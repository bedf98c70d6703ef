/*
 * Checks how printouts reach a file, a device or a command, using real files, /dev entries and
 * small shell commands. A target starting with | is run as a command and fed on its standard
 * input; other targets are opened as paths. The usual path is Opened, Write, Close, and only then
 * a look at the output file or at error(), since a failure may surface as late as Close. Targets
 * refused at opening are checked on the Result itself, by its err, path and detail.
 */
#include "platform/base/printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/file_result.h"
#include "support/file_test.h"

namespace mtw {
namespace {

class PrinterPortTest : public testing::FileTest {};

// The port of a printer that opened; the test stops where it did not.
std::unique_ptr<PrinterPort> Opened(const std::string& target) {
    Result<std::unique_ptr<PrinterPort>> p = OpenPrinter(target);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has one
    // to return. A failed open therefore gives back nullptr, and each caller must ASSERT_TRUE the
    // pointer before using it.
    EXPECT_TRUE(p.ok()) << (p.ok() ? "" : p.error().detail);
    return p.ok() ? std::move(*p) : nullptr;
}

TEST_F(PrinterPortTest, DeviceOrFileGetsExactlyTheBytes) {
    // Gives the file something to lose: the last check compares the whole file, so old bytes left
    // in front or behind would fail it.
    WriteFile(Path("lp"), "old contents");
    auto p = Opened(Path("lp"));
    ASSERT_TRUE(p);
    std::string big(10000, 'x');
    EXPECT_TRUE(p->Write("a\r\n"));
    EXPECT_TRUE(p->Write(big));
    // The explicit length 3 keeps the trailing NUL, which a plain C string would drop.
    EXPECT_TRUE(p->Write(std::string("\x0C\r\0", 3)));
    EXPECT_TRUE(p->Close());
    EXPECT_EQ(ReadFile(Path("lp")), "a\r\n" + big + std::string("\x0C\r\0", 3));
}

TEST_F(PrinterPortTest, DeviceThatCannotBeOpenedSaysWhich) {
    const auto missing = OpenPrinter(Path("no/such/dir/lp0"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().err, ENOENT);
    EXPECT_EQ(missing.error().path, Path("no/such/dir/lp0"));
    EXPECT_NE(missing.error().detail.find("no/such/dir/lp0"), std::string::npos);
    struct Case {
        const char* target;
        const char* detail;
    };
    for (const Case& c : {Case{"", "nie podano drukarki"},
                          Case{"|   ", "brak polecenia drukarki po znaku |"}}) {
        SCOPED_TRACE(c.target);
        const auto p = OpenPrinter(c.target);
        ASSERT_FALSE(p.ok());
        // An err of 0 marks a refusal with no system error behind it, while path still repeats the
        // target as given, bar and blanks included.
        EXPECT_EQ(p.error().err, 0);
        EXPECT_EQ(p.error().path, c.target);
        EXPECT_EQ(p.error().detail, c.detail);
    }
}

TEST_F(PrinterPortTest, AMissingDeviceIsNeverCreatedAndSaysHowToChooseAPrinter) {
    // The process id keeps the name apart from that of another run on the same machine.
    const std::string device = "/dev/mtw-brak-drukarki-" + std::to_string(getpid());
    const auto p = OpenPrinter(device);
    EXPECT_FALSE(std::filesystem::exists(device)) << "a regular file was made in /dev";
    // Comes before the ASSERT below, which could leave the test early and the stray file in /dev.
    std::filesystem::remove(device);
    ASSERT_FALSE(p.ok());
    EXPECT_EQ(p.error().err, ENOENT);
    EXPECT_EQ(p.error().path, device);
    const std::string& err = p.error().detail;
    // rfind with position 0 can match only at the very start, so this is a "begins with" check.
    EXPECT_EQ(err.rfind("Brak drukarki " + device + " (", 0), 0u) << err;
    EXPECT_NE(err.find("MTW_PRINTER"), std::string::npos) << err;
}

TEST_F(PrinterPortTest, AnExistingDeviceIsOpenedAsItIs) {
    auto p = Opened("/dev/null");
    ASSERT_TRUE(p);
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
    // lchown changes the owner of the link itself; chown would follow it and change "mine"
    // instead.
    ASSERT_EQ(lchown(Path("lp").c_str(), 4321, 4321), 0);
    const auto refused = OpenPrinter(Path("lp"));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().err, kErrForeignLink);
    EXPECT_EQ(refused.error().path, Path("lp"));
    EXPECT_NE(refused.error().detail.find("dowiązanie symboliczne należy do innego użytkownika"),
              std::string::npos)
        << refused.error().detail;
    // Unchanged contents show that the refusal comes before the file behind the link is truncated.
    EXPECT_EQ(ReadFile(Path("mine")), "keep");
    ASSERT_EQ(lchown(Path("lp").c_str(), 0, 0), 0);
    auto p = Opened(Path("lp"));
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->Write("x"));
    EXPECT_TRUE(p->Close());
    EXPECT_EQ(ReadFile(Path("mine")), "x");
}

TEST_F(PrinterPortTest, FullDeviceFailsTheWrite) {
    auto p = Opened("/dev/full");
    ASSERT_TRUE(p);
    // The result is left unchecked because the failure may show here or only when the port closes;
    // Close has to report it either way.
    p->Write(std::string(10000, 'x'));
    EXPECT_FALSE(p->Close());
    EXPECT_NE(p->error().find("/dev/full"), std::string::npos);
}

TEST_F(PrinterPortTest, CommandGetsThePrintoutOnItsInput) {
    auto p = Opened("|cat > '" + Path("out") + "'");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->Write("strona 1\r\n\x0C\r"));
    EXPECT_TRUE(p->Close());
    EXPECT_EQ(ReadFile(Path("out")), "strona 1\r\n\x0C\r");
}

TEST_F(PrinterPortTest, FailingCommandIsReported) {
    // cat drains the input first, so the write has a reader and the exit code 3 is what Close has
    // to report.
    auto p = Opened("|cat >/dev/null; exit 3");
    ASSERT_TRUE(p);
    p->Write("x");
    EXPECT_FALSE(p->Close());
    EXPECT_NE(p->error().find("3"), std::string::npos);
    EXPECT_FALSE(OpenPrinter("|   ").ok());
}

TEST_F(PrinterPortTest, CommandThatStopsReadingFailsTheWriteWithoutEndingTheProgram) {
    auto p = Opened("|exec true");
    ASSERT_TRUE(p);
    bool ok = true;
    // The first writes may still fit in the pipe or come before the command has ended. A hundred
    // of 64 KiB make 6400 KiB, far more than a pipe holds, so one of them must fail.
    for (int i = 0; i < 100 && ok; ++i) ok = p->Write(std::string(64 * 1024, 'x'));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(p->Close());
    EXPECT_FALSE(p->error().empty());
    // No SIGPIPE is left pending for the program.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

// What the program's own standard output and error get while `f` runs.
template <class F>
std::string OwnOutputDuring(const std::string& path, F f) {
    // Text already buffered must go to the real output now, or it would land in the captured file.
    std::fflush(stdout);
    std::fflush(stderr);
    const int saved_out = dup(STDOUT_FILENO), saved_err = dup(STDERR_FILENO);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Redirecting the descriptors, not just the streams, also catches what a child process writes
    // to an inherited 1 or 2.
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    close(fd);
    f();
    dup2(saved_out, STDOUT_FILENO);
    dup2(saved_err, STDERR_FILENO);
    close(saved_out);
    close(saved_err);
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// lp's "request id is ..." and any complaint never reach the terminal the
// program draws on; a command that fails is told with the end of what it said.
TEST_F(PrinterPortTest, WhatACommandSaysIsTakenAndToldOnlyWhenItFails) {
    std::string printed;
    const std::string own = OwnOutputDuring(Path("own"), [&] {
        auto p = Opened("|echo request id is sala-12; echo uwaga >&2; cat > '" + Path("out") + "'");
        // Inside the lambda a failed ASSERT leaves only the lambda, so OwnOutputDuring still
        // restores both descriptors.
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->Write("strona"));
        EXPECT_TRUE(p->Close()) << p->error();
        EXPECT_EQ(p->error(), "");
        auto bad = Opened("|cat >/dev/null; echo 'lp: The printer or class does not exist.' >&2; "
                          "exit 1");
        ASSERT_TRUE(bad);
        bad->Write("x");
        EXPECT_FALSE(bad->Close());
        printed = bad->error();
    });
    EXPECT_EQ(own, "");
    EXPECT_EQ(ReadFile(Path("out")), "strona");
    EXPECT_EQ(printed,
              "polecenie drukarki cat >/dev/null; echo 'lp: The printer or class does not "
              "exist.' >&2; exit 1 zakończyło się kodem 1: lp: The printer or class does not "
              "exist.");
}

// A command that says much before it reads its input is never waited on
// while it waits on us.
TEST_F(PrinterPortTest, ACommandThatTalksBeforeItReadsGetsItsInput) {
    // Both 300000 and 200000 bytes exceed the usual 64 KiB pipe. A port that wrote everything
    // before reading any output would block on a command that is itself blocked on its output.
    auto p = Opened("|head -c 300000 /dev/zero; cat > '" + Path("out") + "'");
    ASSERT_TRUE(p);
    const std::string big(200000, 'x');
    EXPECT_TRUE(p->Write(big));
    EXPECT_TRUE(p->Close()) << p->error();
    EXPECT_EQ(ReadFile(Path("out")), big);
}

// A plain lp or lpr runs without a shell: the job's title is one argument
// whatever it holds, and a title the setting gives is kept.
TEST_F(PrinterPortTest, APlainLpGetsTheJobTitleAsOneArgumentWithoutAShell) {
    for (const char* program : {"lp", "lpr"}) {
        WriteFile(Path(program), "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.args\"\n"
                                 "cat > \"$0.in\"\necho request id is 7\n");
        chmod(Path(program).c_str(), 0700);
    }
    // Were a shell to expand this title, the touch commands would leave PWNED or PWNED2 behind,
    // which the checks after the loop look for.
    const std::string title = "GEO $(touch PWNED);`touch PWNED2` 'x\".MTW";
    struct Case {
        std::string target;
        const char* program;
        std::string args;
    } const cases[] = {
        {"|" + Path("lp") + " -d sala", "lp", "-d\nsala\n-t\n" + title + "\n"},
        {"|" + Path("lpr") + "  -P sala ", "lpr", "-P\nsala\n-J\n" + title + "\n"},
        {"|" + Path("lp") + " -t Klasa", "lp", "-t\nKlasa\n"},
        // Through the shell, as typed: nothing is added.
        {"|" + Path("lp") + " -d \"sala 12\"", "lp", "-d\nsala 12\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Result<std::unique_ptr<PrinterPort>> p = OpenPrinter(c.target, title);
        ASSERT_TRUE(p.ok()) << p.error().detail;
        EXPECT_TRUE((*p)->Write("Kraków"));
        EXPECT_TRUE((*p)->Close()) << (*p)->error();
        EXPECT_EQ(ReadFile(Path(c.program) + ".args"), c.args);
        EXPECT_EQ(ReadFile(Path(c.program) + ".in"), "Kraków");
    }
    EXPECT_FALSE(std::filesystem::exists(Path("PWNED")));
    // A relative name looks in the current directory, where a touch run by the command would
    // normally put it.
    EXPECT_FALSE(std::filesystem::exists("PWNED"));
    EXPECT_FALSE(std::filesystem::exists("PWNED2"));
    EXPECT_TRUE(IsCupsPrinter("|lp"));
    EXPECT_TRUE(IsCupsPrinter("| /usr/bin/lpr -P x"));
    // The whole program name has to match, not just its first letters, and without the bar "lp" is
    // a file name.
    EXPECT_FALSE(IsCupsPrinter("|lpq"));
    EXPECT_FALSE(IsCupsPrinter("lp"));
    // A missing lp is told in Polish.
    const auto missing = OpenPrinter("|" + Path("brak/lp"));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().detail, "polecenie drukarki " + Path("brak/lp") +
                                          ": nie ma takiego pliku");
}

// The system's causes are told in Polish, as the save errors tell them.
TEST_F(PrinterPortTest, CausesAreToldInPolish) {
    const auto missing = OpenPrinter(Path("nie/ma/lp0"));
    ASSERT_FALSE(missing.ok());
    // The detail is built from the kind of target, its path and the cause, here ENOENT in words.
    EXPECT_EQ(missing.error().detail, "drukarka " + Path("nie/ma/lp0") + ": nie ma takiego pliku");
    auto full = Opened("/dev/full");
    ASSERT_TRUE(full);
    full->Write(std::string(10000, 'x'));
    EXPECT_FALSE(full->Close());
    EXPECT_EQ(full->error(), "zapis na drukarkę /dev/full: brak miejsca na dysku");
}

}  // namespace
}  // namespace mtw
