// The question edit dialog: its layout, Enter, the record it exchanges, the
// points check and the tidying of the answers when it closes.

#include <memory>
#include <vector>

#include "platform/base/mazovia.h"
#include "platform/ui/button.h"
#include "support/pl_fixture.h"
#include "views/count.h"
#include "views/cosinputline.h"
#include "views/pktline.h"
#include "model/tstwyb.h"
#include "views/tytul.h"
#include "views/wykonaj.h"

namespace mtw {
namespace {

// Runs the dialog from a script: Make builds it, the test queues keys and checks on the terminal,
// and Run executes it. The raw pointer from Make is for use before Run and in the steps that run
// during it, because Run gives the dialog away.
class TstWybTest : public testing::PlUiTest {
  protected:
    // Builds the dialog for question `x` of `y` needing `r` answers; the
    // test scripts the keys and runs it with Run.
    TTstWyb* Make(int32_t x, int32_t y, uint8_t r, const std::string& title) {
        owned_ = std::make_unique<TTstWyb>(x, y, title, r);
        return owned_.get();
    }
    // Takes the question through the whole exchange: into a record, through the dialog, and back.
    // The record is copied back after cancel too, so an unchanged p then shows that the dialog did
    // not write to the record.
    uint16_t Run(Pytanie& p) {
        TTstWybRekord rec = DoRekordu(p);
        // Moving leaves owned_ empty, so every Run needs a Make of its own before it.
        const uint16_t result = WykonajOknoDialogowe(std::move(owned_), rec);
        ZRekordu(rec, p);
        return result;
    }
    // Returns the first button directly in the group that sends the command, or null if there is
    // none. The cast gives null for views that are not buttons, hence the test of b before its
    // command is read.
    static TButton* ButtonOf(TGroup* g, uint16_t command) {
        for (TView* v : g->SubViews()) {
            if (auto* b = dynamic_cast<TButton*>(v); b && b->command == command) return b;
        }
        return nullptr;
    }

    // Holds the dialog between Make and Run. A test that only looks at the layout never calls Run,
    // and the dialog is then destroyed with the fixture.
    std::unique_ptr<TTstWyb> owned_;
};

// Builds a question from UTF-8 texts. Answers not listed keep their defaults; the list must not be
// longer than Odpowiedzi, as the index is not checked.
Pytanie Question(const char* text, std::vector<std::pair<const char*, uint8_t>> answers) {
    Pytanie p;
    p.Pytanie = Utf8ToMazovia(text);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        p.Odpowiedzi[i].Odpowiedz = Utf8ToMazovia(answers[i].first);
        p.Odpowiedzi[i].Pkt = answers[i].second;
    }
    return p;
}

TEST_F(TstWybTest, LayoutFollowsTheTableAndTheFocusStartsOnTheQuestion) {
    TTstWyb* d = Make(3, 7, 2, MZ("Poprawianie pytania wyboru numer 3"));
    EXPECT_EQ(d->size, (TPoint{68, 16}));
    // ofCentered combines the horizontal and the vertical bit, so the masked value is compared
    // with the whole constant; a plain truth test would pass with one of them.
    EXPECT_EQ(d->options & ofCentered, ofCentered);
    EXPECT_EQ(d->helpCtx, 60);
    EXPECT_EQ(d->Title(), MZ("Poprawianie pytania wyboru numer 3"));
    EXPECT_EQ(d->Tytul->GetBounds(), TRect(3, 3, 64, 4));
    EXPECT_EQ(d->Tytul->maxLen, 255);
    EXPECT_EQ(d->Tytul->helpCtx, 61);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d->Odp[i]->GetBounds(), TRect(3, i + 6, 55, i + 7));
        EXPECT_EQ(d->Odp[i]->helpCtx, 62);
        // Two answers are required here (the last argument of Make), so just the first two lines
        // are of the type that refuses to be empty.
        EXPECT_EQ(dynamic_cast<TCosInputLine*>(d->Odp[i]) != nullptr, i < 2);
        EXPECT_EQ(d->Pkt[i]->GetBounds(), TRect(57, i + 6, 63, i + 7));
        EXPECT_EQ(d->Pkt[i]->maxLen, 3);  // every number of points a test holds
        EXPECT_EQ(d->Pkt[i]->helpCtx, 63);
        // Each points line follows its answer in the tab order.
        EXPECT_EQ(d->IndexOf(d->Pkt[i]), d->IndexOf(d->Odp[i]) + 1);
    }
    // Row 15 is the last of the dialog's 16 rows, so the counter sits on the bottom frame.
    EXPECT_EQ(d->Counter->GetBounds(), TRect(5, 15, 19, 16));
    EXPECT_EQ(d->Counter->Current, 3);
    EXPECT_EQ(d->Counter->Count, 7);
    TButton* ok = ButtonOf(d, cmOK);
    TButton* cancel = ButtonOf(d, cmCancel);
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->GetBounds(), TRect(15, 12, 28, 14));
    EXPECT_EQ(cancel->GetBounds(), TRect(37, 12, 51, 14));
    // Neither button is the default one, since Enter moves the focus on in this dialog and must
    // not close it.
    EXPECT_EQ(ok->flags & bfDefault, 0);
    EXPECT_EQ(cancel->flags & bfDefault, 0);
    EXPECT_EQ(ok->helpCtx, 43);
    EXPECT_EQ(cancel->helpCtx, 42);
    EXPECT_EQ(d->current, d->Tytul);
    EXPECT_EQ(d->DataSize(), kTstWybRekord);
}

