// Every reader of outside files given what is no file of its kind
// (support/bad_files.h): the test, options, import, help and results readers
// refuse it at once with its cause in Polish and show nothing, and no writer
// replaces what is no file.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "banks/import.h"
#include "model/plik_testu.h"
#include "options/plik_opcji.h"
#include "platform/base/file.h"
#include "platform/base/file_result.h"
#include "platform/base/mazovia.h"
#include "platform/base/replace.h"
#include "platform/ui/helpfile.h"
#include "results/wyniki.h"
#include "support/bad_files.h"
#include "support/no_boxes.h"

namespace mtw {
namespace {

namespace fs = std::filesystem;

using testing::Bad;
using testing::BadLabel;
using testing::kBad;
using testing::Kind;
using testing::Make;

// Each TEST_P below runs once for each entry of kBad. Make puts that kind of thing under the name
// the reader expects, and the reader must refuse it with the matching code and cause.
class Readers : public testing::FileTest, public ::testing::WithParamInterface<Bad> {
  protected:
    void SetUp() override {
        RegisterTestTypes();
        RegisterHelpFile();
    }
    std::string Cause() const { return GetParam().cause; }
    // A sparse file is a regular file, so it gets past the file type check and is refused for its
    // size, with EFBIG; the other kinds are refused for what they are.
    int Err() const { return GetParam().kind == Kind::kSparse ? EFBIG : kErrNotRegularFile; }

    testing::NoMessageBoxes no_boxes_;
};
TEST_P(Readers, TheTestReaderRefusesIt) {
    Make(GetParam().kind, "T.MTW");
    Result<TTest> r = OdczytajTest("T.MTW", SprawdzanieHasla::kPomin);
    // The refusal counts as a failure to open, before the contents or a password matter.
    EXPECT_EQ(RodzajBledu(r), BladTestu::kOtwarcie);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().err, Err());
    EXPECT_EQ(MazoviaToUtf8(CauseText(r.error().err)), Cause());
}

TEST_P(Readers, TheOptionsReaderKeepsTheOptionsAndSaysWhy) {
    Make(GetParam().kind, "TEST.OPC");
    const Result<void> r = OdczytajOpcje("TEST.OPC");
    // Even a failed read leaves an options object behind, so callers can go on with it.
    ASSERT_TRUE(OpcjePr);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().err, Err());
    EXPECT_EQ(MazoviaToUtf8(r.error().detail),
              "Błąd odczytu pliku z opcjami [TEST.OPC]! (" + Cause() + ") ");
    // Both are globals that outlive the test; they are put back so that the next kind does not
    // start with this one's options.
    OpcjePr.reset();
    PierwszyRaz = true;
}

TEST_P(Readers, TheImportReaderReportsIt) {
    Make(GetParam().kind, "T.DIC");
    const Result<std::string> r = CzytajPlikImportu("T.DIC");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(MazoviaToUtf8(r.error().detail), "Błąd importu pliku T.DIC 5: " + Cause());
}

TEST_P(Readers, TheHelpReaderRefusesIt) {
    Make(GetParam().kind, "TESTPOM.HLP");
    const auto help = THelpFile::Open("TESTPOM.HLP");
    ASSERT_FALSE(help.ok());
    EXPECT_EQ(help.error().err, Err());
    // This detail is plain English and not built from the Polish cause, so the expected text is
    // picked by kind here.
    EXPECT_EQ(help.error().detail, GetParam().kind == Kind::kSparse
                                       ? "cannot open TESTPOM.HLP: too large for a help file"
                                       : "cannot open TESTPOM.HLP: not a regular file");
}

TEST_P(Readers, TheResultsReadersRefuseIt) {
    Make(GetParam().kind, "PRS310_T.WYN");
    CzytnikWynikow czytnik;
    const Result<void> opened = czytnik.Otworz("PRS310_T.WYN");
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().err, Err());
    EXPECT_EQ(opened.error().path, "PRS310_T.WYN");
    // The error comes from opening, not from a read that broke off halfway.
    EXPECT_FALSE(opened.error().while_reading);
    EXPECT_EQ(MazoviaToUtf8(opened.error().detail),
              "Nie można odczytać pliku z wynikami PRS310_T.WYN: " + Cause());
    // BladPlikuWynikow already gives UTF-8, while the detail above is in Mazovia and has to be
    // converted first.
    EXPECT_EQ(BladPlikuWynikow(opened.error()),
              "Nie można odczytać pliku z wynikami PRS310_T.WYN: " + Cause());
    // The whole-file path must end in the same code and the same user message as the reader
    // object.
    const Result<std::string> whole = ReadWholeFile("PRS310_T.WYN", kMaxResultsFileSize);
    ASSERT_FALSE(whole.ok());
    EXPECT_EQ(whole.error().err, Err());
    EXPECT_EQ(BladPlikuWynikow(whole.error()),
              "Nie można odczytać pliku z wynikami PRS310_T.WYN: " + Cause());
}

// A large regular file may be replaced; what is no file never is.
class NotFiles : public Readers {};

TEST_P(NotFiles, NoWriterReplacesThem) {
    Make(GetParam().kind, "T.MTW");
    TTest t = NowyTest();
    const Result<void> r = ZapiszTestDoPliku("T.MTW", t, "T.BAK");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().err, kErrNotRegularFile);
    EXPECT_FALSE(fs::exists("T.BAK"));
    // The refusal comes before any side effect: neither a backup nor a temporary file is left
    // beside the target.
    EXPECT_EQ(testing::Names("."), std::set<std::string>{"T.MTW"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, Readers, ::testing::ValuesIn(kBad), BadLabel);
// Only the first three entries of kBad are used, so the order of that table matters: they must be
// kinds that are not regular files, since the test expects kErrNotRegularFile for each.
INSTANTIATE_TEST_SUITE_P(Kinds, NotFiles, ::testing::ValuesIn(kBad, kBad + 3), BadLabel);

}  // namespace
}  // namespace mtw
