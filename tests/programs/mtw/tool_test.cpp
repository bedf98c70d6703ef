// mtw results run as a program: the summary, the HTML page and the CSV that
// a spreadsheet opens safely.

#include <gtest/gtest.h>

#include "results/results_support.h"
#include "support/file_test.h"
#include "support/run_program.h"

namespace mtw {
namespace {

using testing::PlikWynikow;
using testing::Rekord;

// Runs the results command in a directory that SetUp fills with one test file and a results file
// of two records, then checks its exit code, streams and written files. The commands name no
// results file, so Run has to start the tool inside that directory. The records carry text that a
// spreadsheet would take for formulas, which the CSV checks rely on.
class ResultsTool : public testing::FileTest {
  protected:
    void SetUp() override {
        FileTest::SetUp();
        testing::ZapiszTestZeSkala(Path("A.MTW"), {95, 80, 70, 60, 50}, {5, 5});
        // Only A.MTW exists on disk; the second record names B.MTW, so its summary must fall back
        // to the default scale.
        WriteFile(Path("PRS310_T.WYN"),
                  PlikWynikow({Rekord("=HYPERLINK(\"x\")", "Łoś", "3a", "A.MTW", 8, 10),
                               Rekord("Jan", "@SUM(A1)", "3b", "B.MTW", 9, 10)}));
    }
    testing::ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), MTW_TOOL);
        return testing::RunProgram(args, {.dir = Dir()});
    }
};

TEST_F(ResultsTool, SummarySaysWhichScaleGradedEachTest) {
    const testing::ProgramResult r = Run({"results", "--summary"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // 8 of 10 points is 80,0 %, exactly the second threshold of 95 80 70 60 50, so the 1 stands in
    // the fifth of the six grade columns.
    EXPECT_NE(
        r.out.find("A.MTW        1            0   80,0 %   80,0 %    0    0    0    0    1    0"
                   "  z pliku testu (95 80 70 60 50)"),
        std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("domyślna (brak pliku testu)"), std::string::npos) << r.out;
    const testing::ProgramResult a = Run({"results", "--summary", "--ascii"});
    // The unsigned type matters: where char is signed, a byte above 0x7F would be negative and
    // pass the comparison.
    for (unsigned char c : a.out) ASSERT_LT(c, 0x80) << a.out;
    EXPECT_NE(a.out.find("domyslna (brak pliku testu)"), std::string::npos) << a.out;
}

TEST_F(ResultsTool, HtmlGoesToItsFileAndNothingToTheTerminal) {
    const testing::ProgramResult r = Run({"results", "--html", "wyniki.html"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string page = ReadFile(Path("wyniki.html"));
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(page.find("<svg"), std::string::npos);
}

TEST_F(ResultsTool, HtmlNeverGoesOverTheResultsFile) {
    const std::string before = ReadFile(Path("PRS310_T.WYN"));
    // Two spellings of one file: the refusal must hold for both, and the message repeats the path
    // as it was typed.
    for (const char* out : {"PRS310_T.WYN", "./PRS310_T.WYN"}) {
        const testing::ProgramResult r = Run({"results", "--html", out});
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.err, std::string("mtw results: ") + out +
                             ": to jest plik wyników; strona nie zostanie zapisana\n");
        EXPECT_EQ(ReadFile(Path("PRS310_T.WYN")), before);
    }
}

TEST_F(ResultsTool, CsvShowsFormulasAsTextUnlessRaw) {
    const testing::ProgramResult safe = Run({"results", "--csv"});
    ASSERT_EQ(safe.exit_code, 0) << safe.err;
    // The guarded cell gets an apostrophe in front, then CSV quoting doubles its inner quotes.
    EXPECT_NE(safe.out.find("\r\n\"'=HYPERLINK(\"\"x\"\")\",Łoś,3a,"), std::string::npos)
        << safe.out;
    EXPECT_NE(safe.out.find("\r\nJan,\"'@SUM(A1)\",3b,"), std::string::npos) << safe.out;
    const testing::ProgramResult raw = Run({"results", "--csv", "--raw"});
    ASSERT_EQ(raw.exit_code, 0) << raw.err;
    EXPECT_NE(raw.out.find("\r\n\"=HYPERLINK(\"\"x\"\")\",Łoś,3a,"), std::string::npos) << raw.out;
    // Without the apostrophe this cell needs no quotes, while the one above keeps them for the
    // quotes inside it.
    EXPECT_NE(raw.out.find("\r\nJan,@SUM(A1),3b,"), std::string::npos) << raw.out;
}

TEST_F(ResultsTool, AnIncompleteLastRecordIsLeftOutOfTheSummaryWithANote) {
    // A record takes 95 bytes, so 30 more after the two whole ones cannot form a third.
    WriteFile(Path("PRS310_T.WYN"), ReadFile(Path("PRS310_T.WYN")) + std::string(30, '\1'));
    const testing::ProgramResult r = Run({"results", "--summary"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(r.out.find("Wpisów w pliku wyników: 2"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("30 bajtów na końcu nie tworzy pełnego wpisu"), std::string::npos);
}

}  // namespace
}  // namespace mtw
