// Adding and correcting questions of both kinds through the edit dialog, and
// the popup that asks for the kind of a new question.

#include <gtest/gtest.h>

#include "model/pyt_edycja.h"
#include "model/tstwyb.h"
#include "platform/ui/menubox.h"
#include "views/cosinputline.h"
#include "views/pktline.h"
#include "pyt_fixture.h"

namespace mtw::testing {
namespace {

// Each test scripts the terminal before it opens a dialog: checks and keys are queued first, and
// they play only while Init, Edytuj or PodajRodzajPytan waits for input. The result of that call,
// and the record read back with Odczytaj, then show what the dialog did. Queue order therefore
// matters: a check must be queued ahead of the key that closes the dialog it looks at. The
// fixture's list of messages must still be empty at the end of the tests that read it.
class EdycjaTest : public PytUiTest {
  protected:
    // The edit dialog while it runs.
    static TTstWyb* Dialog() { return dynamic_cast<TTstWyb*>(TProgram::deskTop->current); }
    // At the dialog's next wait: its title, counter and required answers.
    void Sprawdz(const std::string& tytul, int x, int y, int wymagane) {
        // The lambda copies its arguments because it runs after Sprawdz has returned. The dialog
        // is looked up inside it, since none exists yet when the step is queued.
        term->Then([=] {
            TTstWyb* d = Dialog();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Title(), tytul);
            EXPECT_EQ(d->Counter->Current, x);
            EXPECT_EQ(d->Counter->Count, y);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(dynamic_cast<TCosInputLine*>(d->Odp[i]) != nullptr, i < wymagane) << i;
        });
    }
};

TEST_F(EdycjaTest, ACancelledAddGivesNoQuestion) {
    // Init takes the number of questions already there, so a new one is numbered one past it: 4
    // gives "5 of 4", and 0 gives "1 of 0". Cancelling yields a null pointer.
    Sprawdz(MZ("Dołączanie pytania"), 5, 4, 2);
    term->Key(kbEsc);
    EXPECT_EQ(TPyt_wyb::Init(4), nullptr);
    Sprawdz(MZ("Dołączanie pytania"), 1, 0, 1);
    term->Key(kbEsc);
    EXPECT_EQ(TPyt_Wpis::Init(0), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(EdycjaTest, TheAddedQuestionHoldsWhatWasTypedWithItsTotals) {
    // The new question is number 5 of 4: the counter shows it in its other
    // colours.
    term->Then([&] {
        TTstWyb* d = Dialog();
        ASSERT_NE(d, nullptr);
        const TPoint c = d->Counter->MakeGlobal({1, 0});
        EXPECT_EQ(term->Text(c.x, c.y, 6), "5 z 4 ");
        EXPECT_EQ(term->Attr(c.x, c.y), d->Counter->MapColor(5));
    });
    // Enter moves on to the next line, so the typing order is question, answer, points, answer,
    // points. The dialog stays open until cmOK.
    term->Type("Ile to 2+2?").Key(kbEnter);
    term->Type("4").Key(kbEnter).Type("2").Key(kbEnter);
    term->Type("5").Key(kbEnter).Type("1").Key(kbEnter);
    Press(cmOK);
    auto q = TPyt_wyb::Init(4);
    ASSERT_NE(q, nullptr);
    Pytanie rec;
    q->Odczytaj(rec);
    EXPECT_EQ(rec.Pytanie, "Ile to 2+2?");
    EXPECT_EQ(rec.Odpowiedzi[0].Odpowiedz, "4");
    EXPECT_EQ(rec.Odpowiedzi[0].Pkt, 2);
    EXPECT_EQ(rec.Odpowiedzi[1].Odpowiedz, "5");
    EXPECT_EQ(rec.Odpowiedzi[1].Pkt, 1);
    EXPECT_EQ(rec.Rozmiar, 0);
    // The maximum is the best single answer, 2, not the sum 3. IlePkt stays 0 because nobody has
    // answered the question yet.
    EXPECT_EQ(q->MaxPkt(), 2);
    EXPECT_EQ(q->IleOdp, 2);
    EXPECT_EQ(q->IlePkt(), 0);

    Sprawdz(MZ("Dołączanie pytania"), 8, 7, 1);
    term->Type("Stolica?").Key(kbEnter).Type("Warszawa").Key(kbEnter).Type("2");
    Press(cmOK);
    auto w = TPyt_Wpis::Init(7);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->IleOdp, 1);
    EXPECT_EQ(w->MaxPkt(), 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(EdycjaTest, CorrectingRunsTheDialogOnTheQuestionUnderItsOwnTitle) {
    struct Case {
        bool wpis;
        const char* tytul;
        int wymagane;
    };
    const Case cases[] = {
        {false, "Poprawianie pytania wyboru numer 3", 2},
        {true, "Poprawianie pytania z wpisywaniem numer 3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tytul);
        const Pytanie przed = RekordPl("Stolica?", {{"Warszawa", 2}, {"Kraków", 1}}, 40);
        std::unique_ptr<TPyt_Dane> q;
        if (c.wpis) {
            q = Pyt<TPyt_Wpis>(przed);
        } else {
            q = Pyt<TPyt_wyb>(przed);
        }
        // Cancelled after a change: the question keeps its texts.
        Sprawdz(Utf8ToMazovia(c.tytul), 3, 7, c.wymagane);
        // The typed text changes the focused line, so an unchanged record afterwards proves that
        // Esc threw the edit away.
        term->Type("zmiana").Key(kbEsc);
        EXPECT_FALSE(q->Edytuj(3, 7));
        Pytanie rec;
        q->Odczytaj(rec);
        EXPECT_EQ(rec, przed);
        // OK without a change still reports a change, and Rozmiar stays.
        Sprawdz(Utf8ToMazovia(c.tytul), 3, 7, c.wymagane);
        Press(cmOK);
        EXPECT_TRUE(q->Edytuj(3, 7));
        q->Odczytaj(rec);
        EXPECT_EQ(rec, przed);
        EXPECT_EQ(rec.Rozmiar, 40);
        // A change of points derives the totals again.
        term->Then([&] {
            // The best answer falls from 2 points to 1, level with the second answer, so the
            // maximum must drop to 1 while the number of answers stays 2.
            Dialog()->Pkt[0]->SetText("1");
            Dialog()->Odp[0]->SetText(Utf8ToMazovia("Wawa"));
        });
        Press(cmOK);
        EXPECT_TRUE(q->Edytuj(3, 7));
        q->Odczytaj(rec);
        EXPECT_EQ(rec.Odpowiedzi[0].Odpowiedz, "Wawa");
        EXPECT_EQ(rec.Odpowiedzi[0].Pkt, 1);
        EXPECT_EQ(rec.Rozmiar, 40);
        EXPECT_EQ(q->MaxPkt(), 1);
        EXPECT_EQ(q->IleOdp, 2);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(EdycjaTest, ABaseQuestionHasNoDialogs) {
    TPyt_Wzor q;
    EXPECT_FALSE(q.Dodaj(0));
    EXPECT_FALSE(q.Edytuj(1, 1));
}

TEST_F(EdycjaTest, TheKindPopupGivesTheChosenKindOrNothing) {
    struct Case {
        const char* name;
        // The keys are a function because every round queues its script afresh on the terminal; a
        // kind of 0 means the popup closed without a choice.
        std::function<void(HeadlessTerminal&)> keys;
        uint16_t kind;
    };
    const Case cases[] = {
        {"Enter", [](HeadlessTerminal& t) { t.Key(kbEnter); }, kRodzajWyboru},
        {"Down Enter", [](HeadlessTerminal& t) { t.Key(kbDown).Key(kbEnter); }, kRodzajWpisu},
        {"Esc", [](HeadlessTerminal& t) { t.Key(kbEsc); }, 0},
        {"Down Esc", [](HeadlessTerminal& t) { t.Key(kbDown).Key(kbEsc); }, 0},
        {"click outside", [](HeadlessTerminal& t) { t.Click(70, 3); }, 0},
        {"click on the second", [](HeadlessTerminal& t) { t.Click(20, 13); }, kRodzajWpisu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Queued ahead of the keys, so it sees the popup before they close it. The box covers rows
        // 11 to 14: a frame row, two items and a frame row. The first item is thus on row 12 and
        // the second on row 13, where the last case clicks.
        term->Then([&] {
            auto* box = dynamic_cast<TMenuPopup*>(app->current);
            ASSERT_NE(box, nullptr);
            // Fitted to its items, keeping the left and bottom edges.
            EXPECT_EQ(box->GetBounds(), TRect(14, 11, 41, 15));
            EXPECT_NE(term->Text(14, 12, 27).find(" Pytanie wyboru "), std::string::npos);
        });
        c.keys(*term);
        EXPECT_EQ(PodajRodzajPytan(), c.kind);
    }
}

}  // namespace
}  // namespace mtw::testing
