/*
 * Checks the exact bytes of a printout. Each question is a linked list of text pieces and line
 * breaks; AddLinia takes it over, Drukuj lays it out on the current page or on a new one, and Done
 * closes the last page. A CapturePort collects the bytes in a string, which is compared with pages
 * put together by the helpers below. After the banner, a page that is not overfull has 61 line
 * breaks before its number. Text pieces are converted to the global plStandard when they are made,
 * so the fixture sets Mazovia first.
 */
#include "printout/druk.h"
#include "printout/druktype.h"

#include <gtest/gtest.h>

#include "platform/base/mazovia.h"
#include "polish/plstd.h"
#include "printer_capture.h"

namespace mtw {
namespace {

using testing::CapturePort;

const std::string kBanner = MZ("Pracownia Sprawdzianów") + " v. 3.00\r\n\r\n";
const std::string kPageEnd = "\x0C\r";

// The number with its dashes and spaces is centred in 80 columns and a half column is dropped: for
// 100 that is (80 - 3 - 4) / 2 = 36 spaces.
std::string PageNumber(int n) {
    std::string nr = std::to_string(n);
    return std::string((80 - nr.size() - 4) / 2, ' ') + "- " + nr + " -";
}

std::string LineEnds(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\r\n";
    return s;
}

// A question's list: `lines` text lines, each followed by a line break.
PLiniaDruk Lines(int lines, const std::string& stem = "linia") {
    PLiniaDruk l;
    // Built from the last line back, because each new piece goes in front of the list it takes
    // over.
    for (int i = lines; i >= 1; --i) l = NewPItem(stem + std::to_string(i), NewPLine(std::move(l)));
    return l;
}

std::string Text(int lines, const std::string& stem = "linia") {
    std::string s;
    for (int i = 1; i <= lines; ++i) s += stem + std::to_string(i) + "\r\n";
    return s;
}

class Printout : public ::testing::Test {
  protected:
    void SetUp() override { plStandard = plMazovia; }
    void TearDown() override { plStandard = plNPL; }

