// The written-answer screens and the widths a question may ask for.

#include <gtest/gtest.h>

#include "model/pyt_uklad.h"
#include "polish/plstd.h"
#include "pyt_fixture.h"

namespace mtw::testing {
namespace {

class WpisEkranTest : public PytUiTest {};

// The text is 20 words of six characters. Eight words fill 48 columns and a ninth would pass 52,
// so the lines hold 8, 8 and 4 words, which is the 3 in d0 below. The record asks for a width of
// 200, yet the window stays 60 wide.
TEST_F(WpisEkranTest, TheQuestionStandsOverTheInputLineThatHoldsTheFocus) {
    // 120 characters wrap into three lines of at most 52.
    std::string tekst;
    for (int i = 0; i < 20; ++i) tekst += "slowo ";
    auto q = Pyt<TPyt_Wpis>(RekordPl(tekst, {{"Warszawa", 2}}, 200));
    OknoProby okno(*q, &naglowek, Tryb::kBrak);
    q->Testuj(okno);
    // Every row below the question is counted from d0. With d0 = 3 the window is 12 rows high: the
    // question takes rows 2 to 4, the input line row 7, and the counter lies on row 11, the bottom
    // frame.
    const int d0 = 3;
    const TPoint p = Pulpit();
    const int x = (p.x - 60) / 2, y = (p.y - (d0 + 9)) / 2;
    // Rozmiar plays no part here.
    EXPECT_EQ(okno.GetBounds(), TRect(x, y, x + 60, y + d0 + 9));
    EXPECT_EQ(okno.Counter->GetBounds(), TRect(5, d0 + 8, 20, d0 + 9));
    EXPECT_EQ(okno.Tytul->GetBounds(), TRect(4, 2, 56, d0 + 2));
    ASSERT_NE(okno.InputLine[0], nullptr);
    EXPECT_EQ(okno.InputLine[0]->GetBounds(), TRect(4, d0 + 4, 56, d0 + 5));
    EXPECT_EQ(okno.InputLine[0]->maxLen, 255);
    EXPECT_EQ(okno.current, okno.InputLine[0]);
    // A written answer is typed, so the screen must leave both the button and the answer slots
    // null; code that walks these arrays has to skip nulls.
    for (TButton* b : okno.Przycisk) EXPECT_EQ(b, nullptr);
    for (TTytul* t : okno.Odp) EXPECT_EQ(t, nullptr);
}

TEST_F(WpisEkranTest, LearningListsEveryAcceptedAnswerMarked) {
    auto q = Pyt<TPyt_Wpis>(RekordPl("Stolica Polski?", {{"Warszawa", 2}, {"warszawa", 1}}));
    OknoProby okno(*q, &naglowek, Tryb::kOdpowiedz);
    q->Naucz_Pokaz_Odp(okno);
    const TPoint p = Pulpit();
    // The height comes to 13 rows, so the acknowledge button below takes rows 9 and 10 and leaves
    // five columns free on either side of a 55-column window.
    const int h = 1 + 1 + 2 + 2 + 7;
    EXPECT_EQ(okno.GetBounds(), TRect((p.x - 55) / 2, (p.y - h) / 2, (p.x - 55) / 2 + 55,
                                      (p.y - h) / 2 + h));
    const char* labels[] = {"A) Warszawa", "B) warszawa"};
    for (int i = 0; i < 2; ++i) {
        auto* t = dynamic_cast<TTytulPyt*>(okno.Odp[i]);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetText(), labels[i]);
        EXPECT_TRUE(t->Wybrane);
    }
    EXPECT_EQ(okno.Odp[2], nullptr);
    ASSERT_NE(okno.Przycisk[0], nullptr);
    EXPECT_EQ(okno.Przycisk[0]->title, PS(plMazovia, MZ("Wciśńij dowolny klawisz")));
    EXPECT_EQ(okno.Przycisk[0]->GetBounds(), TRect(5, h - 4, 50, h - 2));
    // The button carries cmA, but the dialog still ends with cmOK when Enter is pressed, as the
    // last line checks.
    EXPECT_EQ(okno.Przycisk[0]->command, cmA);
    // The look at the screen is queued ahead of the key: once Enter has closed the dialog there
    // would be no window left to read.
    term->Then([&] {
        EXPECT_NE(Wiersze(*term, okno).find("dowolny klawisz"), std::string::npos);
    });
    term->Key(kbEnter);
    EXPECT_EQ(Exec(&okno), cmOK);
}

// Widths the system never stores itself: a window too narrow for its
// buttons is widened until every gap is at least one column; one wider than
// the desktop is narrowed to it and wrapped for it, so no line is cut.
TEST_F(WpisEkranTest, WidthsOutsideTheUsualRangeStillGiveAWholeScreen) {
    struct Case {
        uint8_t rozmiar;
        int answers;
        bool pokaz;
        int width;
    };
    // Buttons are eight columns wide. Four of them need 32 columns, the frame 2 and the five gaps
    // one each, so 39 is the least width; three give 30 and two give 21. One button would need
    // less, but the counter on the frame, which ends at column 20, keeps the window at 21.
    const Case cases[] = {
        {1, 4, false, 39}, {20, 4, false, 39}, {20, 2, false, 21}, {10, 3, false, 30},
        {1, 1, false, 21}, {20, 2, true, 36},  {255, 4, false, 80}, {200, 2, true, 80},
    };
    for (const Case& c : cases) {
        // The trace number packs the case into one integer: width 20, two answers, shown as
        // learning gives 2000 + 20 + 1 = 2021.
        SCOPED_TRACE(c.rozmiar * 100 + c.answers * 10 + c.pokaz);
        std::vector<std::pair<std::string, uint8_t>> odp;
        for (int i = 0; i < c.answers; ++i) odp.push_back({"odpowiedz " + std::to_string(i), 1});
        auto q = Pyt<TPyt_wyb>(RekordPl("Pytanie o cos dosc dlugie, by sie zawinelo", odp, c.rozmiar));
        OknoProby okno(*q, &naglowek, Tryb::kBrak);
        if (c.pokaz) {
            q->Naucz_Pokaz_Odp(okno);
        } else {
            q->Testuj(okno);
        }
        const TRect w = okno.GetBounds();
        EXPECT_EQ(w.Width(), c.width);
        EXPECT_GE(w.a.x, 0);
        EXPECT_GE(w.a.y, 0);
        EXPECT_LE(w.b.x, Pulpit().x);
        EXPECT_LE(w.b.y, Pulpit().y);
        if (!c.pokaz) {
            // RPrz is shared state that holds the gap of the screen laid out last, so it is read
            // right after Testuj and left alone for the learning screen.
            EXPECT_GE(RPrz, 1);
        }
        // The right edge of a rectangle is exclusive. Starting from 0, the left frame's column, a
        // strict comparison leaves at least one free column between two neighbouring buttons.
        int prawy = 0;
        for (TButton* b : okno.Przycisk) {
            if (!b) continue;
            const TRect r = b->GetBounds();
            EXPECT_GT(r.a.x, prawy);  // never touching the frame or each other
            EXPECT_GT(r.Width(), 0);
            prawy = r.b.x;
        }
        EXPECT_LT(prawy, w.Width() - 1);
        // Every text fits its view: no line is longer than the view is wide.
        std::vector<TTytul*> teksty(okno.Odp.begin(), okno.Odp.end());
        teksty.push_back(okno.Tytul);
        for (TTytul* t : teksty) {
            if (!t) continue;
            EXPECT_GE(t->origin.x, 1);
            EXPECT_LE(t->origin.x + t->size.x, w.Width() - 1);
            std::string s = t->GetText();
            std::size_t start = 0;
            int linie = 0;
            while (true) {
                const std::size_t e = s.find('\r', start);
                const std::string l = s.substr(start, e == std::string::npos ? e : e - start);
                EXPECT_LE(static_cast<int>(l.size()), t->size.x) << l;
                // The piece after the last '\r' is counted before the loop ends, so a text without
                // a break is one line and the view must be exactly as high as the wrapped text.
                ++linie;
                if (e == std::string::npos) break;
                start = e + 1;
            }
            EXPECT_EQ(linie, t->size.y);
        }
    }
}

}  // namespace
}  // namespace mtw::testing
