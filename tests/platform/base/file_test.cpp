/*
 * Runs the file layer against real files in a temporary folder: opening, reading and writing
 * through File, name lookup, paths and ReadWholeFile. Put and Contents use plain streams, so what
 * File wrote or read is checked without File itself and without its fault hooks. A ScopedFileFault
 * acts from its construction to the end of its scope, so where it stands among the steps decides
 * which of them can fail. File calls give 0 or an error number, while ReadWholeFile wraps the same
 * numbers in a Result.
 */
#include "platform/base/file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/base/dirlist.h"
#include "platform/base/file_faults.h"
#include "platform/base/file_result.h"
#include "support/temp_dir.h"

namespace mtw {
namespace {

using testing::InTempDir;

std::string Contents(const std::string& path) {
    // A file that cannot be opened also gives an empty string, so comparing with "" does not prove
    // that the file exists.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next call. Old contents are dropped.
    std::ofstream(path, std::ios::binary) << text;
}

class Files : public InTempDir {};

TEST_F(Files, CreateWriteReadBack) {
    File f;
    ASSERT_EQ(f.Open("a.bin", OpenMode::kCreate), 0);
    ASSERT_EQ(f.Write("hello world", 11), 0);
    uint64_t size = 0;
    ASSERT_EQ(f.Size(&size), 0);
    EXPECT_EQ(size, 11u);
    // Offset 6 skips "hello ", so a request for 16 bytes gets the 5 that are left and still
    // returns 0.
    ASSERT_EQ(f.Seek(6), 0);
    char buf[16] = {};
    std::size_t got = 0;
    ASSERT_EQ(f.Read(buf, sizeof buf, &got), 0);
    EXPECT_EQ(std::string(buf, got), "world");
    ASSERT_EQ(f.Read(buf, sizeof buf, &got), 0);
    EXPECT_EQ(got, 0u);  // end of the file is not an error
    // The reads left the position at 11; it moves to 5 first, so it does not lie beyond the new
    // end.
    ASSERT_EQ(f.Seek(5), 0);
    ASSERT_EQ(f.Truncate(5), 0);
    EXPECT_EQ(f.Close(), 0);
    EXPECT_EQ(Contents("a.bin"), "hello");
}

TEST_F(Files, CreateEmptiesAnExistingFileAndOpenDoesNot) {
    Put("t.txt", "old contents");
    {
        File f;
        ASSERT_EQ(f.Open("t.txt", OpenMode::kReadWrite), 0);
        // Three bytes land on "old" at offset 0 and the rest stays, which shows that kReadWrite
        // does not empty the file.
        ASSERT_EQ(f.Write("NEW", 3), 0);
    }
    EXPECT_EQ(Contents("t.txt"), "NEW contents");
    {
        File f;
        ASSERT_EQ(f.Open("t.txt", OpenMode::kCreate), 0);
    }
    EXPECT_EQ(Contents("t.txt"), "");
}

TEST_F(Files, OpenFailsForMissingFilesAndDirectories) {
    File f;
    EXPECT_EQ(f.Open("missing", OpenMode::kRead), ENOENT);
    EXPECT_FALSE(f.IsOpen());
    // The system's own open accepts a folder for reading, so this refusal takes a check of its
    // own.
    EXPECT_EQ(f.Open(".", OpenMode::kRead), EISDIR);
    EXPECT_FALSE(f.IsOpen());
    // Starts at 1 so that the 0 expected below proves that a failed Read sets the count.
    std::size_t got = 1;
    char c;
    EXPECT_EQ(f.Read(&c, 1, &got), EBADF);
    EXPECT_EQ(got, 0u);
}

TEST_F(Files, CannotOpenFaultAppliesToTheNamedFileOnly) {
    Put("TEST.MTW", "x");
    Put("other", "y");
    // The fault is given in lower case and the file is in upper case: the match ignores case.
    ScopedFileFault fault(CannotOpen("test.mtw"));
    File f;
    EXPECT_EQ(f.Open("TEST.MTW", OpenMode::kRead), EACCES);
    EXPECT_EQ(f.Open("other", OpenMode::kRead), 0);
}

TEST_F(Files, FaultIsRemovedWhenTheScopeEnds) {
    Put("a", "x");
    {
        ScopedFileFault fault(CannotOpen(""));
        File f;
        EXPECT_EQ(f.Open("a", OpenMode::kRead), EACCES);
    }
    File f;
    EXPECT_EQ(f.Open("a", OpenMode::kRead), 0);
}

// One kind of failing write: the maker of its hook, called with a file name and a byte limit, and
// the error that writes past the limit must return.
struct WriteFault {
    const char* label;
    FileFaultHook (*make)(std::string, uint64_t);
    int err;
};

class WriteFaults : public InTempDir, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(WriteFaults, WriteStopsAtTheLimitLeavingWhatFits) {
    ScopedFileFault fault(GetParam().make("out", 5));
    File f;
    ASSERT_EQ(f.Open("out", OpenMode::kCreate), 0);
    EXPECT_EQ(f.Write("abc", 3), 0);
    // With a limit of 5, "abc" takes 3 bytes and fits. "defgh" would end at 8, so "de" lands and
    // the error comes back; "i" then finds no room at all.
    EXPECT_EQ(f.Write("defgh", 5), GetParam().err);
    EXPECT_EQ(f.Write("i", 1), GetParam().err);
    f.Close();
    EXPECT_EQ(Contents("out"), "abcde");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WriteFaults,
                         ::testing::Values(WriteFault{"DiskFull", DiskFullAt, ENOSPC},
                                           WriteFault{"WriteError", WriteErrorAt, EIO}),
                         [](const auto& test_case) { return std::string(test_case.param.label); });

TEST_F(Files, ReadErrorFaultFailsReadsReachingTheOffset) {
    Put("in", "0123456789");
    ScopedFileFault fault(ReadErrorAt("in", 4));
    File f;
    ASSERT_EQ(f.Open("in", OpenMode::kRead), 0);
    char buf[8];
    std::size_t got = 0;
    // Four bytes from 0 touch offsets 0 to 3 and pass; the next single byte is at offset 4 and
    // fails, setting the count back from 4 to 0.
    EXPECT_EQ(f.Read(buf, 4, &got), 0);
    EXPECT_EQ(std::string(buf, got), "0123");  // what lies before the offset reads well
    EXPECT_EQ(f.Read(buf, 1, &got), EIO);
    EXPECT_EQ(got, 0u);
}

TEST_F(Files, FindsNamesIgnoringAsciiCaseExactSpellingFirst) {
    Put("Prs310_T.wyn", "");
    EXPECT_EQ(FindIgnoringCase(".", "PRS310_T.WYN").value_or(""), "Prs310_T.wyn");
    // Now two names differ in case alone, which needs a case-sensitive file system.
    Put("PRS310_T.WYN", "");
    EXPECT_EQ(FindIgnoringCase(".", "PRS310_T.WYN").value_or(""), "PRS310_T.WYN");
    EXPECT_FALSE(FindIgnoringCase(".", "nothing.here"));
}

TEST_F(Files, RenameReplacesTheTarget) {
    Put("new", "fresh");
    Put("old", "stale");
    ASSERT_EQ(RenameFile("new", "old"), 0);
    EXPECT_FALSE(FileExists("new"));
    EXPECT_EQ(Contents("old"), "fresh");
    EXPECT_EQ(RemoveFile("old"), 0);
    EXPECT_EQ(RemoveFile("old"), ENOENT);
}

TEST(Paths, SplitAndJoin) {
    struct Case {
        const char* path;
        const char* dir;
        const char* base;
    } cases[] = {
        {"/home/nauczyciel/TESTY/GEOGRAFIA.MTW", "/home/nauczyciel/TESTY", "GEOGRAFIA.MTW"},
        {"GEOGRAFIA.MTW", ".", "GEOGRAFIA.MTW"},
        {"/TEST", "/", "TEST"},
        {"dir/", "dir", ""},
    };
    // A bare name lies in ".", the root keeps its slash, and a trailing slash leaves an empty base
    // name.
    for (const auto& c : cases) {
        EXPECT_EQ(DirName(c.path), c.dir) << c.path;
        EXPECT_EQ(BaseName(c.path), c.base) << c.path;
    }
    EXPECT_EQ(JoinPath("a", "b"), "a/b");
    EXPECT_EQ(JoinPath("a/", "b"), "a/b");
    // An empty folder adds no slash; "/b" would name a file in the root.
    EXPECT_EQ(JoinPath("", "b"), "b");
}

TEST(Paths, ProgramPathIsTheRunningTestBinary) {
    // Tied to the file name of the test program: renaming the binary breaks this test.
    EXPECT_EQ(BaseName(ProgramPath()), "test_platform_base");
    EXPECT_TRUE(IsDirectory(ProgramDirectory()));
}

}  // namespace
}  // namespace mtw

