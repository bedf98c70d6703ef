// The checks: which keys and buttons answer a question, with what points,
// which ones beep and are dropped, and how learning ends and acknowledges.

#include <gtest/gtest.h>

#include "pyt_fixture.h"

namespace mtw::testing {
namespace {

// Most tests call SprTst, SprNau or SprNau_Pokaz_Odp directly with a made-up event. They then look
// at the return value, the points, the number of beeps and what is left of the event. Their
// windows use the mode that checks nothing, so an event is judged once, by the test itself. The
// others run the window with Exec and queued keys, to show that an accepted answer or Esc really
// ends the run. In both styles the screen has to be laid out first, because the checks work on the
// window's buttons and lines.
class SprTest : public PytUiTest {
  protected:
    // A shown choice question with answers of 2, 0, 1 and 1 points (the
    // first `n` of them).
    std::unique_ptr<TPyt_wyb> Wybor(int n, TNag& nag, OknoProby*& okno) {
        std::vector<std::pair<std::string, uint8_t>> odp = {
            {"pierwsza", 2}, {"druga", 0}, {"trzecia", 1}, {"czwarta", 1}};
        odp.resize(static_cast<std::size_t>(n));
        auto q = Pyt<TPyt_wyb>(RekordPl("Pytanie", odp));
        // The fixture owns the windows, so the plain pointer handed out through okno stays valid
        // until the test ends. The window refers to the question itself, which stays where it is
        // when its unique_ptr is returned.
        okna_.push_back(std::make_unique<OknoProby>(*q, &nag, Tryb::kBrak));
        okno = okna_.back().get();
        q->Testuj(*okno);
        return q;
    }
    std::vector<std::unique_ptr<OknoProby>> okna_;
};

TEvent Klawisz(uint16_t k) {
    return TEvent::KeyDown(k);
}

TEST_F(SprTest, TheChoiceCheckInATest) {
    // Letters or digits come from SetLit, capitals from SetDLit; for kCyfry both are off.
    enum Etykiety { kDuze, kMale, kCyfry };
    struct Case {
        const char* name;
        Etykiety etykiety;
        int answers;
        TEvent event;
        bool answered;
        int points;  // IlePkt after an answer
        bool beep;   // and the event dropped
    };
    // Letters are accepted in either case whatever the labels show, but a label of the other sort
    // is refused, as is one past the last answer. A button's command counts like its key and is
    // refused in the same way when that answer does not exist.
    const Case cases[] = {
        {"A", kDuze, 4, Klawisz('A'), true, 2, false},
        {"b small on capitals", kDuze, 4, Klawisz('b'), true, 0, false},
        {"c on small labels", kMale, 4, Klawisz('c'), true, 1, false},
        {"C on small labels", kMale, 4, Klawisz('C'), true, 1, false},
        {"D", kDuze, 4, Klawisz('D'), true, 1, false},
        {"C of two", kDuze, 2, Klawisz('C'), false, 0, true},
        {"E", kDuze, 4, Klawisz('E'), false, 0, true},
        {"1 of digits", kCyfry, 3, Klawisz('1'), true, 2, false},
        {"3 of digits", kCyfry, 3, Klawisz('3'), true, 1, false},
        {"5 of digits", kCyfry, 4, Klawisz('5'), false, 0, true},
        {"A on digits", kCyfry, 4, Klawisz('A'), false, 0, true},
        {"1 on letters", kDuze, 4, Klawisz('1'), false, 0, true},
        {"Enter", kDuze, 4, Klawisz(kbEnter), false, 0, true},
        {"Esc", kDuze, 4, Klawisz(kbEsc), false, 0, true},
        {"Tab", kDuze, 4, Klawisz(kbTab), false, 0, true},
        {"Backspace", kDuze, 4, Klawisz(kbBack), false, 0, true},
        {"Space", kDuze, 4, Klawisz(' '), false, 0, true},
        {"cmA", kDuze, 4, TEvent::Command(cmA), true, 2, false},
        {"cmC", kMale, 4, TEvent::Command(cmC), true, 1, false},
        {"cmB on digits", kCyfry, 2, TEvent::Command(cmB), true, 0, false},
        {"cmD of two", kDuze, 2, TEvent::Command(cmD), false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TNag nag;
        nag.SetLit(c.etykiety != kCyfry);
        nag.SetDLit(c.etykiety == kDuze);
        OknoProby* okno = nullptr;
        auto q = Wybor(c.answers, nag, okno);
        // The terminal's count runs on through all the cases, so only the difference belongs to
        // this one.
        const int beeps = term->Beeps();
        // The check may rewrite or clear the event, and the table is constant, so it gets a copy.
        TEvent e = c.event;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(q->SprTst(*okno, e), c.answered);
        // The bell rings in the terminal, never as a character on stdout.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(term->Beeps() - beeps, c.beep ? 1 : 0);
        if (c.beep) {
            EXPECT_EQ(e.what, evNothing);
        } else {
            // An answer leaves the event as the key of the answer.
            EXPECT_EQ(e.what, evKeyDown);
            // The key is left in upper case: 'b' becomes 'B', and the command cmC becomes the key
            // 'C'. Digits are the same in either case.
            EXPECT_EQ(e.keyDown.CharCode(), UpCase(e.keyDown.CharCode()));
        }
        if (c.answered) {
            EXPECT_EQ(q->IlePkt(), c.points);
        }
    }
}

TEST_F(SprTest, KeysWithoutACharacterAndOtherEventsPassUntouched) {
    TNag nag;
    OknoProby* okno = nullptr;
    auto q = Wybor(2, nag, okno);
    // Keys without a character, commands that stand for no answer (cmA - 1 is just below the
    // first), a broadcast and an empty event. The test check and the learning check must both
    // leave them whole for the window.
    const TEvent events[] = {Klawisz(kbDown), Klawisz(kbF1), Klawisz(kbPgDn),
                             TEvent::Command(cmOK), TEvent::Command(cmA - 1),
                             TEvent::Broadcast(cmDefault), TEvent{}};
    for (const TEvent& ev : events) {
        TEvent e = ev;
        EXPECT_FALSE(q->SprTst(*okno, e));
        EXPECT_FALSE(q->SprNau(*okno, e));
        EXPECT_EQ(e.what, ev.what);
        EXPECT_EQ(e.keyDown.keyCode, ev.keyDown.keyCode);
        EXPECT_EQ(e.message.command, ev.message.command);
    }
    EXPECT_EQ(term->Beeps(), 0);
}

TEST_F(SprTest, AnAnswerAfterAnEmptyOneTakesNoPartButCountsInTheMaximum) {
    auto q = Pyt<TPyt_wyb>(RekordPl("Pytanie", {{"jedna", 1}, {"", 0}, {"ukryta", 5}}));
    OknoProby okno(*q, &naglowek, Tryb::kBrak);
    q->Testuj(okno);
    // The maximum looks at the points of every answer in the record, so the 5 behind the gap
    // counts although no key can reach it.
    EXPECT_EQ(q->MaxPkt(), 5);
    EXPECT_EQ(okno.Odp[1], nullptr);
    EXPECT_EQ(okno.Przycisk[1], nullptr);
    // The empty second answer ends the list, so C is refused like B. Each refusal beeps once,
    // which makes the two beeps expected at the end.
    for (char k : {'B', 'C'}) {
        TEvent e = Klawisz(static_cast<uint16_t>(k));
        EXPECT_FALSE(q->SprTst(okno, e)) << k;
    }
    TEvent a = Klawisz('a');
    EXPECT_TRUE(q->SprTst(okno, a));
    EXPECT_EQ(q->IlePkt(), 1);
    EXPECT_EQ(term->Beeps(), 2);
}

TEST_F(SprTest, AButtonClickAnswersWithItsAnswer) {
    auto q = Pyt<TPyt_wyb>(RekordPl("Pytanie", {{"a", 0}, {"b", 2}, {"c", 1}}));
    OknoProby okno(*q, &naglowek, Tryb::kTest);
    q->Testuj(okno);
    // The window is not on the desktop until Exec, so the desktop's origin is added to get the
    // place where the click will land.
    const TPoint p = okno.Przycisk[1]->MakeGlobal({3, 0}) + TProgram::deskTop->origin;
    term->Click(p.x, p.y);
    EXPECT_EQ(Exec(&okno), cmOK);
    EXPECT_EQ(okno.odpowiedzi, 1);
    EXPECT_EQ(q->IlePkt(), 2);
}

TEST_F(SprTest, InATestEscAndEnterBeepAndTheQuestionStays) {
    auto q = Pyt<TPyt_wyb>(RekordPl("Pytanie", {{"a", 0}, {"b", 2}}));
    OknoProby okno(*q, &naglowek, Tryb::kTest);
    q->Testuj(okno);
    // With two answers 'c' is no label, so it beeps like Esc and Enter: three beeps and no answer.
    term->Key(kbEsc).Key(kbEnter).Type("c").Then([&] {
        EXPECT_EQ(term->Beeps(), 3);
        EXPECT_EQ(okno.odpowiedzi, 0);
    });
    term->Type("b");
    EXPECT_EQ(Exec(&okno), cmOK);
    EXPECT_EQ(q->IlePkt(), 2);
}

TEST_F(SprTest, InLearningEscEndsTheRunAndLeavesNothingBehind) {
    struct Case {
        bool wpis;
        Tryb tryb;
    };
    const Case cases[] = {{false, Tryb::kNauka},
                          {false, Tryb::kOdpowiedz},
                          {true, Tryb::kNauka},
                          {true, Tryb::kOdpowiedz}};
    for (const Case& c : cases) {
        // The tens tell the kind of question and the units the mode, so a written question in the
        // first learning mode traces as 12.
        SCOPED_TRACE(static_cast<int>(c.tryb) + (c.wpis ? 10 : 0));
        std::unique_ptr<TPyt_Dane> q;
        const Pytanie rec = RekordPl("Pytanie", {{"a", 1}, {"b", 0}});
        if (c.wpis) {
            q = Pyt<TPyt_Wpis>(rec);
        } else {
            q = Pyt<TPyt_wyb>(rec);
        }
        OknoProby okno(*q, &naglowek, c.tryb);
        if (c.tryb == Tryb::kNauka) {
            q->Naucz(okno);
        } else {
            q->Naucz_Pokaz_Odp(okno);
        }
        term->Key(kbEsc);
        EXPECT_EQ(Exec(&okno), cmCancel);
        // The check of the mode accepted nothing: Esc ended the run with cmCancel and did not
        // count as an answer.
        EXPECT_EQ(okno.odpowiedzi, 0);
        EXPECT_EQ(term->Beeps(), 0);
        // No command is left for whatever runs next.
        TEvent e;
        // Ending the run must not leave a command queued, since the next window to read events
        // would take it for its own.
        app->GetEvent(e);
        EXPECT_EQ(e.what, evNothing);
    }
}

TEST_F(SprTest, TheShownAnswerIsAcknowledgedByItsButtonOrAnyCharacter) {
    struct Case {
        const char* name;
        TEvent event;
        bool acknowledged;
    };
    // The answer screen has one button, so cmA acknowledges and cmB does not. Any key with a
    // character will do, Enter and Space included, while Down and F1 carry none and stay free for
    // scrolling and other uses.
    const Case cases[] = {
        {"cmA", TEvent::Command(cmA), true},   {"cmB", TEvent::Command(cmB), false},
        {"x", Klawisz('x'), true},             {"Enter", Klawisz(kbEnter), true},
        {"Space", Klawisz(' '), true},         {"Down", Klawisz(kbDown), false},
        {"F1", Klawisz(kbF1), false},          {"cmOK", TEvent::Command(cmOK), false},
        {"idle", TEvent{}, false},
    };
    auto w = Pyt<TPyt_wyb>(RekordPl("Pytanie", {{"a", 1}, {"b", 0}}));
    auto p = Pyt<TPyt_Wpis>(RekordPl("Pytanie", {{"a", 1}}));
    OknoProby ow(*w, &naglowek, Tryb::kBrak), op(*p, &naglowek, Tryb::kBrak);
    w->Naucz_Pokaz_Odp(ow);
    p->Naucz_Pokaz_Odp(op);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each check gets its own copy, so neither can affect what the other sees.
        TEvent a = c.event, b = c.event;
        EXPECT_EQ(w->SprNau_Pokaz_Odp(ow, a), c.acknowledged);
        EXPECT_EQ(p->SprNau_Pokaz_Odp(op, b), c.acknowledged);
        // The event goes on as it came.
        EXPECT_EQ(a.what, c.event.what);
        EXPECT_EQ(b.what, c.event.what);
    }
    EXPECT_EQ(term->Beeps(), 0);
}

TEST_F(SprTest, TheWrittenAnswerIsJudgedOnEnter) {
    struct Case {
        const char* typed;  // UTF-8
        bool answered;
        int points;
    };
    // The comparison is exact, in letter case and in spaces: "Warszawa " earns nothing. A line of
    // spaces is still an answer worth 0, while an empty line is refused with a beep.
    const Case cases[] = {
        {"Warszawa", true, 2},  {"warszawa", true, 1}, {"WARSZAWA", true, 0},
        {"Warszawa ", true, 0}, {" Warszawa", true, 0}, {"   ", true, 0},
        {"Łódź", true, 3},      {"łódź", true, 0},      {"", false, 0},
    };
    // The first matching answer decides: "Warszawa" earns the 2 points of the first entry, not the
    // 9 of the last. "warszawa" is an entry of its own with 1 point.
    auto q = Pyt<TPyt_Wpis>(
        RekordPl("Stolica?", {{"Warszawa", 2}, {"warszawa", 1}, {"Łódź", 3}, {"Warszawa", 9}}));
    OknoProby okno(*q, &naglowek, Tryb::kBrak);
    q->Testuj(okno);
    for (bool nauka : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (nauka ? " learning" : " test"));
            // Set directly, without typing, and in Mazovia like the stored answers, so that the
            // bytes can match.
            okno.InputLine[0]->data = Utf8ToMazovia(c.typed);
            const int beeps = term->Beeps();
            TEvent e = Klawisz(kbEnter);
            EXPECT_EQ(nauka ? q->SprNau(okno, e) : q->SprTst(okno, e), c.answered);
            // Enter never reaches the window.
            EXPECT_EQ(e.what, evNothing);
            EXPECT_EQ(term->Beeps() - beeps, c.answered ? 0 : 1);
            // After a refused Enter there is no new result to compare. After an accepted one the
            // points replace the earlier ones: the first three cases give 2, 1 and 0 in turn, not
            // a growing sum.
            if (c.answered) {
            EXPECT_EQ(q->IlePkt(), c.points);
        }
        }
    }
}

