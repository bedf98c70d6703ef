// A question higher than the desktop: the window takes the desktop's height,
// its text part scrolls under keys, the scroll bar and the wheel, and every
// line of the question and of each answer can be brought into view while
// the controls stay at the bottom. A larger terminal shows it whole, and a
// resize lays the screen out again.

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "model/pyt_uklad.h"
#include "pyt_fixture.h"

namespace mtw::testing {
namespace {

// Texts made of unique numbered words let the tests tell which lines of a tall question have been
// on the screen. The words cut from the question and its answers are compared with the words
// gathered from the terminal while the window scrolls. Other tests follow the bar's value under
// keys, clicks, the wheel and resizes, and check that the views move with it. A question must be
// laid out before its bar is looked up, and all terminal steps must be queued before Exec plays
// them.
std::set<std::string> Slowa(const std::string& s) {
    std::set<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.insert(w);
    return out;
}

// Every text has its own letter, so a word such as "c007" belongs to one text alone. The points 1,
// 0, 2 and 0 tell which answer a key has chosen.
Pytanie Wysokie() {
    return RekordPl(Dlugi('q'), {{Dlugi('a'), 1}, {Dlugi('b'), 0}, {Dlugi('c'), 2}, {Dlugi('d'), 0}});
}

class PrzewijanieTest : public PytUiTest {
  protected:
    // Scrolls from the top to the end one row at a time, collecting the
    // words shown; at each step the controls must still be on the screen.
    std::shared_ptr<std::set<std::string>> PrzewinCale(OknoProby& okno,
                                                       const std::string& przycisk) {
        TPrzewijanie* pasek = TPrzewijanie::Znajdz(okno);
        EXPECT_NE(pasek, nullptr);
        // Shared with the queued steps, which fill it later: the set comes back empty and holds
        // the words only once Exec has run.
        auto widziane = std::make_shared<std::set<std::string>>();
        // The bar stops at 0 to maxVal inclusive, hence the extra one: a maxVal of 3 needs four
        // looks. It is read while queueing, so the window must have its final size by then.
        const int kroki = pasek ? pasek->maxVal + 1 : 0;
        for (int k = 0; k < kroki; ++k) {
            // The bar, the set and k are captured by value because these locals are gone when the
            // step runs. The window is captured by reference and must outlive Exec.
            term->Then([this, &okno, pasek, widziane, k, przycisk] {
                EXPECT_EQ(pasek->value, k);
                const std::string s = Wiersze(*term, okno);
                for (const std::string& w : Slowa(s)) widziane->insert(w);
                const TPoint o = okno.MakeGlobal({0, 0});
                EXPECT_NE(term->Text(o.x, o.y + okno.size.y - 4, okno.size.x).find(przycisk),
                          std::string::npos)
                    << s;
                EXPECT_NE(term->Text(o.x, o.y + okno.size.y - 1, okno.size.x).find(" 1 z 4 "),
                          std::string::npos);
            });
            // Queued after the look at row k, so that the next look finds the bar at k + 1.
            term->Key(kbDown);
        }
        return widziane;
    }
};

TEST_F(PrzewijanieTest, TheTallQuestionTakesTheDesktopsHeightWithTheControlsAtTheBottom) {
    auto q = Pyt<TPyt_wyb>(Wysokie());
    OknoProby okno(*q, &naglowek, Tryb::kTest);
    q->Testuj(okno);
    const TPoint p = Pulpit();
    // The window fills the desktop from row 0 to its last row, while its width stays 55 and is
    // centred as usual.
    EXPECT_EQ(okno.GetBounds(), TRect((p.x - 55) / 2, 0, (p.x - 55) / 2 + 55, p.y));
    const int H = p.y;
    EXPECT_EQ(okno.Counter->GetBounds(), TRect(5, H - 1, 20, H));
    const int kolumny[] = {4, 16, 28, 40};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(okno.Przycisk[i]->GetBounds(), TRect(kolumny[i], H - 4, kolumny[i] + 8, H - 2));
    TPrzewijanie* pasek = TPrzewijanie::Znajdz(okno);
    ASSERT_NE(pasek, nullptr);
    EXPECT_TRUE(pasek->state & sfVisible);
    // The bar stands on the window's last column beside the text rows, from row 2 down to the five
    // rows kept for the controls. Its length is therefore the number of text rows in view.
    EXPECT_EQ(pasek->GetBounds(), TRect(54, 2, 55, H - 5));
    EXPECT_EQ(pasek->value, 0);
    // No text reaches into the bottom part.
    std::vector<TView*> teksty(okno.Odp.begin(), okno.Odp.end());
    teksty.push_back(okno.Tytul);
    for (TView* t : teksty) {
        // A text scrolled out entirely is hidden, and its position is not checked.
        if (t->state & sfVisible) {
            EXPECT_GE(t->origin.y, 2);
            EXPECT_LE(t->origin.y + t->size.y, H - 5);
        }
    }
    term->Type("c");
    EXPECT_EQ(Exec(&okno), cmOK);
    EXPECT_EQ(q->IlePkt(), 2);
}

TEST_F(PrzewijanieTest, EveryLineOfTheQuestionAndOfEachAnswerComesIntoView) {
    struct Case {
        bool wpis;
        bool pokaz;
        const char* przycisk;
        Tryb tryb;
    };
    // Both kinds are walked on the answer screen, the choice question also on its test screen. The
    // text in przycisk must show in the button row at each step.
    const Case cases[] = {
        {false, false, "A)", Tryb::kTest},
        {false, true, "dowolny klawisz", Tryb::kOdpowiedz},
        {true, true, "dowolny klawisz", Tryb::kOdpowiedz},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.przycisk) + (c.wpis ? " wpis" : ""));
        std::unique_ptr<TPyt_Dane> q;
        if (c.wpis) {
            q = Pyt<TPyt_Wpis>(Wysokie());
        } else {
            q = Pyt<TPyt_wyb>(Wysokie());
        }
        OknoProby okno(*q, &naglowek, c.tryb);
        if (c.pokaz) {
            q->Naucz_Pokaz_Odp(okno);
        } else {
            q->Testuj(okno);
        }
        const auto widziane = PrzewinCale(okno, c.przycisk);
        // One key ends all three cases: it picks the first answer in a test, and on an answer
        // screen any character acknowledges.
        term->Key('A');
        EXPECT_EQ(Exec(&okno), cmOK);
        Pytanie rec = Wysokie();
        std::set<std::string> trzeba = Slowa(rec.Pytanie);
        for (const auto& o : rec.Odpowiedzi)
            for (const std::string& w : Slowa(o.Odpowiedz)) trzeba.insert(w);
        // The last words of a 255-character text are among them: the wrap
        // keeps what lies past 255 characters with the margin or the label.
        ASSERT_TRUE(trzeba.count("q051") && trzeba.count("d051"));
        for (const std::string& w : trzeba) EXPECT_TRUE(widziane->count(w)) << w;
    }
}

