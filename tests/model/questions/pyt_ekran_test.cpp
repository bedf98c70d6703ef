// The question screens laid out as the numbers say when they fit: window
// size and place, the counter, the texts, the buttons and their gaps, the
// labels, and the learning screens with their marked answers.

#include <gtest/gtest.h>

#include "model/pyt_uklad.h"
#include "polish/plstd.h"
#include "pyt_fixture.h"

namespace mtw::testing {
namespace {

// The tests lay a question out in a window and compare the bounds, texts and buttons with numbers
// worked out by hand. Most read the views straight after Testuj, Naucz or Naucz_Pokaz_Odp, with no
// modal run. Where colours or screen text matter, a check is queued on the terminal and Exec draws
// the window, with a last key to end the run. The fixture's header asks for capital letters, so
// tests of other labels bring a header of their own.
class EkranTest : public PytUiTest {};

// The window as the desktop centres one of w × h.
TRect Srodek(TPoint pulpit, int w, int h) {
    // Halves are rounded down, so an odd spare column goes to the right: 55 columns on a desktop
    // of 80 start at 12 and end at 67.
    const int x = (pulpit.x - w) / 2, y = (pulpit.y - h) / 2;
    return TRect(x, y, x + w, y + h);
}

TEST_F(EkranTest, AOneLineQuestionWithTwoOneLineAnswersMakesThirteenRows) {
    auto q = Pyt<TPyt_wyb>(RekordPl("Ile to 2+2?", {{"4", 1}, {"5", 0}}));
    OknoProby okno(*q, &naglowek, Tryb::kBrak);
    q->Testuj(okno);
    // Thirteen rows are 2 above the text, 1 + 1 for the question and its gap, 2 * (1 + 1) for the
    // answers, and 5 for the controls.
    EXPECT_EQ(okno.GetBounds(), Srodek(Pulpit(), 55, 13));
    EXPECT_EQ(okno.Counter->GetBounds(), TRect(5, 12, 20, 13));
    ASSERT_NE(okno.Tytul, nullptr);
    EXPECT_EQ(okno.Tytul->GetBounds(), TRect(4, 2, 51, 3));
    // The first line of a question is indented by four spaces, which are part of the view's text.
    EXPECT_EQ(okno.Tytul->GetText(), "    Ile to 2+2?");
    ASSERT_NE(okno.Odp[0], nullptr);
    ASSERT_NE(okno.Odp[1], nullptr);
    EXPECT_EQ(okno.Odp[2], nullptr);
    EXPECT_EQ(okno.Odp[0]->GetBounds(), TRect(4, 4, 51, 5));
    EXPECT_EQ(okno.Odp[1]->GetBounds(), TRect(4, 6, 51, 7));
    EXPECT_EQ(okno.Odp[0]->GetText(), "A) 4");
    EXPECT_EQ(okno.Odp[1]->GetText(), "B) 5");
    for (int i = 0; i < 2; ++i) {
        auto* t = dynamic_cast<TTytulPyt*>(okno.Odp[i]);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->Wybrane);
    }
    EXPECT_EQ(okno.InputLine[0], nullptr);
    // Nothing scrolls: no bar to be seen.
    TPrzewijanie* pasek = TPrzewijanie::Znajdz(okno);
    ASSERT_NE(pasek, nullptr);
    EXPECT_FALSE(pasek->state & sfVisible);
}

TEST_F(EkranTest, ButtonsSpreadEvenlyOverTheWidth) {
    struct Case {
        int answers;
        uint8_t rozmiar;
        int width;
        int gap;
        std::vector<int> columns;
    };
    // In these cases the gap is (width - 1 - 8 * answers) / (answers + 1), rounded down. Two
    // buttons on 55 columns leave 38, and 38 / 3 gives 12, so they start at 12 and at 12 + 8 + 12
    // = 32. A rozmiar of 0 means the usual width of 55.
    const Case cases[] = {
        {4, 0, 55, 4, {4, 16, 28, 40}},
        {2, 0, 55, 12, {12, 32}},
        {3, 0, 55, 7, {7, 22, 37}},
        {1, 0, 55, 23, {23}},
        // A width given by the question that still fits its buttons.
        {2, 30, 30, 4, {4, 16}},
        {4, 70, 70, 7, {7, 22, 37, 52}},
    };
    for (const Case& c : cases) {
        // One number names the case: 4 answers at width 70 trace as 4070.
        SCOPED_TRACE(c.answers * 1000 + c.rozmiar);
        std::vector<std::pair<std::string, uint8_t>> odp;
        for (int i = 0; i < c.answers; ++i) odp.push_back({std::string(1, char('p' + i)), 1});
        auto q = Pyt<TPyt_wyb>(RekordPl("Pytanie", odp, c.rozmiar));
        OknoProby okno(*q, &naglowek, Tryb::kBrak);
        q->Testuj(okno);
        const int H = 2 + 2 + 2 * c.answers + 5;
        EXPECT_EQ(okno.GetBounds(), Srodek(Pulpit(), c.width, H));
        // RPrz is not a member of the window, so it is read right after the layout that set it.
        EXPECT_EQ(RPrz, c.gap);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            TButton* b = okno.Przycisk[i];
            if (i >= c.answers) {
                EXPECT_EQ(b, nullptr);
                continue;
            }
            ASSERT_NE(b, nullptr);
            const int x = c.columns[static_cast<std::size_t>(i)];
            EXPECT_EQ(b->GetBounds(), TRect(x, H - 4, x + 8, H - 2));
            // Answer i is tied to its button by the command, so cmA and the ones after it must
            // stay consecutive.
            EXPECT_EQ(b->command, cmA + i);
            EXPECT_EQ(b->flags & bfDefault, bfDefault);
            EXPECT_EQ(b->title, std::string("~") + char('A' + i) + "~)");
        }
    }
}

