// The browser with the program's own question objects: the kind popup, the
// add dialog and the correct dialog are answered with keys, as the teacher
// would answer them.

#include <memory>
#include <string>

#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/mazovia.h"
#include "platform/term/keys.h"
#include "support/pl_fixture.h"
#include "teacher/ogl.h"

namespace mtw {
namespace {

using namespace ::mtw::nauczyciel;

class RealQuestionsTest : public testing::PlUiTest {
  protected:
    void Add(const std::string& text) {
        auto q = std::make_unique<TPyt_wyb>();
        Pytanie rec;
        rec.Pytanie = text;
        rec.Odpowiedzi[0] = {"tak", 1};
        rec.Odpowiedzi[1] = {"nie", 0};
        q->Zapisz(rec);
        q->Skalkuluj();
        kol.Insert(std::move(q));
    }
    std::string Text(int i) const {
        Pytanie rec;
        kol.AtAs<TPyt_Dane>(i)->Odczytaj(rec);
        return rec.Pytanie;
    }
    TCollection kol{5, 5};
};

TEST_F(RealQuestionsTest, LeavingTheKindPopupAddsNothing) {
    Add("raz");
    Press(cmMAdd);
    term->Key(kbEsc);  // the popup
    term->Then([&] { EXPECT_EQ(kol.Count(), 1); });
    term->Key(kbEsc);  // the browser
    EXPECT_FALSE(PrzegladajPytania(kol, true));
    EXPECT_EQ(kol.Count(), 1);
    EXPECT_EQ(Text(0), "raz");
}

TEST_F(RealQuestionsTest, AWrittenAnswerQuestionAddedThroughItsDialog) {
    Add("raz");
    Press(cmMAdd);
    term->Key(kbDown).Key(kbEnter);  // "Pytanie z wpisywaniem"
    term->Type("Stolica Polski?").Key(kbEnter).Type("Warszawa").Key(kbEnter).Type("2");
    Press(cmOK);
    term->Then([&] {
        ASSERT_EQ(kol.Count(), 2);
        EXPECT_NE(kol.AtAs<TPyt_Wpis>(1), nullptr);
        const auto [x, y] = term->Find("Stolica Polski?");
        EXPECT_GE(x, 0);
        EXPECT_NE(term->Find(" 2 z 2 ").first, -1);
    });
    Press(cmOK);
    EXPECT_TRUE(PrzegladajPytania(kol, true));
    EXPECT_EQ(Text(1), "Stolica Polski?");
    EXPECT_EQ(kol.AtAs<TPyt_Dane>(1)->MaxPkt(), 2);
}

TEST_F(RealQuestionsTest, ACancelledAddDialogAddsNothing) {
    Press(cmMAdd);
    term->Key(kbEnter);  // "Pytanie wyboru"
    term->Type("niedokończone");
    term->Key(kbEsc);  // the add dialog
    term->Key(kbEsc);  // the browser
    EXPECT_FALSE(PrzegladajPytania(kol, true));
    EXPECT_EQ(kol.Count(), 0);
}

TEST_F(RealQuestionsTest, CorrectingThroughTheDialogChangesTheQuestionInPlace) {
    Add("raz");
    Add("dwa");
    term->Key(kbCtrlPgDn);
    Press(cmMEdit);
    term->Then([&] {
        // the correct dialog names the question and its place
        EXPECT_NE(term->Find("Poprawianie pytania wyboru numer 2").first, -1);
    });
    term->Type("dwa i pół");
    Press(cmOK);
    term->Then([&] { EXPECT_NE(term->Find("dwa i p").first, -1); });
    Press(cmOK);
    EXPECT_TRUE(PrzegladajPytania(kol, true));
    EXPECT_EQ(Text(1), MZ("dwa i pół"));
    EXPECT_EQ(Text(0), "raz");
    // a cancelled correction keeps the text and reports nothing changed
    Press(cmMEdit);
    term->Type("inne");
    term->Key(kbEsc);
    Press(cmOK);
    EXPECT_FALSE(PrzegladajPytania(kol, true));
    EXPECT_EQ(Text(0), "raz");
}

}  // namespace
}  // namespace mtw