TEST_F(TstWybTest, AWrittenAnswerQuestionNeedsOnlyItsFirstAnswer) {
    TTstWyb* d = Make(1, 0, 1, MZ("Dołączanie pytania"));
    EXPECT_NE(dynamic_cast<TCosInputLine*>(d->Odp[0]), nullptr);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(dynamic_cast<TCosInputLine*>(d->Odp[i]), nullptr);
}

TEST_F(TstWybTest, TheRecordIsTheQuestionWithoutItsWidth) {
    Pytanie p =
        Question("Stolica?", {{"Warszawa", 2}, {"Kraków", 1}, {"Łódź", 0}, {"Gdańsk", 255}});
    p.Rozmiar = 40;
    const TTstWybRekord r = DoRekordu(p);
    // 256 bytes for the question (a length byte and up to 255 characters), then four times 257 for
    // an answer and its points byte: 256 + 4 * 257 = 1284.
    ASSERT_EQ(r.size(), 1284u);
    EXPECT_EQ(r[0], 8);
    EXPECT_EQ(std::string(r.begin() + 1, r.begin() + 9), "Stolica?");
    // answer k (from 0) starts at 256 + 257 k; its points follow 256 bytes on
    const std::size_t starts[] = {256, 513, 770, 1027};
    const uint8_t points[] = {2, 1, 0, 255};
    for (int k = 0; k < 4; ++k) {
        // The length byte counts Mazovia characters, one byte each: the third answer gives 4,
        // though its UTF-8 form takes 7 bytes.
        EXPECT_EQ(r[starts[k]], p.Odpowiedzi[k].Odpowiedz.size()) << k;
        EXPECT_EQ(r[starts[k] + 256], points[k]) << k;
    }
    // The last answer's points are the last byte of the record: 1027 + 256 = 1283.
    EXPECT_EQ(r[1283], 255);
    Pytanie back;
    // A width unlike the 40 in p: if it is still 7 after ZRekordu, the width neither travels in
    // the record nor gets reset.
    back.Rozmiar = 7;
    ZRekordu(r, back);
    EXPECT_EQ(back.Pytanie, p.Pytanie);
    EXPECT_EQ(back.Odpowiedzi, p.Odpowiedzi);
    EXPECT_EQ(back.Rozmiar, 7);
}

TEST_F(TstWybTest, TypedQuestionComesBackInTheRecordWithEnterMovingOn) {
    Make(1, 0, 2, MZ("Dołączanie pytania"));
    term->Type("Ile to 2+2?").Key(kbEnter);
    // Enter follows the tab order, from an answer to its points and then to the next answer: "4"
    // is answer 1 and "2" its points.
    term->Type("4").Key(kbEnter).Type("2").Key(kbEnter);
    term->Type("5").Key(kbEnter).Type("0");
    Press(cmOK);
    Pytanie p;
    EXPECT_EQ(Run(p), cmOK);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(p.Pytanie, "Ile to 2+2?");
    EXPECT_EQ(p.Odpowiedzi[0].Odpowiedz, "4");
    EXPECT_EQ(p.Odpowiedzi[0].Pkt, 2);
    EXPECT_EQ(p.Odpowiedzi[1].Odpowiedz, "5");
    EXPECT_EQ(p.Odpowiedzi[1].Pkt, 0);
    EXPECT_EQ(p.Odpowiedzi[2].Odpowiedz, "");
}

