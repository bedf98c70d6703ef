// The run window: the order of the questions, the advance, the learning
// run's repetition and its Esc, the points windows between the questions,
// and a window without questions.

#include <algorithm>
#include <numeric>

#include "platform/base/mazovia.h"
#include "run_fixture.h"

namespace mtw {
namespace {

using testing::Ekran;

// Checks the run window, mostly through the log of screens that the test questions keep, one entry
// per screen with its kind, question and counter number. Init builds the window, sets Zase and,
// for a test with questions, runs the student data dialog, so Uczen has to be queued before it; a
// learning run asks for no data. Run then executes the window and plays the queued answers. Other
// tests build the window without running it, to read the order table or to call Zmieszaj by
// itself.
class TstWybTTest : public testing::RunTest {};

// Keeps the order of the log, so the ids come out as the screens were shown.
std::vector<int> Ids(const std::vector<Ekran>& log, char rodzaj) {
    std::vector<int> out;
    for (const Ekran& e : log)
        if (e.rodzaj == rodzaj) out.push_back(e.id);
    return out;
}

TEST_F(TstWybTTest, WindowIsTheFiftyFiveByTenTestWindowWithItsCounter) {
    Pytania({1, 1, 1});
    auto okno = TTstWybT::Init(&kol, &nag, true, "");
    ASSERT_TRUE(okno);
    EXPECT_EQ(Zase, okno.get());
    EXPECT_EQ(okno->size, (TPoint{55, 10}));
    EXPECT_EQ(okno->options & ofCentered, ofCentered);
    EXPECT_EQ(okno->flags & wfClose, 0);
    EXPECT_EQ(okno->Title(), "Test");
    ASSERT_TRUE(okno->Counter);
    EXPECT_EQ(okno->Counter->GetBounds(), TRect(5, 9, 20, 10));
    EXPECT_EQ(okno->Counter->Count, 3);
    EXPECT_EQ(okno->Counter->Current, 1);
    // Before the window runs no question is up: Ktore is 0, EndPyt is set and Pyt is null,
    // although the counter already shows 1.
    EXPECT_EQ(okno->Ktore, 0);
    EXPECT_TRUE(okno->EndPyt);
    EXPECT_FALSE(okno->CzyKoniec);
    EXPECT_EQ(okno->Pyt, nullptr);
    EXPECT_EQ(okno->Naglowek, &nag);
    okno.reset();
    EXPECT_EQ(Zase, nullptr) << "a destroyed window must not stay the running one";
}

TEST_F(TstWybTTest, TestInCollectionOrderCountsOneToN) {
    nag.SetLos(false);
    Pytania({2, 2, 2, 2});
    Uczen();
    Odpowiedzi("1202");
    EXPECT_EQ(Run(false), cmOK);
    const std::vector<Ekran> expected{{'T', 1, 1}, {'T', 2, 2}, {'T', 3, 3}, {'T', 4, 4}};
    EXPECT_EQ(log, expected);
}

TEST_F(TstWybTTest, RandomOrderTestAsksEachQuestionOnceInTheShuffledOrder) {
    nag.SetLos(true);
    Pytania({1, 1, 1, 1, 1, 1});
    std::vector<uint16_t> P;
    // Mieszaj starts from the fixed seed at each call, so this one gives the very order the window
    // will draw later. P[0] is unused, hence P[k] is compared with log[k - 1].
    Mieszaj(P, 6);  // the same seed as the run's
    Uczen();
    Odpowiedzi("111111");
    EXPECT_EQ(Run(false), cmOK);
    ASSERT_EQ(log.size(), 6u);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(log[k - 1].id, P[k]) << k;
        EXPECT_EQ(log[k - 1].licznik, k) << "the counter shows the position";
    }
    std::vector<int> ids = Ids(log, 'T');
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(TstWybTTest, OrderTableOnlyForRandomTestsAndEveryLearningRun) {
    Pytania({1, 1, 1, 1, 1});
    struct Case {
        bool losowanie, nauka, tablica;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "losowanie " << c.losowanie << " nauka " << c.nauka);
        nag.SetLos(c.losowanie);
        // Only a test runs the data dialog in Init; keys queued for a learning run would be left
        // over for the next case.
        if (!c.nauka) Uczen();
        auto okno = TTstWybT::Init(&kol, &nag, c.nauka, "A.MTW");
        ASSERT_TRUE(okno);
        if (!c.tablica) {
            EXPECT_TRUE(okno->P.empty());
            continue;
        }
        // Five questions and the unused place 0. Init fills the table, so it can be read without
        // running the window.
        ASSERT_EQ(okno->P.size(), 6u);
        std::vector<uint16_t> kolejnosc(okno->P.begin() + 1, okno->P.end());
        std::sort(kolejnosc.begin(), kolejnosc.end());
        EXPECT_EQ(kolejnosc, (std::vector<uint16_t>{1, 2, 3, 4, 5}));
    }
}

TEST_F(TstWybTTest, LearningRunRepeatsEveryWronglyAnsweredQuestionUntilItIsRight) {
    nag.SetLos(false);  // a learning run shuffles all the same
    Pytania({1, 1, 1, 1});
    // Each question is answered wrongly when first asked, rightly later;
    // one key for each answer and each acknowledgement: 3 per question.
    for (int i = 0; i < 12; ++i) term->Type("x");
    EXPECT_EQ(Run(true), cmOK);
    // Four questions with three screens each: asked, correct answer shown, asked again.
    ASSERT_EQ(log.size(), 12u);
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].rodzaj != 'O') continue;
        SCOPED_TRACE(i);
        // The correct answer follows the wrong one at once, counter unchanged.
        ASSERT_GT(i, 0u);
        EXPECT_EQ(log[i - 1].rodzaj, 'N');
        EXPECT_EQ(log[i - 1].id, log[i].id);
        EXPECT_EQ(log[i - 1].licznik, log[i].licznik);
    }
    const std::vector<int> pytane = Ids(log, 'N');
    const std::vector<int> pokazane = Ids(log, 'O');
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(std::count(pytane.begin(), pytane.end(), id), 2);
        EXPECT_EQ(std::count(pokazane.begin(), pokazane.end(), id), 1);
    }
    // The run ends at the last position with every question right once.
    EXPECT_EQ(log.back().rodzaj, 'N');
    // The position moves on only after a right answer, so the counter ends at 4 although eight
    // questions were asked.
    EXPECT_EQ(log.back().licznik, 4);
    EXPECT_TRUE(messages.empty()) << "a learning run ends without a word";
    EXPECT_FALSE(SaWyniki());
}