namespace mtw {
namespace {

// Forms a pair with the next test, which looks for the file written on the last line here. The
// pair relies on the tests running in the order of their definition.
TEST(TestDirectories, EveryTestStartsInAnEmptyDirectoryOfItsOwn) {
    EXPECT_NE(CurrentDirectory().find("mtw-test-"), std::string::npos);
    std::vector<FileListEntry> entries;
    std::string error;
    ListOptions everything;
    everything.directories = everything.hidden = true;
    ASSERT_TRUE(ListFiles(".", "*", everything, &entries, &error)) << error;
    EXPECT_TRUE(entries.empty());
    std::ofstream("left-behind") << "x";
}

TEST(TestDirectories, WhatAnotherTestLeftIsGone) {
    EXPECT_FALSE(FileExists("left-behind"));
}

// The one whole-file reader: what comes back, and which step of the reading
// a failure belongs to (the import's codes tell an open from a read).
class WholeFile : public InTempDir {};

TEST_F(WholeFile, GivesEveryByteOfAFileUpToTheLimit) {
    std::string text(200 * 1024, 'x');  // more than one piece of the reading
    // A zero byte and 0xFF would expose reading that stops at a terminator or takes a byte for the
    // end of the file.
    text[0] = '\0';
    text.back() = '\xFF';
    Put("a.bin", text);
    // The limit equals the size, so it is inclusive.
    const Result<std::string> got = ReadWholeFile("a.bin", text.size());
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(*got, text);
    Put("empty", "");
    const Result<std::string> empty = ReadWholeFile("empty", kNoSizeLimit);
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(*empty, "");
}

TEST_F(WholeFile, RefusesWhatCannotBeTakenWhole) {
    Put("big", "12345");
    mkdir("folder", 0755);
    struct Case {
        const char* path;
        int err;
    };
    // The limit of 4 matters for "big" alone, which has 5 bytes; "big/x" uses a file as a folder.
    // The four are refused before any reading, hence while_reading is false.
    for (const Case& c : {Case{"missing", ENOENT}, Case{"big", EFBIG}, Case{"folder", kErrNotRegularFile},
                          Case{"big/x", ENOTDIR}}) {
        const Result<std::string> got = ReadWholeFile(c.path, 4);
        ASSERT_FALSE(got.ok()) << c.path;
        EXPECT_EQ(got.error().err, c.err) << c.path;
        EXPECT_EQ(got.error().path, c.path);
        EXPECT_EQ(got.error().detail, CauseText(c.err));
        EXPECT_FALSE(got.error().while_reading) << c.path;
    }
}

TEST_F(WholeFile, AFailedReadIsToldAsOne) {
    Put("a.txt", std::string(100 * 1024, 'a'));
    // The fault lies at 64 KiB of 100, so the open succeeds and the failure belongs to the
    // reading.
    ScopedFileFault fault(ReadErrorAt("a.txt", 64 * 1024));
    const Result<std::string> got = ReadWholeFile("a.txt", kNoSizeLimit);
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.error().err, EIO);
    EXPECT_TRUE(got.error().while_reading);
}

TEST_F(WholeFile, AFileThatGrowsPastTheLimitWhileReadIsRefused) {
    Put("log", "0123");
    bool grown = false;
    // The first read finds the file grown from 4 bytes to 10. The size at opening was within the
    // limit of 8, so the reading itself must notice the excess. Returning 0 lets each operation go
    // on.
    ScopedFileFault grow([&](FileOp op, const std::string& path, uint64_t, std::size_t*) {
        if (op == FileOp::kRead && !grown && path == "log") {
            grown = true;
            std::ofstream("log", std::ios::binary | std::ios::app) << "456789";
        }
        return 0;
    });
    const Result<std::string> got = ReadWholeFile("log", 8);
    ASSERT_FALSE(got.ok());
    EXPECT_TRUE(grown);
    EXPECT_EQ(got.error().err, EFBIG);
    EXPECT_TRUE(got.error().while_reading);
}

}  // namespace
}  // namespace mtw