TEST_F(PrzewijanieTest, PageKeysTheScrollBarAndTheWheelMoveTheTexts) {
    auto q = Pyt<TPyt_wyb>(Wysokie());
    OknoProby okno(*q, &naglowek, Tryb::kTest);
    q->Testuj(okno);
    TPrzewijanie* pasek = TPrzewijanie::Znajdz(okno);
    ASSERT_NE(pasek, nullptr);
    const int widoczne = pasek->size.y;
    const int koniec = pasek->maxVal;
    // There must be more than a page left to scroll, or the page key would stop at the end and not
    // show its full step.
    ASSERT_GT(koniec, widoczne);
    std::string pytanie = Wysokie().Pytanie;
    // Wraps the expected text in place as the screen does: a first-line indent of 4 within 47
    // columns, the width of the question's view, with '\r' between lines.
    ZawinTekst(4, 0, pytanie, 47);
    term->Key(kbPgDn).Then([&] {
        // A page moves one row less than is visible, so the last row of the old page stays in view
        // as the first of the new one.
        EXPECT_EQ(pasek->value, widoczne - 1);
        // The question's rows scrolled out; its last ones show at the top.
        const int linie = okno.Tytul ? static_cast<int>(std::count(pytanie.begin(), pytanie.end(), '\r')) + 1 : 0;
        // If the question has fewer lines than the page moved, it is gone from view, and there is
        // no remaining part to compare.
        if (widoczne - 1 < linie) {
            EXPECT_TRUE(okno.Tytul->state & sfVisible);
            EXPECT_EQ(okno.Tytul->origin.y, 2);
            EXPECT_EQ(okno.Tytul->GetText(), OdLinii(pytanie, widoczne - 1));
        }
    });
    term->Key(kbCtrlPgDn).Then([&] {
        EXPECT_EQ(pasek->value, koniec);
        EXPECT_FALSE(okno.Tytul->state & sfVisible);
        EXPECT_TRUE(okno.Odp[3]->state & sfVisible);
    });
    term->Key(kbUp).Then([&] { EXPECT_EQ(pasek->value, koniec - 1); });
    term->Key(kbCtrlPgUp).Then([&] {
        EXPECT_EQ(pasek->value, 0);
        EXPECT_EQ(okno.Tytul->GetText(), pytanie);
    });
    // The bar's down arrow, then the wheel over the question. The window is
    // not on the desktop yet: add the desktop's place by hand.
    const TPoint pulpit = TProgram::deskTop->origin;
    const TPoint dol = pasek->MakeGlobal({0, pasek->size.y - 1}) + pulpit;
    const TPoint nad = okno.Tytul->MakeGlobal({2, 0}) + pulpit;
    term->Click(dol.x, dol.y).Then([&] { EXPECT_EQ(pasek->value, 1); });
    // One notch of the wheel moves three rows, from 1 to 4.
    term->Wheel(nad.x, nad.y, 1).Then([&] { EXPECT_EQ(pasek->value, 4); });
    // Scrolling keys neither answer nor beep.
    term->Key('B');
    EXPECT_EQ(Exec(&okno), cmOK);
    // Exactly one accepted event, the final key, proves that none of the scrolling was taken for
    // an answer.
    EXPECT_EQ(okno.odpowiedzi, 1);
    EXPECT_EQ(q->IlePkt(), 0);
    EXPECT_EQ(term->Beeps(), 0);
}