TEST_F(SprTest, TheWrittenAnswerSwallowsEscInATestOnly) {
    auto q = Pyt<TPyt_Wpis>(RekordPl("Stolica?", {{"Warszawa", 2}}));
    OknoProby okno(*q, &naglowek, Tryb::kBrak);
    q->Testuj(okno);
    TEvent e = Klawisz(kbEsc);
    EXPECT_FALSE(q->SprTst(okno, e));
    EXPECT_EQ(e.what, evNothing);
    e = Klawisz(kbEsc);
    // In learning Esc is not an answer either, but it is left in the event so that the window can
    // end the run with it.
    EXPECT_FALSE(q->SprNau(okno, e));
    EXPECT_EQ(e.what, evKeyDown);
    // Typing goes on to the line.
    for (uint16_t k : {uint16_t{'x'}, uint16_t{kbLeft}, uint16_t{kbBack}, uint16_t{kbTab}}) {
        // The check must hand editing keys on with their code unchanged, or the input line would
        // never receive them.
        e = Klawisz(k);
        EXPECT_FALSE(q->SprTst(okno, e));
        EXPECT_EQ(e.keyDown.keyCode, k);
    }
    EXPECT_EQ(term->Beeps(), 0);
}

TEST_F(SprTest, TypingAndEnterOnTheWrittenScreen) {
    auto q = Pyt<TPyt_Wpis>(RekordPl("Stolica?", {{"Warszawa", 2}}));
    OknoProby okno(*q, &naglowek, Tryb::kTest);
    q->Testuj(okno);
    // Enter on the empty line beeps and leaves the question open, so the word typed next can still
    // be judged.
    term->Key(kbEnter).Then([&] {
        EXPECT_EQ(term->Beeps(), 1);
        EXPECT_EQ(okno.odpowiedzi, 0);
    });
    term->Type("Warszawa").Key(kbEnter);
    EXPECT_EQ(Exec(&okno), cmOK);
    EXPECT_EQ(q->IlePkt(), 2);
}