    // Prints questions of the given line counts and returns the bytes sent.
    std::string Print(std::initializer_list<int> questions) {
        // Declared before d so that it outlives the port, which may write into it until d is
        // destroyed.
        std::string out;
        PLiniaDruk L;
        TDruk d(L, std::make_unique<CapturePort>(&out));
        for (int n : questions) {
            PLiniaDruk q = Lines(n, "q" + std::to_string(count_++) + "-");
            d.AddLinia(q);
            EXPECT_FALSE(q);  // taken over
            EXPECT_TRUE(d.Drukuj());
        }
        EXPECT_TRUE(d.Done());
        return out;
    }
    int count_ = 0;
};

TEST_F(Printout, EmptyTestIsOnePageWithoutBanner) {
    EXPECT_EQ(Print({}), LineEnds(61) + PageNumber(1) + kPageEnd);
}

TEST_F(Printout, OneQuestionFollowedByTwoEmptyLines) {
    EXPECT_EQ(Print({3}),
              kBanner + Text(3, "q0-") + LineEnds(2) + LineEnds(56) + PageNumber(1) + kPageEnd);
}

TEST_F(Printout, QuestionThatDoesNotFitStartsANewPage) {
    // Lines 3..24 and 25..46 take two questions; the third would end on
    // line 67, so it moves to page 2.
    const std::string page1 = kBanner + Text(20, "q0-") + LineEnds(2) + Text(20, "q1-") +
                              LineEnds(2) + LineEnds(17) + PageNumber(1) + kPageEnd;
    const std::string page2 =
        kBanner + Text(20, "q2-") + LineEnds(2) + LineEnds(39) + PageNumber(2) + kPageEnd;
    EXPECT_EQ(Print({20, 20, 20}), page1 + page2);
}

TEST_F(Printout, QuestionFillingThePageExactlyGetsNoGap) {
    // 61 lines end on line 64: no room for the two empty lines, and the
    // page holds nothing more.
    EXPECT_EQ(Print({61, 1}), kBanner + Text(61, "q0-") + PageNumber(1) + kPageEnd + kBanner +
                                  Text(1, "q1-") + LineEnds(2) + LineEnds(58) + PageNumber(2) +
                                  kPageEnd);
}

TEST_F(Printout, QuestionLongerThanAPageRunsOnWithoutAnEmptyPageBeforeIt) {
    // First in the printout: no page is left empty, no banner is doubled.
    const std::string s = Print({70, 2});
    EXPECT_EQ(s, kBanner + Text(70, "q0-") + PageNumber(1) + kPageEnd + kBanner + Text(2, "q1-") +
                     LineEnds(2) + LineEnds(57) + PageNumber(2) + kPageEnd);
}

TEST_F(Printout, QuestionLongerThanAPageAfterOthersStartsItsOwnPage) {
    const std::string s = Print({2, 70, 1});
    EXPECT_EQ(s, kBanner + Text(2, "q0-") + LineEnds(2) + LineEnds(57) + PageNumber(1) + kPageEnd +
                     kBanner + Text(70, "q1-") + PageNumber(2) + kPageEnd + kBanner +
                     Text(1, "q2-") + LineEnds(2) + LineEnds(58) + PageNumber(3) + kPageEnd);
}

TEST_F(Printout, PageNumbersAreCenteredByIntegerHalving) {
    EXPECT_EQ(PageNumber(9).find('-'), 37u);
    EXPECT_EQ(PageNumber(42).find('-'), 37u);
    EXPECT_EQ(PageNumber(100).find('-'), 36u);
    // 101 questions of 59 lines: one page each.
    std::string out;
    PLiniaDruk L;
    TDruk d(L, std::make_unique<CapturePort>(&out));
    // 59 lines and the two empty ones make 61, so each question fills its page and no padding
    // follows.
    for (int i = 0; i < 101; ++i) {
        PLiniaDruk q = Lines(59);
        d.AddLinia(q);
        d.Drukuj();
    }
    ASSERT_TRUE(d.Done());
    EXPECT_EQ(d.NrStrony(), 101);
    for (int p : {1, 10, 99, 100, 101})
        EXPECT_NE(out.find("\r\n" + PageNumber(p) + kPageEnd), std::string::npos) << p;
    // The last 45 bytes are 36 spaces, 7 characters of number and dashes, and 2 of page end.
    EXPECT_EQ(out.substr(out.size() - 45), std::string(36, ' ') + "- 101 -" + kPageEnd);
}

TEST_F(Printout, TextBeyondColumn80IsDropped) {
    std::string out;
    PLiniaDruk L =
        NewPItem(std::string(50, 'a'), NewPItem(std::string(50, 'b'), NewPLine(nullptr)));
    TDruk d(L, std::make_unique<CapturePort>(&out));
    d.Drukuj();
    d.Done();
    // The limit counts along the line, not per piece: 50 + 30 = 80 columns, and the line end makes
    // 82 bytes.
    EXPECT_EQ(out.substr(kBanner.size(), 82), std::string(50, 'a') + std::string(30, 'b') + "\r\n");
}

TEST_F(Printout, ControlSetDecidesPageAndLineSequences) {
    const TDrukType saved = Znaki;
    Znaki = TDrukType{"<SP>", "<EP>", "<SL>", "<EL>", "<IN>"};
    std::string out;
    {
        PLiniaDruk L = Lines(1);
        TDruk d(L, std::make_unique<CapturePort>(&out));
        d.Drukuj();
    }  // finished by the destructor
    // Restored only after the block, since the destructor still has the end of the page to send.
    Znaki = saved;
    std::string lines;
    // One line break comes from the text and 60 are padding; the banner keeps its own CR LF
    // whatever the control set.
    for (int i = 0; i < 61; ++i) lines += "<EL><SL>";
    EXPECT_EQ(out, "<IN><SP>" + kBanner + "linia1" + lines + PageNumber(1) + "<EP>");
}

TEST_F(Printout, FailingPrinterStopsEverythingAndSaysWhy) {
    std::string out;
    PLiniaDruk L;
    auto port = std::make_unique<CapturePort>(&out, 100);
    CapturePort* p = port.get();
    TDruk d(L, std::move(port));
    PLiniaDruk q = Lines(20);
    d.AddLinia(q);
    EXPECT_FALSE(d.Drukuj());
    // The first failure is final: the later question and Done add no byte, and the reason can
    // still be read at the end.
    const std::size_t sent = out.size();
    PLiniaDruk q2 = Lines(5);
    d.AddLinia(q2);
    EXPECT_FALSE(d.Drukuj());
    EXPECT_FALSE(d.Done());
    EXPECT_EQ(out.size(), sent);
    EXPECT_LE(sent, 100u);
    EXPECT_EQ(d.error(), "brak papieru");
    EXPECT_TRUE(p->closed());
}

TEST(PrintList, TextPiecesAreConvertedToTheCurrentStandard) {
    plStandard = plLatin;
    PLiniaDruk l = NewPItem(MZ("ąb"), NewPLine(nullptr));
    // The list keeps its Latin-2 code although the standard changes here, because NewPItem
    // converts the text at once.
    plStandard = plNPL;
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Command, TLiniaDruk::kTekst);
    // The literal is split because b is a hex digit and would be read as part of the escape.
    EXPECT_EQ(l->Name,
              "\xA5"
              "b");
    ASSERT_TRUE(l->Next);
    EXPECT_EQ(l->Next->Command, TLiniaDruk::kNowaLinia);
    EXPECT_FALSE(l->Next->Next);
}

TEST(PrintList, EmptyTextMakesNoPiece) {
    PLiniaDruk l = NewPItem("", NewPLine(nullptr));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Command, TLiniaDruk::kNowaLinia);
    DisposePItem(l);
    EXPECT_FALSE(l);
}

TEST(PrintList, VeryLongListIsReleasedWithoutRecursion) {
    PLiniaDruk l;
    // Each piece owns the next, so releasing them by nested calls would take stack space for each
    // of the million.
    for (int i = 0; i < 1000000; ++i) l = NewPLine(std::move(l));
    DisposePItem(l);
    EXPECT_FALSE(l);
}

}  // namespace
}  // namespace mtw