TEST_F(TstWybTTest, WrongAnswerAtTheLastPositionIsAskedAgainUntilRight) {
    Pytania({2});
    // 0 points: wrong; the answer is shown; again wrong; again shown; then 2.
    term->Type("0").Type(" ").Type("0").Type(" ").Type("2");
    EXPECT_EQ(Run(true), cmOK);
    // With one question there is no later position to move it to, so it comes back at position 1;
    // five keys go with five screens.
    const std::vector<Ekran> expected{
        {'N', 1, 1}, {'O', 1, 1}, {'N', 1, 1}, {'O', 1, 1}, {'N', 1, 1}};
    EXPECT_EQ(log, expected);
}

TEST_F(TstWybTTest, AnyPointsCountAsRightInALearningRun) {
    Pytania({2, 2});
    // 1 of 2 points moves on without showing the correct answer; it takes 0 points to be wrong.
    term->Type("1").Type("1");
    EXPECT_EQ(Run(true), cmOK);
    EXPECT_EQ(Ids(log, 'O'), std::vector<int>{});
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TstWybTTest, ZmieszajMovesTheCurrentQuestionToItsOwnOrALaterPosition) {
    Pytania({1, 1, 1, 1, 1, 1});
    auto okno = TTstWybT::Init(&kol, &nag, true, "");
    ASSERT_TRUE(okno);
    // Questions numbered like their positions make a move easy to read: when k = 3 is swapped with
    // position 5 the table becomes 0, 1, 2, 5, 4, 3, 6, two places differ and reached[5] is set.
    const std::vector<uint16_t> start{0, 1, 2, 3, 4, 5, 6};
    for (uint16_t k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        std::vector<bool> reached(7, false);
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            // The table and the position are put back for each seed, so that each call of Zmieszaj
            // is judged by itself and not on top of earlier swaps.
            okno->P = start;
            okno->Ktore = k;
            SetRandomSeedForTest(seed);
            Randomize();
            okno->Zmieszaj();
            EXPECT_EQ(okno->Ktore, k);
            int moved = 0;
            for (uint16_t i = 1; i <= 6; ++i) {
                if (okno->P[i] == start[i]) continue;
                ++moved;
                EXPECT_GE(i, k) << "earlier positions stay";
                if (okno->P[i] == k) reached[i] = true;
            }
            EXPECT_TRUE(moved == 0 || moved == 2) << "one swap at most";
            // No difference means the question kept its place, which counts as reaching its own
            // position k.
            if (moved == 0) reached[k] = true;
        }
        // Over the 60 seeds each position from k to 6 must come up at least once; for k = 6 that
        // is just its own.
        for (uint16_t i = k; i <= 6; ++i) EXPECT_TRUE(reached[i]) << "position " << i;
    }
}

TEST_F(TstWybTTest, EscEndsALearningRunAtOnceWithoutAWordOrARecord) {
    Pytania({1, 1, 1});
    // The right answer brings up the second question and Esc comes while that one waits, hence two
    // screens in the log.
    term->Type("1").Key(kbEsc);
    EXPECT_EQ(Run(true), cmCancel);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(SaWyniki());
}

TEST_F(TstWybTTest, EscWhileTheCorrectAnswerIsShownEndsTheLearningRunToo) {
    Pytania({1, 1});
    // The test question leaves Esc alone while its answer is shown, so it is the window that ends
    // the run.
    term->Type("0").Key(kbEsc);
    EXPECT_EQ(Run(true), cmCancel);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].rodzaj, 'O');
    EXPECT_TRUE(messages.empty());
}