// On 80 x 24 (xterm's, PuTTY's and GNOME Terminal's own size) the desktop
// is a row shorter (23 rows under this application's status line): the tall
// question takes them all, its controls at the bottom, and every word of it
// still comes into view.
class Terminal24Test : public PrzewijanieTest {
  protected:
    Terminal24Test() { height_ = 24; }
};

TEST_F(Terminal24Test, TheTallQuestionScrollsInTheShorterDesktop) {
    auto q = Pyt<TPyt_wyb>(Wysokie());
    OknoProby okno(*q, &naglowek, Tryb::kTest);
    q->Testuj(okno);
    ASSERT_EQ(Pulpit().y, 23);
    EXPECT_EQ(okno.GetBounds(), TRect((80 - 55) / 2, 0, (80 - 55) / 2 + 55, 23));
    EXPECT_EQ(okno.Przycisk[0]->GetBounds(), TRect(4, 19, 12, 21));
    const auto widziane = PrzewinCale(okno, "A)");
    term->Key('A');
    EXPECT_EQ(Exec(&okno), cmOK);
    Pytanie rec = Wysokie();
    std::set<std::string> trzeba = Slowa(rec.Pytanie);
    for (const auto& o : rec.Odpowiedzi)
        for (const std::string& w : Slowa(o.Odpowiedz)) trzeba.insert(w);
    for (const std::string& w : trzeba) EXPECT_TRUE(widziane->count(w)) << w;
}

class DuzyTerminalTest : public PytUiTest {
  protected:
    // Set in the constructor because gtest runs it before SetUp, where the fixture prepares its
    // terminal.
    DuzyTerminalTest() { height_ = 50; }
};

