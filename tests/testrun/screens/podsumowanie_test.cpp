// The summary at the end of a test: the totals, the grade from the test's
// scale, and the record written just before it.

#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"
#include "platform/ui/msghook.h"
#include "run_fixture.h"

namespace mtw {
namespace {

// Plays whole test runs with scripted answers and checks the closing message, with its points won,
// points possible and grade, along with the record on disk. The questions go into kol, the
// student's data and the answers are queued, and Run plays them; the text of the summary then
// waits in messages. The points windows between questions are not messages, so a single entry
// there is the summary.
class PodsumowanieTest : public testing::RunTest {};

TEST_F(PodsumowanieTest, TotalsAndGradeFollowTheScale) {
    // The thresholds run from grade 6 down to grade 2, and reaching one is enough: 3 of 4 is 75
    // per cent, grade 4; 4 of 9 is about 44, below 50, grade 1.
    const TOceny domyslna{95, 90, 75, 60, 50};
    struct Case {
        const char* name;
        std::vector<uint8_t> maxes;
        std::string keys;
        TOceny oceny;
        const char* expected;
    } cases[] = {
        {"all points", {2, 2, 2}, "222", domyslna, "6 punktów z 6\rOcena: 6"},
        {"no points", {2, 2}, "00", domyslna, "0 punktów z 4\rOcena: 1"},
        {"exactly the threshold of 2", {2, 2}, "20", domyslna, "2 punktów z 4\rOcena: 2"},
        {"just under the threshold of 2", {7, 2}, "40", domyslna, "4 punktów z 9\rOcena: 1"},
        {"exactly the threshold of 4", {4}, "3", domyslna, "3 punktów z 4\rOcena: 4"},
        {"the maximum grows by each question's own", {3, 1}, "11", domyslna,
         "2 punktów z 4\rOcena: 2"},
        {"questions worth nothing", {0, 0}, "00", domyslna, "0 punktów z 0\rOcena: 1"},
        {"a scale that gives 2 for 0 per cent", {2}, "0", {95, 90, 75, 60, 0},
         "0 punktów z 2\rOcena: 2"},
        {"another scale", {10}, "8", {100, 80, 60, 40, 20}, "8 punktów z 10\rOcena: 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        nag.SetOceny(c.oceny);
        Pytania(c.maxes);
        Uczen();
        Odpowiedzi(c.keys);
        EXPECT_EQ(Run(false), cmOK);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(MazoviaToUtf8(messages[0].text), c.expected);
        EXPECT_EQ(messages[0].options, mfInformation | mfOKButton);
    }
}

TEST_F(PodsumowanieTest, WithoutAnOptionsHeaderTheDefaultScaleGrades) {
    Pytania({4});
    Uczen();
    Odpowiedzi("3");
    HelpCtxDl = 7;
    // Run would put nag in place of a null header, so the window is built here directly.
    auto okno = TTstWybT::Init(&kol, nullptr, false, "A.MTW");
    ASSERT_TRUE(okno);
    EXPECT_EQ(WykonajOknoDialogowe(std::move(okno)), cmOK);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(MazoviaToUtf8(messages[0].text), "3 punktów z 4\rOcena: 4");
}

TEST_F(PodsumowanieTest, RecordHoldsTheSummarysTotalsWhenItIsShownAndTheWindowIsHidden) {
    Pytania({2, 2, 2});
    Uczen();
    Odpowiedzi("210");
    RUczen przy_podsumowaniu;
    // Starts true so that a summary that never came would fail the check below.
    bool okno_widoczne = true;
    MessageHandler stary = SetMessageHandler([&](const std::string& text, uint16_t options) {
        messages.push_back({text, options, nullptr});
        przy_podsumowaniu = Rekord();
        okno_widoczne = Zase && Zase->GetState(sfVisible);
        return uint16_t{cmOK};
    });
    EXPECT_EQ(Run(false), cmOK);
    // The handler refers to locals of this test and must not outlive them.
    SetMessageHandler(std::move(stary));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(MazoviaToUtf8(messages[0].text), "3 punktów z 6\rOcena: 2");
    EXPECT_EQ(przy_podsumowaniu.Pkt, 3);
    EXPECT_EQ(przy_podsumowaniu.AllPkt, 6);
    EXPECT_FALSE(okno_widoczne) << "the summary is shown over the hidden window";
}

TEST_F(PodsumowanieTest, ARunEndedByItsQuestionWithCancelHasNoSummary) {
    Pytania({2, 2, 2});
    Uczen();
    // The pause lets the points window close first; a q typed while it is up would be lost.
    term->Type("2").Pause(1100).Type("q");
    EXPECT_EQ(Run(false), cmCancel);
    EXPECT_TRUE(messages.empty());
    // The record stays as the last points window left it.
    EXPECT_EQ(Rekord().Pkt, 2);
    // The maximum counts answered questions only: 2 after one of three, not 6.
    EXPECT_EQ(Rekord().AllPkt, 2);
}

}  // namespace
}  // namespace mtw