TEST_F(SprTest, AChoiceWithoutAnswersCanStillBePassedInATest) {
    auto q = Pyt<TPyt_wyb>(RekordPl("Pytanie bez odpowiedzi", {}));
    OknoProby okno(*q, &naglowek, Tryb::kTest);
    q->Testuj(okno);
    // Only the acknowledge button: no answer buttons to press.
    ASSERT_NE(okno.Przycisk[0], nullptr);
    EXPECT_EQ(okno.Przycisk[1], nullptr);
    TEvent esc = Klawisz(kbEsc);
    // Esc is swallowed here without a beep, unlike on a question that has answers; the count at
    // the end confirms it.
    EXPECT_FALSE(q->SprTst(okno, esc));
    EXPECT_EQ(esc.what, evNothing);
    TEvent down = Klawisz(kbDown);
    EXPECT_FALSE(q->SprTst(okno, down));
    TEvent k = Klawisz('x');
    // With no labels to match, any character passes the question, for 0 points, and so does the
    // button's cmA. Down still goes through untaken.
    EXPECT_TRUE(q->SprTst(okno, k));
    EXPECT_EQ(q->IlePkt(), 0);
    TEvent b = TEvent::Command(cmA);
    EXPECT_TRUE(q->SprTst(okno, b));
    EXPECT_EQ(term->Beeps(), 0);
}

}  // namespace
}  // namespace mtw::testing
