// Every reader of outside files given what is no file of its kind: a FIFO
// (which would hang a blocking open for ever), a folder, a link to the
// endless /dev/zero, and a sparse file of 2 GiB (which would exhaust memory
// if it were read whole). Each refuses it at once with its cause in Polish;
// the programs exit with 1.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "banks/import.h"
#include "options/plik_opcji.h"
#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"
#include "platform/base/replace.h"
#include "platform/ui/commands.h"
#include "platform/ui/helpfile.h"
#include "platform/ui/msghook.h"
#include "results/wyniki.h"
#include "safety_support.h"
#include "views/info.h"

namespace mtw {
namespace {

namespace fs = std::filesystem;

enum class Kind { kFifo, kFolder, kZero, kSparse };

struct Bad {
    Kind kind;
    // Becomes the suffix of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* label;
    const char* cause;  // UTF-8
};

// The sparse file must stay last: NotFiles runs on the first three entries, the ones that are not
// regular files.
const Bad kBad[] = {
    {Kind::kFifo, "fifo", "to nie jest zwykły plik"},
    {Kind::kFolder, "folder", "to nie jest zwykły plik"},
    {Kind::kZero, "dev_zero", "to nie jest zwykły plik"},
    {Kind::kSparse, "sparse_2GiB", "plik jest za duży"},
};

// A failed ASSERT leaves only this function, not the test that called it; the filesystem calls
// throw instead.
void Make(Kind kind, const std::string& path) {
    switch (kind) {
        case Kind::kFifo:
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
            break;
        case Kind::kFolder:
            fs::create_directory(path);
            break;
        case Kind::kZero:
            fs::create_symlink("/dev/zero", path);
            break;
        case Kind::kSparse:
            // The file has to exist before resize_file can stretch it.
            std::ofstream(path).close();
            // 1 << 31 is 2147483648 bytes, one more than a 32-bit signed int can hold, hence the
            // 64-bit operand. The length is set without writing any data.
            fs::resize_file(path, uint64_t{1} << 31);
            break;
    }
}

// Runs the readers inside the test process, with a message handler that records each text as UTF-8
// and answers cmOK, so that no message waits for a key. Tests then check both the returned error
// and that nothing was shown.
class Readers : public testing::FileTest, public ::testing::WithParamInterface<Bad> {
  protected:
    void SetUp() override {
        RegisterTestTypes();
        RegisterHelpFile();
        old_ = SetMessageHandler([this](const std::string& text, uint16_t) {
            shown_.push_back(MazoviaToUtf8(text));
            return uint16_t{cmOK};
        });
        SetApplicationExists(true);
    }
    // The handler holds `this`, so the previous one must be back before the fixture is destroyed.
    void TearDown() override {
        SetApplicationExists(false);
        SetMessageHandler(std::move(old_));
    }
    std::string Cause() const { return GetParam().cause; }
    // The sparse file is a regular one and fails by its size alone, hence a different code from
    // the other three kinds.
    int Err() const { return GetParam().kind == Kind::kSparse ? EFBIG : kErrNotRegularFile; }

    // Stays empty when a reader hands its error back to the caller instead of showing it itself.
    std::vector<std::string> shown_;
    MessageHandler old_;
};

TEST_P(Readers, TheTestReaderRefusesIt) {
    Make(GetParam().kind, "T.MTW");
    Result<TTest> r = OdczytajTest("T.MTW", SprawdzanieHasla::kPomin);
    EXPECT_EQ(RodzajBledu(r), BladTestu::kOtwarcie);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().err, Err());
    EXPECT_EQ(MazoviaToUtf8(CauseText(r.error().err)), Cause());
}

// After the failure there must still be an options object to work with, and the reason travels in
// the result, not in a message.
TEST_P(Readers, TheOptionsReaderKeepsTheOptionsAndSaysWhy) {
    Make(GetParam().kind, "TEST.OPC");
    const Result<void> r = OdczytajOpcje("TEST.OPC");
    ASSERT_TRUE(OpcjePr);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(r.error().err, Err());
    EXPECT_EQ(MazoviaToUtf8(r.error().detail),
              "Błąd odczytu pliku z opcjami [TEST.OPC]! (" + Cause() + ") ");
    // OpcjePr and PierwszyRaz outlive the test, so they are put back by hand for the next kind of
    // file run in the same process.
    OpcjePr.reset();
    PierwszyRaz = true;
}

TEST_P(Readers, TheImportReaderReportsIt) {
    Make(GetParam().kind, "T.DIC");
    TCollection kol(5, 5);
    const Result<void> r = OdczytajImport("T.DIC", kol);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(MazoviaToUtf8(r.error().detail), "Błąd importu pliku T.DIC 5: " + Cause());
    // The refused import must not leave entries behind in the caller's collection.
    EXPECT_EQ(kol.Count(), 0);
}

TEST_P(Readers, TheHelpReaderRefusesIt) {
    Make(GetParam().kind, "TESTPOM.HLP");
    const auto help = THelpFile::Open("TESTPOM.HLP");
    ASSERT_FALSE(help.ok());
    EXPECT_EQ(help.error().err, Err());
    // This reader's detail is an English text of its own, so it is compared with fixed strings and
    // not with Cause().
    EXPECT_EQ(help.error().detail, GetParam().kind == Kind::kSparse
                                       ? "cannot open TESTPOM.HLP: too large for a help file"
                                       : "cannot open TESTPOM.HLP: not a regular file");
}

// Takes both ways to a results file, the CzytnikWynikow reader and ReadWholeFile with its size
// limit. Both errors must come out of BladPlikuWynikow as the same sentence, so that the user sees
// one wording whichever way was taken.
TEST_P(Readers, TheResultsReadersRefuseIt) {
    Make(GetParam().kind, "PRS310_T.WYN");
    CzytnikWynikow czytnik;
    const Result<void> opened = czytnik.Otworz("PRS310_T.WYN");
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().err, Err());
    EXPECT_EQ(opened.error().path, "PRS310_T.WYN");
    // Tells a file refused at opening from one that fails later, part of the way through.
    EXPECT_FALSE(opened.error().while_reading);
    EXPECT_EQ(MazoviaToUtf8(opened.error().detail),
              "Nie można odczytać pliku z wynikami PRS310_T.WYN: " + Cause());
    EXPECT_EQ(BladPlikuWynikow(opened.error()),
              "Nie można odczytać pliku z wynikami PRS310_T.WYN: " + Cause());
    const Result<std::string> whole = ReadWholeFile("PRS310_T.WYN", kMaxResultsFileSize);
    ASSERT_FALSE(whole.ok());
    EXPECT_EQ(whole.error().err, Err());
    EXPECT_EQ(BladPlikuWynikow(whole.error()),
              "Nie można odczytać pliku z wynikami PRS310_T.WYN: " + Cause());
}

