// The student program on a terminal of 80 x 24, the size xterm, PuTTY and
// GNOME Terminal open with: from the about box through the chooser, the
// student's data and the questions to the summary, every screen stands whole
// and as it stands on 80 x 25 (the walk runs on both and the screens are
// compared row by row).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/plik_testu.h"
#include "model/pyt_wyb.h"
#include "platform/base/mazovia.h"
#include "platform/term/keys.h"
#include "platform/ui/commands.h"
#include "student_fixture.h"
#include "support/view_fit.h"

namespace mtw::testing {
namespace {

struct Shot {
    std::string what, screen;
    std::vector<std::string> outside;
};

class Screen24Test : public StudentTest {
  protected:
    void Take(std::string what) {
        term->Then([this, what] { shots_.push_back({what, term->Screen(), ViewsOutside(*app)}); });
    }
    // One student's test on 80 x `rows`.
    std::vector<Shot> Walk(int rows) {
        Start(80, rows);
        RealBoxes();
        shots_.clear();
        Take("the about box");
        term->Key(kbEnter);
        Take("the first menu");
        term->Key(kbEnter);
        Take("the chooser");
        term->Key(kbEnter);
        Take("the second menu");
        term->Key(kbEnter);
        Take("the student's data");
        for (const char* field : {"Jan", "Nowak", "3a", "7"}) term->Type(field).Key(kbEnter);
        term->Type(" ");
        Take("the data's confirmation");
        term->Key(kbEnter);
        Take("the question");
        term->Type("a");  // the points pass by themselves
        Take("the summary");
        term->Key(kbEnter);
        Take("the second menu again");
        term->Then([this] { app->PutEvent(TEvent::Command(cmQuit)); }).Pause(1);
        Run();
        return shots_;
    }

    std::vector<Shot> shots_;
};

TEST_F(Screen24Test, EveryScreenOfATestRunStandsAsOnTwentyFiveRows) {
    // One question in the test, so that both runs ask the same.
    TTest t = NowyTest();
    Pytanie p;
    p.Pytanie = MZ("Polska leży nad Morzem");
    p.Odpowiedzi[0] = {MZ("Bałtyckim"), 2};
    p.Odpowiedzi[1] = {MZ("Czarnym"), 0};
    auto q = std::make_unique<TPyt_wyb>();
    q->Zapisz(p);
    q->Skalkuluj();
    t.TestKol->Insert(std::move(q));
    ASSERT_EQ(ZapiszTest("MORZA.MTW", t), BladTestu::kBrak);
    const std::vector<Shot> taller = Walk(25);
    std::filesystem::remove("PRS310_T.WYN");
    const std::vector<Shot> shorter = Walk(24);
    ASSERT_EQ(shorter.size(), taller.size());
    const char* shown[] = {"O programie", "Wybór testu", "MORZA.MTW", "Powrót",
                           "Dane ucznia", "Poprawnie",   "Bałtyckim", "Ocena: 6",
                           "Powrót"};
    ASSERT_EQ(shorter.size(), std::size(shown)) << "a screen of the walk was not taken";
    for (std::size_t i = 0; i < shorter.size(); ++i) {
        const Shot& a = shorter[i];
        const Shot& b = taller[i];
        SCOPED_TRACE(a.what + "\n" + a.screen);
        EXPECT_NE(a.screen.find(shown[i]), std::string::npos) << "not shown: " << shown[i];
        EXPECT_TRUE(a.outside.empty()) << a.outside.front();
        EXPECT_TRUE(b.outside.empty()) << "on 25 rows: " << b.outside.front();
        EXPECT_EQ(DifferenceFromTwentyFive(a.screen, b.screen), "") << "on 80 x 25:\n" << b.screen;
    }
}

}  // namespace
}  // namespace mtw::testing