TEST_F(TstWybTTest, EscInATestIsLeftToTheQuestionWhichSwallowsIt) {
    Pytania({1, 1});
    Uczen();
    // This Esc is played after the data dialog has closed, with the first question up. The
    // question clears the event and stays unanswered, so both answers are still needed.
    term->Key(kbEsc);
    Odpowiedzi("11");
    EXPECT_EQ(Run(false), cmOK);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TstWybTTest, NQuestionsShowNMinusOnePointsWindowsAndOneSummary) {
    for (int n : {1, 2, 5}) {
        SCOPED_TRACE(n);
        log.clear();
        punkty.clear();
        messages.clear();
        Pytania(std::vector<uint8_t>(static_cast<std::size_t>(n), 1));
        Uczen();
        Odpowiedzi(std::string(static_cast<std::size_t>(n), '1'));
        EXPECT_EQ(Run(false), cmOK);
        // For n = 1 the list is empty; for n = 5 it is true four times.
        EXPECT_EQ(punkty, std::vector<bool>(static_cast<std::size_t>(n - 1), true));
        // A points window after the last answer would have stayed a second.
        EXPECT_LT(PoOstatniej(), 1000u) << "no points window after the last answer";
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].options, mfInformation | mfOKButton);
    }
}

TEST_F(TstWybTTest, AButtonAnswersLikeAKey) {
    // Built by hand because Pytania leaves the button worth 0 points; here it gives 2.
    kol.Insert(std::make_unique<testing::TPytTest>(1, 2, &log, 2));
    Uczen();
    // The button exists only once the question has been built, so it is looked up inside the
    // callback.
    term->Then([this] { ClickOn(Zase->Przycisk[0]); });
    EXPECT_EQ(Run(false), cmOK);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(MazoviaToUtf8(messages[0].text), "2 punktów z 2\rOcena: 6");
}

TEST_F(TstWybTTest, EachNewQuestionReplacesThePreviousOnesViews) {
    nag.SetLos(false);
    Pytania({1, 1, 1});
    Uczen();
    auto zliczaj = [this](int pytanie) {
        // The number is captured by value, since the callback runs later, inside Run, when zliczaj
        // has long returned.
        term->Then([this, pytanie] {
            EXPECT_NE(term->Find("Pytanie " + std::to_string(pytanie)).first, -1);
            int teksty = 0;
            // A single TTytul means the previous question's views were taken out of the window and
            // not just painted over.
            for (TView* v : Zase->SubViews()) teksty += dynamic_cast<TTytul*>(v) != nullptr;
            EXPECT_EQ(teksty, 1) << "question " << pytanie;
            EXPECT_EQ(term->Find("Pytanie " + std::to_string(pytanie - 1)).first, -1);
        });
    };
    for (int k = 1; k <= 3; ++k) {
        zliczaj(k);
        term->Type("1");
        if (k < 3) term->Pause(1100);
    }
    EXPECT_EQ(Run(false), cmOK);
}

TEST_F(TstWybTTest, EnterThatNoQuestionTookMovesTheFocusOn) {
    auto pyt = std::make_unique<testing::TPytTest>(1, 1, &log);
    pyt->z_linia = true;
    // z_linia has to be set before this line, because the move leaves pyt empty.
    kol.Insert(std::move(pyt));
    term->Then([] {
        EXPECT_EQ(Zase->current, Zase->InputLine[0]);
    });
    // The question turns Enter down without clearing the event, so it is still there for the
    // window to act on.
    term->Key(kbEnter).Then([] {
        EXPECT_EQ(Zase->current, Zase->Przycisk[0]) << "on to the next control";
        EXPECT_EQ(Zase->Ktore, 1);
        EXPECT_FALSE(Zase->EndPyt);
    });
    term->Type("1");
    EXPECT_EQ(Run(true), cmOK);
    // One screen in the log: moving the focus did not build the question again.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TstWybTTest, WindowWithoutQuestionsRefusesToRunSaysWhyAndAsksNothing) {
    TCollection pusta;
    struct Case {
        const char* name;
        TCollection* kolekcja;
        bool nauka;
    } cases[] = {{"no test, test", nullptr, false},
                 {"no test, learning", nullptr, true},
                 {"empty test, test", &pusta, false},
                 {"empty test, learning", &pusta, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Run would replace a null collection or header with the fixture's own, so Init is called
        // directly.
        auto okno = TTstWybT::Init(c.kolekcja, nullptr, c.nauka, "PUSTY.MTW");
        ASSERT_TRUE(okno) << "no data dialog was scripted: none may run";
        EXPECT_EQ(okno->IlePyt(), 0);
        EXPECT_TRUE(okno->P.empty());
        // No key is scripted here either: the window has to end by itself.
        EXPECT_EQ(WykonajOknoDialogowe(std::move(okno)), cmCancel);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, MZ("Test nie zawiera pytań."));
        EXPECT_EQ(messages[0].options, mfInformation | mfOKButton);
        EXPECT_FALSE(SaWyniki()) << "no record for a test nobody took";
    }
    // Nothing was left behind for the views that run next.
    TEvent e;
    app->GetEvent(e);
    EXPECT_EQ(e.what, evNothing);
}

}  // namespace
}  // namespace mtw