TEST_F(TstWybTest, EnterOnAFocusedButtonMovesOnInsteadOfPressingIt) {
    TTstWyb* d = Make(1, 1, 2, MZ("Dołączanie pytania"));
    TButton* ok = ButtonOf(d, cmOK);
    // The steps run only inside Run, when the dialog is on the screen. They capture locals by
    // reference, which works because Run is called before the test function returns.
    term->Then([&] { ok->Select(); }).Key(kbEnter).Then([&] {
        EXPECT_EQ(d->current, ButtonOf(d, cmCancel));
    });
    term->Key(kbEsc);
    Pytanie p;
    EXPECT_EQ(Run(p), cmCancel);
    // OK on this empty question would have brought up the message about an empty field, so no
    // message means that Enter did not press the button.
    EXPECT_TRUE(messages.empty());
}

TEST_F(TstWybTest, AllPointsZeroIsRefusedWithTheFocusOnTheFirstPointsLine) {
    TTstWyb* d = Make(2, 2, 2, MZ("Poprawianie pytania wyboru numer 2"));
    // Both required answers are filled, so the check for empty lines passes and only the points
    // can be refused.
    Pytanie p = Question("Pytanie", {{"tak", 0}, {"nie", 0}});
    Press(cmOK);
    term->Then([&] {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, MZ("Pytania muszą być punktowane!"));
        EXPECT_EQ(messages[0].options, mfError | mfOKButton);
        EXPECT_EQ(messages[0].focused, d->Pkt[0]);
        EXPECT_EQ(d->current, d->Pkt[0]);
        EXPECT_EQ(d->Pkt[0]->selEnd - d->Pkt[0]->selStart, 1);  // its "0" selected
    });
    term->Type("1");  // replaces the selected 0
    // The first OK was refused and the dialog stayed open, so the same script can correct the
    // points and press OK again.
    Press(cmOK);
    EXPECT_EQ(Run(p), cmOK);
    EXPECT_EQ(p.Odpowiedzi[0].Pkt, 1);
}

TEST_F(TstWybTest, PointsOnAnEmptyAnswerDoNotCount) {
    // Answers 1 and 2 filled without points, answer 3 empty with points.
    TTstWyb* d = Make(1, 1, 2, MZ("x"));
    // The only points, 2, belong to an empty answer, so the sum over filled answers is 0 and the
    // dialog refuses as if there were none.
    Pytanie p = Question("Pytanie", {{"tak", 0}, {"nie", 0}, {"", 2}});
    Press(cmOK);
    // A refused OK leaves the dialog running; Esc ends it so that Run can return.
    term->Then([&] { EXPECT_EQ(d->current, d->Pkt[0]); }).Key(kbEsc);
    EXPECT_EQ(Run(p), cmCancel);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, MZ("Pytania muszą być punktowane!"));
}