// A large regular file may be replaced; what is no file never is.
class NotFiles : public Readers {};

// The refusal must come before the backup step and leave no temporary file: the folder still holds
// T.MTW alone.
TEST_P(NotFiles, NoWriterReplacesThem) {
    Make(GetParam().kind, "T.MTW");
    TTest t = NowyTest();
    const Result<void> r = ZapiszTestDoPliku("T.MTW", t, "T.BAK");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().err, kErrNotRegularFile);
    EXPECT_FALSE(fs::exists("T.BAK"));
    EXPECT_EQ(testing::Names("."), std::set<std::string>{"T.MTW"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, Readers, ::testing::ValuesIn(kBad),
                         [](const auto& test_case) { return std::string(test_case.param.label); });
// kBad + 3 is the end of the range and leaves out the sparse file, for which the expected
// kErrNotRegularFile would be wrong.
INSTANTIATE_TEST_SUITE_P(Kinds, NotFiles, ::testing::ValuesIn(kBad, kBad + 3),
                         [](const auto& test_case) { return std::string(test_case.param.label); });

// The reader programs, run as the teacher runs them. A hang would show as
// the exit code of `timeout` (124), never as a stuck test run.
struct Outcome {
    int code;
    std::string err;
};

// Runs the built programs through the shell. Files are made with Path() because the change of
// folder happens only in the child shell.
class ReaderPrograms : public testing::FileTest, public ::testing::WithParamInterface<Bad> {
  protected:
    // Changing into the test's folder lets the commands and the expected messages use bare file
    // names. Input comes from /dev/null, so a prompt meets end of file at once; a shell that is
    // itself killed by a signal gives -1.
    Outcome Start(const std::string& command) {
        const std::string cmd = "cd '" + Dir() + "' && MTW_RESULTS_DIR='" + Dir() +
                                "' timeout 20 " + command + " </dev/null >out 2>err";
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(Path("err"))};
    }
    // `what` is the part of the message that names the file or the operation; the cause for the
    // current kind must appear as well.
    void Expect(const Outcome& r, const std::string& what) {
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find(what), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(GetParam().cause), std::string::npos) << r.err;
    }
};

// No file is named on the command line: the program has to come upon it in the folder given by
// MTW_RESULTS_DIR.
TEST_P(ReaderPrograms, WynikiSaysWhyAndFails) {
    Make(GetParam().kind, Path("PRS310_t.wyn"));
    Expect(Start("'" MTW_WYNIKI "'"), "Nie można odczytać pliku z wynikami PRS310_t.wyn: ");
}

TEST_P(ReaderPrograms, MtwResultsSaysWhyAndFails) {
    Make(GetParam().kind, Path("X.WYN"));
    Expect(Start("'" MTW_TOOL "' results X.WYN"), "X.WYN");
}

TEST_P(ReaderPrograms, MtwShowAndPrintSayWhyAndFail) {
    Make(GetParam().kind, Path("X.MTW"));
    Expect(Start("'" MTW_TOOL "' show X.MTW"), "X.MTW: Nie można otworzyć pliku: ");
    Expect(Start("'" MTW_TOOL "' show --json X.MTW"), "X.MTW: ");
    // `env` is needed because the command follows `timeout`, which would take a bare NAME=value
    // for the program to run.
    Expect(Start("env MTW_PRINTER=druk.txt '" MTW_TOOL "' print X.MTW"), "X.MTW: ");
    // The printer output file must not even be created, so the test has to be read before printing
    // starts.
    EXPECT_FALSE(fs::exists(Path("druk.txt")));
}

// The target must not exist afterwards, not even as an empty test.
TEST_P(ReaderPrograms, MtwImportSaysWhyAndWritesNothing) {
    Make(GetParam().kind, Path("X.DIC"));
    Expect(Start("'" MTW_TOOL "' import X.DIC OUT.MTW"), "Błąd importu pliku X.DIC 5: ");
    EXPECT_FALSE(fs::exists(Path("OUT.MTW")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReaderPrograms, ::testing::ValuesIn(kBad),
                         [](const auto& test_case) { return std::string(test_case.param.label); });

}  // namespace
}  // namespace mtw
