// The points window: what it shows, that it closes by itself after just
// over a second, and that nothing the student does closes or holds it.

#include "platform/base/mazovia.h"
#include "run_fixture.h"

namespace mtw {
namespace {

class PktDialTest : public testing::RunTest {};

TEST_F(PktDialTest, TextIsThePointsOfTheAnswerOutOfTheQuestionsMaximum) {
    EXPECT_EQ(PktText(2, 3), "\3" "2 pkt. z 3 pkt.");
    EXPECT_EQ(PktText(0, 255), "\3" "0 pkt. z 255 pkt.");
}

TEST_F(PktDialTest, ShowsTheAnswerCentredAndTheTotalsOnItsCounter) {
    Pytania({3, 3, 3});
    Uczen();
    term->Type("1");  // 1 of 3 first
    term->Pause(1100);
    term->Type("2").Then([this] {
        TPktDial* d = Punkty();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->GetBounds(), TRect(25, 2, 55, 5));
        EXPECT_EQ(d->helpCtx, 7);
        EXPECT_EQ(d->flags & wfClose, 0);
        EXPECT_EQ(d->Title(), "");
        ASSERT_TRUE(d->Counter);
        EXPECT_EQ(d->Counter->GetBounds(), TRect(2, 2, 20, 3));
        // The totals include the answer just given.
        EXPECT_EQ(d->Counter->Current, 3);
        EXPECT_EQ(d->Counter->Count, 6);
        // Centred in the 28 columns of the interior: 15 characters from
        // column 7 of the window on.
        const TPoint at = d->MakeGlobal({0, 1});
        EXPECT_EQ(term->Text(at.x + 1, at.y, 28), "      2 pkt. z 3 pkt.       ");
    });
    term->Pause(1100).Type("0");
    EXPECT_EQ(Run(false), cmOK);
}

TEST_F(PktDialTest, ClosesItselfJustAfterOneSecondWhateverTheStudentDoes) {
    struct Case {
        const char* name;
        std::function<void(HeadlessTerminal&)> script;
    };
    const Case cases[] = {
        {"nothing", [](HeadlessTerminal&) {}},
        {"keys", [](HeadlessTerminal& t) { t.Key(kbEsc).Key(kbEnter).Type("1 ").Key(kbAltO); }},
        {"clicks", [](HeadlessTerminal& t) { t.Click(30, 3).Click(0, 0).Click(40, 10); }},
        {"commands",
         [](HeadlessTerminal& t) {
             t.Then([] { TProgram::application->PutEvent(TEvent::Command(cmCancel)); });
             t.Pause(1);
             t.Then([] { TProgram::application->PutEvent(TEvent::Command(cmOK)); });
             t.Pause(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script(*term);
        const uint64_t start = term->NowMs();
        auto d = std::make_unique<TPktDial>(TRect(25, 2, 55, 5), PktText(1, 2), 1, 2);
        EXPECT_EQ(WykonajOknoDialogowe(std::move(d)), cmCancel);
        const uint64_t shown = term->NowMs() - start;
        EXPECT_GT(shown, 1000u);
        EXPECT_LE(shown, 1100u);
    }
}

TEST_F(PktDialTest, KeysDuringTheWindowAreLostNotLeftForTheNextQuestion) {
    Pytania({3, 3});
    Uczen();
    term->Type("2").Then([] { EXPECT_TRUE(Punkty()); });
    // A key that would answer the next question, and the keys that close
    // dialogs.
    term->Type("1").Key(kbEsc).Key(kbEnter);
    term->Pause(900).Then([] {
        EXPECT_TRUE(Punkty()) << "still up after 0.9 s";
        EXPECT_EQ(Zase->Ktore, 1);
    });
    term->Pause(200).Then([] {
        EXPECT_FALSE(Punkty()) << "gone after 1.1 s";
        EXPECT_EQ(Zase->Ktore, 2);
        EXPECT_FALSE(Zase->EndPyt) << "the next question waits for its answer";
    });
    term->Type("3");
    EXPECT_EQ(Run(false), cmOK);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(MazoviaToUtf8(messages[0].text), "5 punktów z 6\rOcena: 4");
}

}  // namespace
}  // namespace mtw