TEST_F(TstWybTest, EmptyRequiredLinesAreRefusedBeforeThePoints) {
    struct Case {
        uint8_t required;
        Pytanie p;
        int focused;  // -1 the question line, else the answer line
    };
    // Every case has a filled answer with points, so the points check has nothing to object to and
    // the message must come from the empty line. In the third case a filled answer 2 does not make
    // up for an empty answer 1.
    const Case cases[] = {
        {2, Question("", {{"a", 1}, {"b", 1}}), -1},
        {2, Question("Q", {{"a", 1}, {"", 1}}), 1},
        {1, Question("Q", {{"", 1}, {"b", 1}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused);
        // The dialog runs once per case within one test, and the count below is meant for this run
        // alone.
        messages.clear();
        TTstWyb* d = Make(1, 1, c.required, MZ("x"));
        TView* expect = c.focused < 0 ? static_cast<TView*>(d->Tytul) : d->Odp[c.focused];
        Press(cmOK);
        term->Then([&] { EXPECT_EQ(d->current, expect); }).Key(kbEsc);
        Pytanie p = c.p;
        EXPECT_EQ(Run(p), cmCancel);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, MZ("Pole to nie może być puste!"));
        // Only the addresses are compared; the dialog has been given away by now, so expect must
        // not be dereferenced here.
        EXPECT_EQ(messages[0].focused, expect);
    }
}

TEST_F(TstWybTest, AFourthAnswerAfterAGapMovesUpWithItsPoints) {
    Make(1, 1, 2, MZ("x"));
    Pytanie p = Question("Q", {{"a", 1}, {"b", 0}, {"", 0}, {"d", 2}});
    Press(cmOK);
    EXPECT_EQ(Run(p), cmOK);
    EXPECT_EQ(p.Odpowiedzi[2].Odpowiedz, "d");
    EXPECT_EQ(p.Odpowiedzi[2].Pkt, 2);
    // The answer is moved, not copied: its old place ends up empty and without points.
    EXPECT_EQ(p.Odpowiedzi[3].Odpowiedz, "");
    EXPECT_EQ(p.Odpowiedzi[3].Pkt, 0);
}

// A written-answer question takes its answers up to the first empty one: an
// answer after a gap moves up with its points, so none is shown that is never
// accepted, and an empty answer is worth nothing.
TEST_F(TstWybTest, EveryGapBeforeAnAnswerClosesAndEmptyAnswersLoseTheirPoints) {
    struct Case {
        const char* jak;
        Pytanie przed;
        Pytanie po;
    };
    // In the second case "d" climbs two places, from answer 4 to answer 2, with its own 1 point,
    // and the 1 and 2 points of the empty answers are dropped. The last case has nothing to move,
    // yet the empty answer 4 still loses its 2 points.
    const Case cases[] = {
        {"answer 2 empty, 3 filled", Question("Q", {{"a", 2}, {"", 1}, {"c", 1}, {"", 2}}),
         Question("Q", {{"a", 2}, {"c", 1}, {"", 0}, {"", 0}})},
        {"answers 2 and 3 empty, 4 filled", Question("Q", {{"a", 2}, {"", 1}, {"", 2}, {"d", 1}}),
         Question("Q", {{"a", 2}, {"d", 1}, {"", 0}, {"", 0}})},
        {"answer 3 empty", Question("Q", {{"a", 2}, {"b", 1}, {"", 2}, {"d", 1}}),
         Question("Q", {{"a", 2}, {"b", 1}, {"d", 1}, {"", 0}})},
        {"no gap", Question("Q", {{"a", 2}, {"b", 1}, {"c", 1}, {"", 2}}),
         Question("Q", {{"a", 2}, {"b", 1}, {"c", 1}, {"", 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jak);
        // Only one answer is required here; with two, an empty answer 2 would be refused before
        // any gap could close.
        Make(1, 1, 1, MZ("x"));
        Pytanie p = c.przed;
        Press(cmOK);
        EXPECT_EQ(Run(p), cmOK);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(p.Odpowiedzi[i].Odpowiedz, c.po.Odpowiedzi[i].Odpowiedz);
            EXPECT_EQ(p.Odpowiedzi[i].Pkt, c.po.Odpowiedzi[i].Pkt);
        }
    }
}

TEST_F(TstWybTest, CancelLeavesTheRecordUntouched) {
    Make(1, 1, 2, MZ("x"));
    // OK would refuse this record, as the required answer 2 is empty. It also has a gap and points
    // on an empty answer, so any check or tidying done on cancel would show in the message list or
    // in p.
    Pytanie p = Question("Q", {{"a", 0}, {"", 0}, {"", 2}, {"d", 2}});
    const Pytanie before = p;
    term->Type("zmiana").Key(kbEsc);
    EXPECT_EQ(Run(p), cmCancel);
    EXPECT_EQ(p, before);
    EXPECT_TRUE(messages.empty());
}

TEST_F(TstWybTest, TheOkButtonClosesItByMouse) {
    TTstWyb* d = Make(1, 1, 1, MZ("x"));
    Pytanie p = Question("Q", {{"a", 1}});
    // Where the dialog will be once centred on the desktop.
    const TPoint desk = TProgram::deskTop->size;
    // The dialog has no place on the screen until Run, so the point is worked out from the
    // centring. Column 20 and row 12 inside the dialog fall on the OK button, which covers columns
    // 15 to 27 and rows 12 and 13. On a desktop 80 columns wide that gives x = (80 - 68) / 2 + 20
    // = 26.
    const TPoint at = TProgram::deskTop->MakeGlobal(
        {(desk.x - d->size.x) / 2 + 20, (desk.y - d->size.y) / 2 + 12});
    term->Click(at.x, at.y);
    EXPECT_EQ(Run(p), cmOK);
    EXPECT_EQ(p.Odpowiedzi[0].Pkt, 1);
}

}  // namespace
}  // namespace mtw
