// The screens and checks inside the real test run window: a tall question in
// a learning run, answered wrongly, shown with its answer, acknowledged and
// asked again, with scrolling and a resize on the way.

#include <gtest/gtest.h>

#include "platform/stream/collection.h"
#include "testrun/losuj.h"
#include "testrun/tstwybt.h"
#include "views/wykonaj.h"
#include "model/questions/pyt_fixture.h"

namespace mtw::testing {
namespace {

class PrzebiegTest : public PytUiTest {
  protected:
    void SetUp() override {
        PytUiTest::SetUp();
        SetRandomSeedForTest(777);
    }
    void TearDown() override {
        PytUiTest::TearDown();
        SetRandomSeedForTest(std::nullopt);
        Zase = nullptr;
    }
    uint16_t Nauka() {
        auto okno = TTstWybT::Init(&kol, &naglowek, true, "");
        return WykonajOknoDialogowe(std::move(okno));
    }
    TCollection kol;
};

TEST_F(PrzebiegTest, ATallQuestionInALearningRun) {
    kol.Insert(Pyt<TPyt_wyb>(
        RekordPl(Dlugi('q'), {{Dlugi('a'), 1}, {Dlugi('b'), 0}, {Dlugi('c'), 0}, {Dlugi('d'), 0}})));
    auto pasek = [] { return TPrzewijanie::Znajdz(*Zase); };
    term->Then([&] {
        ASSERT_NE(Zase, nullptr);
        EXPECT_EQ(Zase->size.y, Pulpit().y);
        ASSERT_NE(pasek(), nullptr);
        EXPECT_TRUE(pasek()->state & sfVisible);
        EXPECT_NE(Zase->Przycisk[3], nullptr);
    });
    term->Key(kbPgDn).Then([&] { EXPECT_GT(pasek()->value, 0); });
    // A wrong answer: the same question with its answer marked and one
    // button, from the top again.
    term->Key('B').Pause(1).Then([&] {
        EXPECT_EQ(pasek()->value, 0);
        ASSERT_NE(Zase->Przycisk[0], nullptr);
        EXPECT_EQ(Zase->Przycisk[0]->command, cmA);
        EXPECT_EQ(Zase->Przycisk[1], nullptr);
        auto* a = dynamic_cast<TTytulPyt*>(Zase->Odp[0]);
        auto* b = dynamic_cast<TTytulPyt*>(Zase->Odp[1]);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(a->Wybrane);
        EXPECT_FALSE(b->Wybrane);
    });
    // Scrolling keys do not acknowledge; a larger terminal shows it whole.
    term->Key(kbDown).Key(kbPgDn).Resize(80, 60).Pause(100).Then([&] {
        EXPECT_FALSE(pasek()->state & sfVisible);
        EXPECT_LT(Zase->size.y, Pulpit().y);
        ASSERT_NE(Zase->Przycisk[0], nullptr);
        EXPECT_EQ(Zase->Przycisk[0]->command, cmA);
    });
    term->Key('x').Pause(1).Then([&] {
        // Asked again, with its answer buttons.
        EXPECT_NE(Zase->Przycisk[3], nullptr);
        EXPECT_EQ(Zase->Przycisk[0]->command, cmA);
    });
    term->Key('A');
    EXPECT_EQ(Nauka(), cmOK);
    EXPECT_EQ(term->Beeps(), 0);
}

TEST_F(PrzebiegTest, EscEndsALearningRunOnAWrittenAnswer) {
    kol.Insert(Pyt<TPyt_Wpis>(RekordPl("Stolica Polski?", {{"Warszawa", 2}})));
    term->Type("Krak").Key(kbEsc);
    EXPECT_EQ(Nauka(), cmCancel);
}

}  // namespace
}  // namespace mtw::testing