TEST_F(EkranTest, LabelsFollowTheTestsOptions) {
    struct Case {
        bool litera, duze;
        const char* labels[2];
        const char* buttons[2];
    };
    // The litera option picks letters or digits, and duze matters only for letters, so the last
    // two cases expect the same labels.
    const Case cases[] = {
        {true, true, {"A) tak", "B) nie"}, {"~A~)", "~B~)"}},
        // Small letters on the answers, the buttons keep the capitals.
        {true, false, {"a) tak", "b) nie"}, {"~A~)", "~B~)"}},
        {false, true, {"1) tak", "2) nie"}, {"~1~)", "~2~)"}},
        {false, false, {"1) tak", "2) nie"}, {"~1~)", "~2~)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels[0]);
        TNag nag;
        nag.SetLit(c.litera);
        nag.SetDLit(c.duze);
        auto q = Pyt<TPyt_wyb>(RekordPl("Czy?", {{"tak", 1}, {"nie", 0}}));
        OknoProby okno(*q, &nag, Tryb::kBrak);
        q->Naucz(okno);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(okno.Odp[i]->GetText(), c.labels[i]);
            EXPECT_EQ(okno.Przycisk[i]->title, c.buttons[i]);
        }
    }
}

TEST_F(EkranTest, SmallLettersOnTheScreen) {
    TNag nag;
    nag.SetDLit(false);
    auto q = Pyt<TPyt_wyb>(RekordPl("Czy?", {{"tak", 1}, {"nie", 0}}));
    OknoProby okno(*q, &nag, Tryb::kTest);
    q->Testuj(okno);
    term->Then([&] {
        const std::string s = Wiersze(*term, okno);
        EXPECT_NE(s.find("a) tak"), std::string::npos) << s;
        EXPECT_NE(s.find("b) nie"), std::string::npos) << s;
        // A capital "A)" can come only from a button here, since the answer itself is labelled
        // with a small letter.
        EXPECT_NE(s.find("A)"), std::string::npos) << s;
        EXPECT_NE(s.find(" 1 z 4 "), std::string::npos) << s;
    });
    term->Type("b");
    EXPECT_EQ(Exec(&okno), cmOK);
    EXPECT_EQ(q->IlePkt(), 0);
}

TEST_F(EkranTest, TheLearningAnswerMarksTheRewardedAnswersUnderOneWideButton) {
    auto q = Pyt<TPyt_wyb>(RekordPl("Pytanie", {{"dobra", 2}, {"zla", 0}, {"pol", 1}}));
    OknoProby okno(*q, &naglowek, Tryb::kOdpowiedz);
    q->Naucz(okno);
    // Kept from the question screen, so that the answer screen can be shown to take the same place
    // and, through teksty, the same texts.
    const TRect przed = okno.GetBounds();
    std::vector<std::string> teksty;
    for (int i = 0; i < 3; ++i) teksty.push_back(okno.Odp[i]->GetText());
    // The test run takes the question's views away before the next screen.
    for (auto*& v : okno.Odp) {
        // The loop variable is a reference, so clearing it empties the window's own slot. No
        // pointer to a destroyed view is left for the next layout or for the checks below.
        if (v) okno.Destroy(v);
        v = nullptr;
    }
    okno.Destroy(okno.Tytul);
    okno.Tytul = nullptr;
    for (auto*& b : okno.Przycisk) {
        if (b) okno.Destroy(b);
        b = nullptr;
    }
    q->Naucz_Pokaz_Odp(okno);
    EXPECT_EQ(okno.GetBounds(), przed);
    // Points of 2, 0 and 1 mark the first and third answers: a partly rewarded answer is marked as
    // well, not just the best one.
    const bool marked[] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* t = dynamic_cast<TTytulPyt*>(okno.Odp[i]);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetText(), teksty[static_cast<std::size_t>(i)]);
        EXPECT_EQ(t->Wybrane, marked[i]);
    }
    const int W = okno.size.x, H = okno.size.y;
    ASSERT_NE(okno.Przycisk[0], nullptr);
    EXPECT_EQ(okno.Przycisk[1], nullptr);
    // The button leaves five columns free on each side, so in a window 55 wide it runs from 5 to
    // 50.
    EXPECT_EQ(okno.Przycisk[0]->GetBounds(), TRect(5, H - 4, W - 5, H - 2));
    EXPECT_EQ(okno.Przycisk[0]->command, cmA);
    EXPECT_EQ(okno.Przycisk[0]->flags & bfDefault, bfDefault);
    EXPECT_EQ(okno.Przycisk[0]->title, PS(plMazovia, MZ("~Wciśńij dowolny klawisz~")));
    // The gap is still the one for three answer buttons, (55 - 1 - 24) / 4 = 7, although one wide
    // button is shown.
    EXPECT_EQ(RPrz, 7);
    // The marked answers take the frame's colour, the others the text's.
    term->Then([&] {
        // Column 3 lies just past the three-character label, so the colour is read from the
        // answer's own first letter.
        const TPoint a = okno.Odp[0]->MakeGlobal({3, 0});
        const TPoint b = okno.Odp[1]->MakeGlobal({3, 0});
        EXPECT_EQ(term->Attr(a.x, a.y), okno.Odp[0]->MapColor(1));
        EXPECT_NE(term->Attr(a.x, a.y), term->Attr(b.x, b.y));
    });
    term->Type("x");
    EXPECT_EQ(Exec(&okno), cmOK);
    EXPECT_EQ(okno.odpowiedzi, 1);
}

}  // namespace
}  // namespace mtw::testing