TEST_F(DuzyTerminalTest, ALargerTerminalShowsTheWholeQuestionAsLaidOut) {
    auto q = Pyt<TPyt_wyb>(Wysokie());
    OknoProby okno(*q, &naglowek, Tryb::kTest);
    q->Testuj(okno);
    Pytanie rec = Wysokie();
    std::string t = rec.Pytanie;
    // The expected height is added up from the same wrapping: the lines of each text plus one
    // empty row. Every answer may use the label "A) " here, as all the labels are three characters
    // wide.
    int h = ZawinTekst(4, 0, t, 47) + 1;
    for (auto& o : rec.Odpowiedzi) {
        std::string a = "A) " + o.Odpowiedz;
        h += ZawinTekst(0, 3, a, 47) + 1;
    }
    // Two rows above the texts and five below them for the controls.
    h += 7;
    // The checks below expect a window that does not scroll, so the desktop must have room for all
    // of it.
    ASSERT_LE(h, Pulpit().y);
    const TPoint p = Pulpit();
    EXPECT_EQ(okno.GetBounds(), TRect((p.x - 55) / 2, (p.y - h) / 2, (p.x - 55) / 2 + 55,
                                      (p.y - h) / 2 + h));
    EXPECT_FALSE(TPrzewijanie::Znajdz(okno)->state & sfVisible);
    term->Then([&] {
        const std::set<std::string> s = Slowa(Wiersze(*term, okno));
        EXPECT_TRUE(s.count("q001") && s.count("d050"));
    });
    term->Key('a');
    EXPECT_EQ(Exec(&okno), cmOK);
}

TEST_F(PrzewijanieTest, AResizeLaysTheScreenOutAgain) {
    auto q = Pyt<TPyt_wyb>(Wysokie());
    OknoProby okno(*q, &naglowek, Tryb::kTest);
    q->Testuj(okno);
    TPrzewijanie* pasek = TPrzewijanie::Znajdz(okno);
    ASSERT_TRUE(pasek->state & sfVisible);
    // The pause leaves the running window time to take in the new size before it is checked. The
    // same bar pointer is used throughout: the new layout hides and shows the bar and does not
    // replace it.
    term->Resize(100, 60).Pause(100).Then([&] {
        const TPoint p = Pulpit();
        EXPECT_EQ(p.x, 100);
        EXPECT_FALSE(pasek->state & sfVisible);
        EXPECT_LT(okno.size.y, p.y);
        EXPECT_EQ(okno.origin.x, (100 - 55) / 2);
        EXPECT_EQ(okno.origin.y, (p.y - okno.size.y) / 2);
        ASSERT_NE(okno.Przycisk[3], nullptr);
        EXPECT_EQ(okno.Przycisk[3]->origin.y, okno.size.y - 4);
    });
    term->Resize(80, 25).Pause(100).Then([&] {
        EXPECT_TRUE(pasek->state & sfVisible);
        // Back on 80 columns the window starts at (80 - 55) / 2 = 12 and fills the desktop's
        // height again.
        EXPECT_EQ(okno.GetBounds(), TRect(12, 0, 67, Pulpit().y));
        EXPECT_EQ(okno.Counter->origin.y, Pulpit().y - 1);
    });
    term->Key('d');
    EXPECT_EQ(Exec(&okno), cmOK);
    EXPECT_EQ(q->IlePkt(), 0);
}

TEST_F(PrzewijanieTest, AResizeKeepsWhatTheStudentTyped) {
    auto q = Pyt<TPyt_Wpis>(RekordPl("Stolica Polski?", {{"Warszawa", 2}}));
    OknoProby okno(*q, &naglowek, Tryb::kTest);
    q->Testuj(okno);
    term->Type("Wars").Resize(100, 40).Pause(100).Then([&] {
        // This screen is 60 columns wide, not 55, so on 100 columns it starts at 20.
        EXPECT_EQ(okno.origin.x, (100 - 60) / 2);
        // The line is read from the window again instead of being kept from before the resize. Its
        // text and the focus must both survive, or the letters typed next would not complete the
        // word.
        ASSERT_NE(okno.InputLine[0], nullptr);
        EXPECT_EQ(okno.InputLine[0]->data, "Wars");
        EXPECT_EQ(okno.current, okno.InputLine[0]);
    });
    term->Type("zawa").Then([&] { EXPECT_EQ(okno.InputLine[0]->data, "Warszawa"); }).Key(kbEnter);
    EXPECT_EQ(Exec(&okno), cmOK);
    EXPECT_EQ(q->IlePkt(), 2);
}

}  // namespace
}  // namespace mtw::testing
