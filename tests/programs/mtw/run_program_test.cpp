// The helper that runs programs for these tests: what it collects, and its
// one rule for a program that a signal ended.

#include "support/run_program.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace mtw::testing {
namespace {

TEST(RunProgram, CollectsTheExitCodeAndBothStreams) {
    ProgramResult r = RunShell("cat; echo kłopot >&2; exit 3", {.input = "wejście\n"});
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.out, "wejście\n");
    EXPECT_EQ(r.err, "kłopot\n");
}

TEST(RunProgram, ADeathBySignalIs128PlusTheSignalEitherWay) {
    // The program itself killed, and a shell telling of a killed child.
    ProgramResult direct = RunProgram({"/bin/sh", "-c", "kill -TERM $$"});
    EXPECT_EQ(direct.exit_code, 128 + SIGTERM);
    EXPECT_EQ(direct.signal, SIGTERM);
    ProgramResult told = RunShell("/bin/sh -c 'kill -KILL $$'; exit $?");
    EXPECT_EQ(told.exit_code, 128 + SIGKILL);
    EXPECT_EQ(told.signal, 0);
}

TEST(RunProgram, RunsInTheDirectoryWithTheVariablesGiven) {
    setenv("MTW_RUN_TEST", "stare", 1);
    ProgramResult r = RunShell("pwd; echo \"$MTW_RUN_TEST $MTW_RUN_OTHER\"",
                               {.dir = "/", .env = {"MTW_RUN_TEST=nowe", "MTW_RUN_OTHER=drugie"}});
    unsetenv("MTW_RUN_TEST");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "/\nnowe drugie\n");
    // The test's own environment is left as it was.
    EXPECT_EQ(getenv("MTW_RUN_OTHER"), nullptr);
}

TEST(RunProgram, AProgramThatCannotStartGives127AndSaysWhy) {
    ProgramResult r = RunProgram({"/no/such/program", "x"});
    EXPECT_EQ(r.exit_code, 127);
    EXPECT_NE(r.err.find("cannot start /no/such/program"), std::string::npos) << r.err;
    ProgramResult d = RunProgram({"/bin/true"}, {.dir = "/no/such/dir"});
    EXPECT_EQ(d.exit_code, 127);
    EXPECT_NE(d.err.find("cannot enter the directory"), std::string::npos) << d.err;
}

TEST(RunProgram, LargeOutputsAndAnUnreadInputNeverBlock) {
    // More than a pipe holds, on both streams at once.
    ProgramResult r = RunShell("head -c 300000 /dev/zero; head -c 300000 /dev/zero >&2");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out.size(), 300000u);
    EXPECT_EQ(r.err.size(), 300000u);
    ProgramResult unread = RunShell("exit 0", {.input = std::string(1 << 20, 'x')});
    EXPECT_EQ(unread.exit_code, 0);
}

}  // namespace
}  // namespace mtw::testing
