/*
 * Prints single questions and compares the result line by line. Record builds the question, Print
 * loads it into a question object and has it fill a PLiniaDruk list at a given width, and Printed
 * turns that list into strings. The letters that come out depend on the global plStandard, which
 * the fixture sets to plMazovia before each test and to plNPL after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/liniadruk.h"
#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/mazovia.h"
#include "polish/plstd.h"

namespace mtw {
namespace {

// The printed lines of a list: text pieces joined up to each line break. A
// list that does not end with a line break would leave a piece over.
std::vector<std::string> Printed(const PLiniaDruk& l) {
    std::vector<std::string> out;
    std::string cur;
    const TLiniaDruk* e = l.get();
    for (; e; e = e->Next.get()) {
        // A line break closes the line even when no text came before it, so two in a row give an
        // empty string; every other entry counts as text.
        if (e->Command == TLiniaDruk::kNowaLinia) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += e->Name;
        }
    }
    EXPECT_TRUE(cur.empty()) << "list does not end with a line break";
    return out;
}

Pytanie Record(const std::string& text, std::vector<std::pair<std::string, uint8_t>> answers) {
    Pytanie p;
    p.Pytanie = text;
    // Answers fill the slots from index 0 and the rest stay as a new Pytanie has them. The caller
    // must not pass more answers than Odpowiedzi holds.
    for (std::size_t i = 0; i < answers.size(); ++i) {
        p.Odpowiedzi[i].Odpowiedz = answers[i].first;
        p.Odpowiedzi[i].Pkt = answers[i].second;
    }
    return p;
}

template <class Q>
std::vector<std::string> Print(const Pytanie& rec, uint8_t width) {
    Q q;
    q.Zapisz(rec);
    q.Skalkuluj();
    PLiniaDruk l;
    q.Drukuj(l, width);
    return Printed(l);
}

class QuestionPrintout : public ::testing::Test {
  protected:
    void SetUp() override { plStandard = plMazovia; }
    void TearDown() override { plStandard = plNPL; }
};

TEST_F(QuestionPrintout, ChoiceQuestionPutsEachAnswerBehindACheckBox) {
    auto lines = Print<TPyt_wyb>(
        Record(MZ("Stolica Polski to"), {{MZ("Kraków"), 0}, {MZ("Warszawa"), 2}}), 40);
    EXPECT_EQ(lines, (std::vector<std::string>{MZ("Stolica Polski to"), " ", MZ("  [ ] Kraków"),
                                               "  [ ] Warszawa"}));
}

TEST_F(QuestionPrintout, WrittenQuestionPrintsABlankAsLongAsEachAnswer) {
    auto lines = Print<TPyt_Wpis>(
        Record(MZ("Stolica Polski to"), {{"Warszawa", 2}, {"W-wa", 1}, {MZ("Wawa"), 1}}), 40);
    EXPECT_EQ(lines, (std::vector<std::string>{MZ("Stolica Polski to"), " ", "  a)________",
                                               "  b)____", "  c)____"}));
}

TEST_F(QuestionPrintout, LongTextsWrapAndAnswersHangUnderTheirText) {
    const std::string q = "Ile to jest dwa razy dwa plus trzy razy trzy";
    const std::string a = "odpowiedz pierwsza bardzo dluga";
    auto choice = Print<TPyt_wyb>(Record(q, {{a, 1}, {"b", 0}}), 20);
    // The box "  [ ] " takes 6 of the 20 columns and leaves 14, so "odpowiedz " (10) has no room
    // for "pierwsza" (8) beside it. The blank at a break stays at the end of its line.
    EXPECT_EQ(choice, (std::vector<std::string>{
                          "Ile to jest dwa ", "razy dwa plus trzy ", "razy trzy", " ",
                          "  [ ] odpowiedz ", "      pierwsza ", "      bardzo dluga", "  [ ] b"}));
    auto written = Print<TPyt_Wpis>(Record("Q", {{std::string(30, 'x'), 1}}), 20);
    // "  a)" takes 4 columns and leaves 16 for underscores; the other 14 of the 30 go on the next
    // line, indented by 4.
    EXPECT_EQ(written,
              (std::vector<std::string>{"Q", " ", "  a)________________", "    ______________"}));
}

TEST_F(QuestionPrintout, EmptyQuestionTextStillPrintsOneEmptyLine) {
    auto lines = Print<TPyt_wyb>(Record("", {{"tak", 1}, {"nie", 0}}), 80);
    EXPECT_EQ(lines, (std::vector<std::string>{"", " ", "  [ ] tak", "  [ ] nie"}));
}

TEST_F(QuestionPrintout, OnlyAnswersInPlayArePrinted) {
    // The first empty answer ends the list: a3 is not printed although it has both text and
    // points.
    auto lines = Print<TPyt_wyb>(Record("Q", {{"a1", 1}, {"", 0}, {"a3", 2}}), 80);
    EXPECT_EQ(lines, (std::vector<std::string>{"Q", " ", "  [ ] a1"}));
    auto blanks = Print<TPyt_Wpis>(Record("Q", {{"", 1}, {"x", 1}}), 80);
    EXPECT_EQ(blanks, (std::vector<std::string>{"Q", " "}));
}

TEST_F(QuestionPrintout, PolishLettersFollowTheLetterStandard) {
    plStandard = plNPL;
    auto lines = Print<TPyt_wyb>(Record(MZ("Źdźbło"), {{MZ("żółw"), 1}}), 80);
    EXPECT_EQ(lines, (std::vector<std::string>{"Zdzblo", " ", "  [ ] zolw"}));
}

TEST_F(QuestionPrintout, LinesNeverExceedTheWidthEvenForFullLengthTexts) {
    const std::string longest(255, 'w');
    for (uint8_t width : {uint8_t{80}, uint8_t{40}, uint8_t{10}, uint8_t{3}}) {
        auto lines = Print<TPyt_wyb>(Record(longest, {{longest, 1}, {longest + " x", 1}}), width);
        // A width below 10 counts as 10, so 3 may give lines of up to 10 columns.
        const std::size_t w = std::max<std::size_t>(width, 10);
        for (const auto& l : lines) EXPECT_LE(l.size(), w);
        // Keeps the loop above from passing on an empty list. The 255 letters have no blank to
        // break at and need at least four lines even at width 80.
        EXPECT_GT(lines.size(), 5u);
    }
}

TEST_F(QuestionPrintout, BaseQuestionPrintsNothing) {
    TPyt_Wzor base;
    PLiniaDruk l;
    base.Drukuj(l, 80);
    EXPECT_FALSE(l);
    // A list left in the variable is dropped, not handed back as this
    // question's printout.
    l = NewPItem("stale", NewPLine(nullptr));
    base.Drukuj(l, 80);
    EXPECT_FALSE(l);
}

}  // namespace
}  // namespace mtw
