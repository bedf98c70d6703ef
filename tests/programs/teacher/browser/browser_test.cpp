// The question browser: how a question is laid out in its 13 lines, moving
// through the questions with the commands enabled as the position allows,
// the counter, correcting and adding, the changed flag and the refusal to
// anybody but the administrator. Questions here answer their correct and add
// dialogs from a script, so the browser is seen on its own.

#include "teacher/ogl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/pyt_wpis.h"
#include "model/pyt_wyb.h"
#include "platform/base/mazovia.h"
#include "platform/term/headless_terminal.h"
#include "platform/term/keys.h"
#include "platform/ui/button.h"
#include "platform/ui/program.h"
#include "support/pl_fixture.h"
#include "views/count.h"
#include "views/tytul.h"

namespace mtw {
namespace {

using namespace ::mtw::nauczyciel;

// Tests the teacher's question browser in three layers: UlozLinie(), which turns a question into
// 13 lines of text; the dialog TOgl, which shows them and moves, corrects and adds; and TKrotka,
// the navigator beneath it, on plain numbered records. The dialog tests either hand one event to
// the browser and look at whether it was cleared, or queue keys and checks and run the browser
// modally. Scripted questions and a scripted browser answer the dialogs that would otherwise open
// and log what they were asked. This helper builds a question record, with answers not given left
// empty.
Pytanie Rec(const std::string& text, std::vector<std::string> answers) {
    Pytanie p;
    p.Pytanie = text;
    for (std::size_t i = 0; i < answers.size(); ++i) p.Odpowiedzi[i].Odpowiedz = answers[i];
    return p;
}

// Word `w` repeated into a text of `n` words.
std::string Words(const std::string& w, int n) {
    // Blanks stand only between the words, so 20 words of 9 letters come to 20 * 9 + 19 = 199
    // characters.
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? " " : "") + w;
    return s;
}

// ---------------------------------------------------------------- layout

TEST(UlozLinie, AQuestionWithTwoAnswers) {
    // The result has 13 lines whatever the question holds; those after the last answer are empty
    // strings.
    const TLinie l = UlozLinie(Rec(MZ("Stolica Polski?"), {"Warszawa", MZ("Kraków")}));
    const TLinie want = {"Pytanie:",
                         MZ("Stolica Polski?"),
                         "",
                         "Odpowiedzi:",
                         "A) Warszawa",
                         MZ("B) Kraków"),
                         "",
                         "",
                         "",
                         "",
                         "",
                         "",
                         ""};
    EXPECT_EQ(l, want);
}

TEST(UlozLinie, AnswersStopAtTheLastWithTextAndEmptyOnesBelowShowTheirLetter) {
    // The last answer with text decides how many are shown. Here it is the fourth, so the empty
    // first and third keep their letters and B and D are not renamed.
    const TLinie l = UlozLinie(Rec("Q", {"", "two", "", "four"}));
    const TLinie want = {
        "Pytanie:", "Q", "", "Odpowiedzi:", "A) ", "B) two", "C) ", "D) four", "", "", "", "", ""};
    EXPECT_EQ(l, want);
    const TLinie l2 = UlozLinie(Rec("Q", {"one", "", "three", ""}));
    EXPECT_EQ(l2[6], "C) three");
    EXPECT_EQ(l2[7], "");
}

TEST(UlozLinie, NoAnswersShowsNoAnswerLines) {
    const TLinie l = UlozLinie(Rec(MZ("Tylko treść"), {}));
    const TLinie want = {
        "Pytanie:", MZ("Tylko treść"), "", "Odpowiedzi:", "", "", "", "", "", "", "", "", ""};
    EXPECT_EQ(l, want);
    // A question without any text still has its headings.
    EXPECT_EQ(UlozLinie(Pytanie{})[0], "Pytanie:");
    EXPECT_EQ(UlozLinie(Pytanie{})[1], "");
    EXPECT_EQ(UlozLinie(Pytanie{})[2], "Odpowiedzi:");
}

TEST(UlozLinie, TextsWrapAtWordsWithin68Characters) {
    // 20 words of 9 letters: 6 words and their blanks make 60, a 7th does not fit
    const std::string text = Words("abcdefghi", 20);
    const TLinie l = UlozLinie(Rec(text, {Words("xyz", 20)}));
    // The blank at which a line breaks stays at its end, and the next line starts with a word.
    EXPECT_EQ(l[1], Words("abcdefghi", 6) + " ");
    EXPECT_EQ(l[2], Words("abcdefghi", 6) + " ");
    EXPECT_EQ(l[3], Words("abcdefghi", 6) + " ");
    EXPECT_EQ(l[4], Words("abcdefghi", 2));
    EXPECT_EQ(l[5], "");
    EXPECT_EQ(l[6], "Odpowiedzi:");
    // "A) " and 20 three-letter words: 79 characters, cut after the 16th word
    EXPECT_EQ(l[7], "A) " + Words("xyz", 16) + " ");
    // With its blank the 16th word ends at 3 + 16 * 4 = 67; a 17th would need 70. The four words
    // left over start at the margin, without a letter.
    EXPECT_EQ(l[8], Words("xyz", 4));
    for (const std::string& line : l) EXPECT_LE(line.size(), 68u);
    // a word without a blank is cut hard at the width
    const TLinie hard = UlozLinie(Rec(std::string(100, 'w'), {}));
    EXPECT_EQ(hard[1], std::string(68, 'w'));
    EXPECT_EQ(hard[2], std::string(32, 'w'));
}

TEST(UlozLinie, AnswersThatDoNotFitEndIn39Dots) {
    // Two lines of text; each answer of 150 letters takes its letter's line
    // (the break comes after ") ") and three more.
    const std::string a(150, 'a');
    const TLinie l = UlozLinie(Rec(std::string(100, 'q'), {a, a, a, a}));
    EXPECT_EQ(l[1], std::string(68, 'q'));
    EXPECT_EQ(l[2], std::string(32, 'q'));
    EXPECT_EQ(l[3], "");
    EXPECT_EQ(l[4], "Odpowiedzi:");
    EXPECT_EQ(l[5], "A) ");
    EXPECT_EQ(l[6], std::string(68, 'a'));
    EXPECT_EQ(l[8], std::string(14, 'a'));
    EXPECT_EQ(l[9], "B) ");
    EXPECT_EQ(l[11], std::string(68, 'a'));
    // the rest of B and all of C and D find no line
    EXPECT_EQ(l[12], std::string(39, '.'));
}

TEST(UlozLinie, ThirteenLinesExactlyFullNeedNoDots) {
    const TLinie l = UlozLinie(Rec(std::string(100, 'q'), {"1", "2", "3", std::string(255, 'c')}));
    EXPECT_EQ(l[5], "A) 1");
    EXPECT_EQ(l[8], "D) ");
    EXPECT_EQ(l[9], std::string(68, 'c'));
    // letter and answer together are a text of at most 255 characters
    EXPECT_EQ(l[12], std::string(255 - 3 - 3 * 68, 'c'));
    // one question line less leaves the last line empty
    const TLinie shorter = UlozLinie(Rec("q", {"1", "2", "3", std::string(255, 'c')}));
    EXPECT_EQ(shorter[11], std::string(255 - 3 - 3 * 68, 'c'));
    EXPECT_EQ(shorter[12], "");
}

TEST(UlozLinie, TheLongestTextStillLeavesTheHeadingsInside) {
    // 255 characters in words of 35 letters: one word per line
    std::string text = Words(std::string(35, 'k'), 7).substr(0, 255);
    // Two of these words with their blank would need 71 characters, so each of the seven gets a
    // line, 1 to 7. The blank line, the heading and the first answer then land on 8, 9 and 10.
    const TLinie l = UlozLinie(Rec(text, {"x"}));
    EXPECT_EQ(l[0], "Pytanie:");
    EXPECT_EQ(l[8], "");
    EXPECT_EQ(l[9], "Odpowiedzi:");
    EXPECT_EQ(l[10], "A) x");
}

// ---------------------------------------------------------------- the dialog

// What the scripted questions were asked.
struct Log {
    std::vector<std::pair<uint16_t, uint16_t>> edits;  // (Poz, IleRek)
    // One entry per edit: whether the view on top of the desktop was invisible when the question's
    // dialog was called.
    std::vector<bool> hiddenWhileEditing;
};

// A choice question whose correct dialog is answered by the test.
class TScriptedQuestion : public TPyt_wyb {
  public:
    // The log is kept by reference and must outlive the question. An empty edit function stands
    // for a dialog that is cancelled.
    TScriptedQuestion(const Pytanie& rec, Log& log, std::function<bool(TPyt_Dane&)> edit)
        : log_(log), edit_(std::move(edit)) {
        Zapisz(rec);
        Skalkuluj();
    }
    // Takes the place of the question's dialog. It logs what it was asked, then lets the test's
    // function change the question itself; the result is true when the change is confirmed.
    bool Edytuj(uint16_t Poz, uint16_t IleRek) override {
        log_.edits.emplace_back(Poz, IleRek);
        // A test may call for an edit without running the browser modally, so a missing desktop or
        // an empty one counts as not hidden.
        TView* top = TProgram::deskTop ? TProgram::deskTop->current : nullptr;
        log_.hiddenWhileEditing.push_back(top && !top->GetState(sfVisible));
        return edit_ ? edit_(*this) : false;
    }

  private:
    Log& log_;
    std::function<bool(TPyt_Dane&)> edit_;
};

// The browser with the kind question and the add dialog answered by the test.
class TScriptedBrowser : public TOgl {
  public:
    using TOgl::TOgl;
    // The answer to the question for a kind: 1 and 2 lead on to the add dialog, while 0, the value
    // at the start, counts as cancelled.
    uint16_t rodzaj = 0;
    // When false, the add dialog is answered by a null question, which the browser must treat as
    // cancelled.
    bool addConfirmed = true;
    std::vector<std::pair<uint16_t, uint16_t>> asked;  // (kind, IlePyt) of each add
    std::string nextText = "nowe";

  protected:
    uint16_t PodajRodzaj() override { return rodzaj; }
    // The request is logged before the answer, so a cancelled dialog is still counted. The kind
    // must be 1 or 2, since only these create a question to fill in; the browser asks for no
    // other.
    std::unique_ptr<TPyt_Wzor> NowePytanie(uint16_t r, uint16_t IlePyt) override {
        asked.emplace_back(r, IlePyt);
        if (!addConfirmed) return nullptr;
        std::unique_ptr<TPyt_Dane> p;
        if (r == 1) p = std::make_unique<TPyt_wyb>();
        if (r == 2) p = std::make_unique<TPyt_Wpis>();
        p->Zapisz(Rec(nextText, {"tak"}));
        return p;
    }
};

class BrowserTest : public testing::PlUiTest {
  protected:
    // Numbers start at 1 like the positions the browser shows, so question n reads "Pytanie numer
    // n". Fill(0) adds nothing.
    void Fill(int n) {
        for (int i = 1; i <= n; ++i) Add("Pytanie numer " + std::to_string(i));
    }
    // Without an edit function a correction of this question ends as cancelled.
    void Add(const std::string& text, std::function<bool(TPyt_Dane&)> edit = nullptr) {
        kol.Insert(
            std::make_unique<TScriptedQuestion>(Rec(text, {"tak", "nie"}), log, std::move(edit)));
    }
    // The browser, validated as the program does before it runs it.
    std::unique_ptr<TScriptedBrowser> Open(bool rights = true) {
        // ValidView() has the dialog draw its first record, or gives null when the dialog refuses.
        // The browser therefore comes back with its lines, counter and commands already set.
        auto b = app->ValidView(std::make_unique<TScriptedBrowser>(kol, rights));
        EXPECT_NE(b, nullptr);
        return b;
    }
    // Looks the button up by its command, so the tests do not depend on the order of insertion;
    // null means there is no such button.
    static TButton* ButtonOf(TGroup* g, uint16_t command) {
        for (TView* v : g->SubViews()) {
            if (auto* b = dynamic_cast<TButton*>(v); b && b->command == command) return b;
        }
        return nullptr;
    }
    // The enabled state of next, previous, edit, add.
    static std::vector<bool> Enabled() {
        // The enabled commands belong to the whole program, not to one dialog, so this shows what
        // the browser that acted last has set.
        return {TView::CommandEnabled(cmMNext), TView::CommandEnabled(cmMPrev),
                TView::CommandEnabled(cmMEdit), TView::CommandEnabled(cmMAdd)};
    }
    // Sends `event` to the browser as its modal loop would.
    static bool Handled(TKrotka& b, TEvent event) {
        // The event is a copy, and the dialog clears it once it has dealt with it. What is left
        // after the call tells a command taken from one passed on.
        b.HandleEvent(event);
        return event.what == evNothing;
    }
    // The text the browser's screen shows in line j (1..13), right-trimmed.
    std::string ScreenLine(const TOgl& b, int j) const {
        // Line j stands in row j of the dialog, from column 2. The place is converted to the
        // screen each time, because the dialog may have moved.
        const TPoint p = b.MakeGlobal({2, j});
        std::string s = term->Text(p.x, p.y, 68);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    std::string CounterText(const TOgl& b) const {
        // Reads the 15 columns of the counter, which lies over the dialog's bottom frame.
        const TPoint p = b.Counter->MakeGlobal({0, 0});
        return term->Text(p.x, p.y, 15);
    }

    // The browsers work on this collection itself, so a question added in a dialog is found here
    // afterwards.
    TCollection kol{5, 5};
    Log log;
};

TEST_F(BrowserTest, LayoutFollowsTheTable) {
    Fill(1);
    // Built directly, without validation, because only the fixed layout is looked at.
    TScriptedBrowser b(kol);
    EXPECT_EQ(b.size, (TPoint{72, 20}));
    EXPECT_EQ(b.options & ofCentered, ofCentered);
    EXPECT_EQ(b.Title(), MZ("Przeglądanie pytań"));
    EXPECT_TRUE(b.GetStan(krCount));
    EXPECT_FALSE(b.GetStan(krTytul));
    EXPECT_EQ(b.RozmiarRek(), 897);
    for (int j = 1; j <= 13; ++j) {
        SCOPED_TRACE(j);
        TStatic* s = b.Odp[static_cast<std::size_t>(j - 1)];
        ASSERT_NE(s, nullptr);
        // Columns 2 to 69 are 68 in number, the width at which UlozLinie() breaks its lines, so a
        // laid out line fits its view exactly.
        EXPECT_EQ(s->GetBounds(), TRect(2, j, 70, j + 1));
        EXPECT_EQ(s->Dlugosc, 68);
        EXPECT_FALSE(s->options & ofSelectable);
    }
    struct Want {
        uint16_t cmd;
        TRect r;
        std::string text;
        bool isDefault;
        uint16_t hc;
    };
    const Want want[] = {{cmOK, TRect(4, 15, 16, 17), "~O~k", true, 43},
                         {cmMNext, TRect(19, 15, 33, 17), MZ("~N~astępne"), false, 68},
                         {cmMPrev, TRect(37, 15, 52, 17), "~P~oprzednie", false, 69},
                         {cmMEdit, TRect(54, 15, 67, 17), "~E~dycja", false, 66},
                         {cmMAdd, TRect(19, 17, 33, 19), "~D~opisanie", false, 67}};
    for (const Want& w : want) {
        SCOPED_TRACE(w.cmd);
        TButton* btn = ButtonOf(&b, w.cmd);
        ASSERT_NE(btn, nullptr);
        EXPECT_EQ(btn->GetBounds(), w.r);
        EXPECT_EQ(btn->title, w.text);
        EXPECT_EQ((btn->flags & bfDefault) != 0, w.isDefault);
        EXPECT_EQ(btn->helpCtx, w.hc);
    }
    // The go-to command exists and can be enabled, but it has no button.
    EXPECT_EQ(ButtonOf(&b, cmMGoTo), nullptr);
    EXPECT_EQ(b.current, ButtonOf(&b, cmOK));
    ASSERT_NE(b.Counter, nullptr);
    // Row 19 is the last of the 20 rows, the bottom line of the frame.
    EXPECT_EQ(b.Counter->GetBounds(), TRect(5, 19, 20, 20));
}

TEST_F(BrowserTest, EnablingAndCounterAtEveryPosition) {
    struct Case {
        int count;
        int pos;                    // made current with UstalRek (0: as opened)
        std::vector<bool> enabled;  // next, previous, edit, add
        int shownPos;
    };
    const Case cases[] = {
        {0, 0, {false, false, false, true}, 0},  // empty
        {1, 0, {false, false, true, true}, 1},   // single
        {3, 0, {true, false, true, true}, 1},    // first
        {3, 2, {true, true, true, true}, 2},     // middle
        {3, 3, {false, true, true, true}, 3},    // last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << "/" << c.pos);
        // Each case starts from an emptied collection, so the counts do not add up from one to the
        // next.
        kol.FreeAll();
        Fill(c.count);
        auto b = Open();
        if (c.pos) {
            // UstalRek() only sets the position; the lines, the counter and the enabled commands
            // follow with RedrawDialog().
            b->UstalRek(c.pos);
            b->RedrawDialog();
        }
        EXPECT_EQ(b->PozycjaRek(), c.shownPos);
        EXPECT_EQ(Enabled(), c.enabled);
        // Go-to depends only on there being a question at all, not on the position.
        EXPECT_EQ(TView::CommandEnabled(cmMGoTo), c.count > 0);
        EXPECT_EQ(b->Counter->Current, c.shownPos);
        EXPECT_EQ(b->Counter->Count, c.count);
    }
}

TEST_F(BrowserTest, AnEmptyTestShowsThirteenEmptyLinesAndZeroOfZero) {
    auto b = Open();
    // the buttons follow the enabled commands at the first idle pass
    term->Pause(1).Then([&] {
        // Also the headings are missing here: with no question there is nothing to lay out, which
        // differs from a question with an empty text.
        for (int j = 1; j <= 13; ++j) EXPECT_EQ(ScreenLine(*b, j), "") << j;
        EXPECT_EQ(CounterText(*b).substr(0, 7), " 0 z 0 ");
        // the greyed buttons do not take their commands
        EXPECT_TRUE(ButtonOf(b.get(), cmMNext)->GetState(sfDisabled));
        EXPECT_TRUE(ButtonOf(b.get(), cmMPrev)->GetState(sfDisabled));
        EXPECT_TRUE(ButtonOf(b.get(), cmMEdit)->GetState(sfDisabled));
        EXPECT_FALSE(ButtonOf(b.get(), cmMAdd)->GetState(sfDisabled));
    });
    // Ctrl-PgUp and Ctrl-PgDn do nothing, and close nothing
    term->Key(kbCtrlPgDn).Key(kbCtrlPgUp).Then([&] {
        EXPECT_EQ(b->PozycjaRek(), 0);
        EXPECT_TRUE(b->GetState(sfVisible));
    });
    Press(cmOK);
    EXPECT_EQ(Exec(b.get()), cmOK);
    EXPECT_TRUE(log.edits.empty());
    EXPECT_FALSE(b->Modyfikowano());
}

TEST_F(BrowserTest, NextAndPreviousWalkTheQuestionsOnTheScreen) {
    Fill(3);
    auto b = Open();
    std::vector<std::string> shown;
    // Row 1 is the heading, so row 2 holds the start of the question's text. It is noted together
    // with the counter, which shows up a counter that lags behind the text.
    auto note = [&] { shown.push_back(ScreenLine(*b, 2) + " |" + CounterText(*b).substr(0, 7)); };
    term->Then(note);
    Press(cmMNext);
    term->Then(note);
    Press(cmMNext);
    term->Then(note);
    Press(cmMPrev);
    term->Then(note);
    Press(cmOK);
    Exec(b.get());
    // Compared after Exec(), as the notes are taken only while the modal loop plays the script.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Pytanie numer 1 | 1 z 3 ", "Pytanie numer 2 | 2 z 3 ",
                                        "Pytanie numer 3 | 3 z 3 ", "Pytanie numer 2 | 2 z 3 "}));
}

TEST_F(BrowserTest, TheFirstScreenShowsTheQuestionBeforeAnythingElse) {
    kol.Insert(std::make_unique<TScriptedQuestion>(
        Rec(MZ("Ile to 2+2?"), {"trzy", MZ("cztery"), "", MZ("pięć")}), log, nullptr));
    // The question stays in Mazovia and only what is drawn is converted: pięć reads piec on the
    // screen. The empty third answer shows as "C)" because ScreenLine() drops the blank behind it.
    plStandard = plNPL;  // the lines are converted for the screen
    auto b = Open();
    term->Then([&] {
        const std::vector<std::string> want = {"Pytanie:",    "Ile to 2+2?", "",
                                               "Odpowiedzi:", "A) trzy",     "B) cztery",
                                               "C)",          "D) piec",     ""};
        for (std::size_t j = 0; j < want.size(); ++j) {
            EXPECT_EQ(ScreenLine(*b, static_cast<int>(j + 1)), want[j]) << j + 1;
        }
    });
    Press(cmOK);
    Exec(b.get());
}

TEST_F(BrowserTest, AResizedScreenKeepsTheBrowserWhole) {
    Fill(2);
    auto b = Open();
    // The second question is made current first, so a change of size that went back to the first
    // would be noticed.
    Press(cmMNext);
    term->Resize(120, 40).Pause(1).Then([&] {
        const TPoint p = b->MakeGlobal({0, 0});
        // The whole box has to lie on the screen, with its right and bottom edges within 120 x 40.
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x + b->size.x, 120);
        EXPECT_LE(p.y + b->size.y, 40);
        EXPECT_EQ(ScreenLine(*b, 2), "Pytanie numer 2");
        EXPECT_EQ(CounterText(*b).substr(0, 7), " 2 z 2 ");
    });
    term->Resize(80, 25).Pause(1).Then([&] {
        EXPECT_EQ(ScreenLine(*b, 2), "Pytanie numer 2");
        EXPECT_EQ(ScreenLine(*b, 4), "Odpowiedzi:");
    });
    Press(cmOK);
    Exec(b.get());
}

TEST_F(BrowserTest, NextOnTheLastAndPreviousOnTheFirstAreNotTaken) {
    Fill(2);
    auto b = Open();
    // An unhandled command is left in the event, for whoever comes next to see.
    EXPECT_FALSE(Handled(*b, TEvent::Command(cmMPrev)));
    EXPECT_EQ(b->PozycjaRek(), 1);
    EXPECT_FALSE(TView::CommandEnabled(cmMPrev));
    EXPECT_TRUE(Handled(*b, TEvent::Command(cmMNext)));
    EXPECT_EQ(b->PozycjaRek(), 2);
    TView::EnableCommand(cmMNext);  // as if something had enabled it again
    // The position itself is checked as well as the command, so the step past the end is refused;
    // the refusal also switches the command off again.
    EXPECT_FALSE(Handled(*b, TEvent::Command(cmMNext)));
    EXPECT_EQ(b->PozycjaRek(), 2);
    EXPECT_FALSE(TView::CommandEnabled(cmMNext));
    // other keys pass on
    EXPECT_FALSE(Handled(*b, TEvent::KeyDown(kbCtrlHome)));
}

TEST_F(BrowserTest, CtrlPgUpAndCtrlPgDnJumpToTheEnds) {
    Fill(5);
    auto b = Open();
    // Starts in the middle of five, so that both jumps really move.
    b->UstalRek(3);
    EXPECT_TRUE(Handled(*b, TEvent::KeyDown(kbCtrlPgDn)));
    EXPECT_EQ(b->PozycjaRek(), 5);
    EXPECT_EQ(b->Counter->Current, 5);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, true, true}));
    EXPECT_TRUE(Handled(*b, TEvent::KeyDown(kbCtrlPgUp)));
    EXPECT_EQ(b->PozycjaRek(), 1);
    EXPECT_EQ(b->Linie[1], "Pytanie numer 1");
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, true, true}));
    // in an empty test the keys are taken and nothing moves
    kol.FreeAll();
    // A browser opened on an emptied collection stands at position 0. Both keys are still taken,
    // so they do not travel on to other views.
    auto empty = Open();
    EXPECT_TRUE(Handled(*empty, TEvent::KeyDown(kbCtrlPgDn)));
    EXPECT_TRUE(Handled(*empty, TEvent::KeyDown(kbCtrlPgUp)));
    EXPECT_EQ(empty->PozycjaRek(), 0);
}

TEST_F(BrowserTest, UstalRekIgnoresPositionsOutsideTheCollection) {
    Fill(3);
    auto b = Open();
    b->UstalRek(2);
    // One below the range, a negative number, one past the end, and a number too large for 16
    // bits: the position must stay where it was, not move to the nearest end.
    for (int32_t n : {0, -1, 4, 70000}) {
        b->UstalRek(n);
        EXPECT_EQ(b->PozycjaRek(), 2) << n;
    }
}

TEST_F(BrowserTest, EditRunsTheQuestionsDialogHiddenAndMarksTheChange) {
    Add("raz");
    // The function rewrites the question in the collection itself, so the browser has to lay out
    // its lines again to show the new text.
    Add("dwa", [](TPyt_Dane& q) {
        q.Zapisz(Rec("dwa poprawione", {"tak"}));
        return true;
    });
    Add("trzy");
    auto b = Open();
    Press(cmMNext);
    Press(cmMEdit);
    term->Then([&] {
        EXPECT_EQ(ScreenLine(*b, 2), "dwa poprawione");
        // The browser hides itself for the question's dialog and must be back on the screen when
        // that ends.
        EXPECT_TRUE(b->GetState(sfVisible));
        EXPECT_TRUE(b->Modyfikowano());
    });
    Press(cmOK);
    Exec(b.get());
    // The question is told its position counted from 1 and how many there are: the second of
    // three.
    EXPECT_EQ(log.edits, (std::vector<std::pair<uint16_t, uint16_t>>{{2, 3}}));
    EXPECT_EQ(log.hiddenWhileEditing, std::vector<bool>{true});
}

TEST_F(BrowserTest, ACancelledEditChangesNothing) {
    Add("raz", [](TPyt_Dane&) { return false; });
    auto b = Open();
    // The command counts as taken even though the dialog was cancelled; only a confirmed edit
    // marks the test as changed.
    EXPECT_TRUE(Handled(*b, TEvent::Command(cmMEdit)));
    EXPECT_EQ(log.edits.size(), 1u);
    EXPECT_FALSE(b->Modyfikowano());
    EXPECT_EQ(b->PozycjaRek(), 1);
}

TEST_F(BrowserTest, AnEditCommandInAnEmptyTestIsNotObeyed) {
    auto b = Open();
    // With no current question the command is left alone, and no question's dialog is called.
    EXPECT_FALSE(Handled(*b, TEvent::Command(cmMEdit)));
    EXPECT_TRUE(log.edits.empty());
    b->Edycja();  // nor by a direct call
    EXPECT_FALSE(b->Modyfikowano());
}

TEST_F(BrowserTest, AddingAppendsAndMakesTheNewQuestionCurrent) {
    Fill(3);
    auto b = Open();
    b->rodzaj = 2;
    b->nextText = MZ("dopisane pytanie");
    // The second of three is current when adding begins, so a question put in after the current
    // one would show as 3, not 4.
    Press(cmMNext);
    Press(cmMAdd);
    term->Then([&] {
        EXPECT_EQ(ScreenLine(*b, 2), "dopisane pytanie");
        EXPECT_EQ(CounterText(*b).substr(0, 7), " 4 z 4 ");
        EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, true, true}));
    });
    Press(cmOK);
    Exec(b.get());
    ASSERT_EQ(kol.Count(), 4);
    // The collection counts from 0, so index 3 is the fourth question; its type shows that kind 2
    // was created.
    EXPECT_NE(kol.AtAs<TPyt_Wpis>(3), nullptr);
    // The add dialog is given the number of questions before the new one, 3, not 4.
    EXPECT_EQ(b->asked, (std::vector<std::pair<uint16_t, uint16_t>>{{2, 3}}));
    EXPECT_TRUE(b->Modyfikowano());
    EXPECT_EQ(b->PozycjaRek(), 4);
}

TEST_F(BrowserTest, AddingToAnEmptyTestShowsOneOfOne) {
    auto b = Open();
    b->rodzaj = 1;
    // The position goes from 0 to 1 with the first question, which is both first and last, so
    // neither next nor previous is enabled.
    EXPECT_TRUE(Handled(*b, TEvent::Command(cmMAdd)));
    EXPECT_EQ(kol.Count(), 1);
    EXPECT_NE(kol.AtAs<TPyt_wyb>(0), nullptr);
    EXPECT_EQ(b->PozycjaRek(), 1);
    EXPECT_EQ(b->Counter->Current, 1);
    EXPECT_EQ(b->Counter->Count, 1);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true, true}));
}

TEST_F(BrowserTest, ACancelledKindOrAddDialogLeavesEverything) {
    Fill(3);
    auto b = Open();
    b->UstalRek(2);
    // 0 is a cancelled choice, 3 is just past the two kinds, and 65535 is the largest value; all
    // must end without a question.
    for (uint16_t kind : {0, 3, 65535}) {
        b->rodzaj = kind;
        EXPECT_TRUE(Handled(*b, TEvent::Command(cmMAdd)));
    }
    EXPECT_TRUE(b->asked.empty());  // no add dialog for another answer
    b->rodzaj = 1;
    // Now the kind is good and the add dialog itself is cancelled, so the request is logged but
    // nothing is inserted.
    b->addConfirmed = false;
    EXPECT_TRUE(Handled(*b, TEvent::Command(cmMAdd)));
    EXPECT_EQ(b->asked.size(), 1u);
    EXPECT_EQ(kol.Count(), 3);
    EXPECT_EQ(b->PozycjaRek(), 2);
    EXPECT_EQ(b->Counter->Count, 3);
    EXPECT_FALSE(b->Modyfikowano());
}

TEST_F(BrowserTest, AFullTestRefusesAnAddBeforeTheDialog) {
    // Fills the collection up to its limit, where one more insertion is impossible.
    for (int i = 0; i < MaxCollectionSize; ++i) kol.Insert(std::make_unique<TPyt_wyb>());
    auto b = Open();
    b->rodzaj = 1;
    EXPECT_TRUE(Handled(*b, TEvent::Command(cmMAdd)));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, MZ("Test ma już największą możliwą liczbę pytań."));
    // The refusal comes first, so the teacher never fills in a question that would then have no
    // place.
    EXPECT_TRUE(b->asked.empty());
    EXPECT_EQ(kol.Count(), MaxCollectionSize);
    EXPECT_FALSE(b->Modyfikowano());
}

TEST_F(BrowserTest, WithoutRightsCorrectingAndAddingAreOff) {
    // The edit function would confirm, so a correction that slipped through would show in the log
    // and in the changed flag.
    Add("raz", [](TPyt_Dane&) { return true; });
    auto b = Open(/*rights=*/false);
    b->rodzaj = 1;
    EXPECT_FALSE(TView::CommandEnabled(cmMEdit));
    EXPECT_FALSE(TView::CommandEnabled(cmMAdd));
    // a command that arrives anyway is not obeyed
    EXPECT_FALSE(Handled(*b, TEvent::Command(cmMEdit)));
    EXPECT_FALSE(Handled(*b, TEvent::Command(cmMAdd)));
    // The rights are checked inside the methods too, not only through the disabled commands.
    b->Edycja();
    b->Dopisanie();
    EXPECT_TRUE(log.edits.empty());
    EXPECT_TRUE(b->asked.empty());
    EXPECT_EQ(kol.Count(), 1);
    EXPECT_FALSE(b->Modyfikowano());
    // the next browser with rights has them back
    auto admin = Open(true);
    // The enabled commands outlive a browser, so one with rights must switch them on itself and
    // not merely leave them alone.
    EXPECT_TRUE(TView::CommandEnabled(cmMEdit));
    EXPECT_TRUE(TView::CommandEnabled(cmMAdd));
}

TEST_F(BrowserTest, PrzegladajPytaniaRefusesAUserAndShowsNoBrowser) {
    Add("raz", [](TPyt_Dane&) { return true; });
    // No script: a browser that opened would wait for keys and fail the test.
    EXPECT_FALSE(PrzegladajPytania(kol, false));
    ASSERT_EQ(messages.size(), 1u);
    // The refusal is an information box, and it comes before any browser is opened.
    EXPECT_EQ(messages[0].text,
              MZ("Prawo przeglądania i poprawiania pytań ma tylko administrator!"));
    EXPECT_EQ(messages[0].options, mfInformation | mfOKButton);
    EXPECT_TRUE(log.edits.empty());
    EXPECT_EQ(kol.Count(), 1);
}

TEST_F(BrowserTest, PrzegladajPytaniaReportsWhetherAnythingChanged) {
    Add("raz", [](TPyt_Dane&) { return true; });
    Add("dwa", [](TPyt_Dane&) { return false; });
    // browsing only
    Press(cmMNext);
    // Three runs follow on the same collection, each with its own script, and each result speaks
    // only of its own run.
    Press(cmMPrev);
    term->Key(kbEsc);
    EXPECT_FALSE(PrzegladajPytania(kol, true));
    // a cancelled correction
    Press(cmMNext);
    Press(cmMEdit);
    Press(cmOK);
    EXPECT_FALSE(PrzegladajPytania(kol, true));
    // a correction confirmed without any change still counts
    Press(cmMEdit);
    Press(cmOK);
    EXPECT_TRUE(PrzegladajPytania(kol, true));
    // The cancelled correction was at the second question; the confirmed one was at the first,
    // because every run starts there.
    EXPECT_EQ(log.edits, (std::vector<std::pair<uint16_t, uint16_t>>{{2, 2}, {1, 2}}));
    EXPECT_TRUE(messages.empty());
}

// ---------------------------------------------------------------- the navigator

// A navigator over `n` plain records, to see what TKrotka does by itself.
class TLiczby : public TKrotka {
  public:
    // Stands at the first record, or at 0 when there are none. The counter appears only when stan
    // holds krCount.
    TLiczby(int32_t n, uint16_t stan, std::string_view title = "Rekord")
        : TKrotka(TRect(0, 0, 40, 10), title, stan), n_(n), poz_(n > 0 ? 1 : 0) {
        UtworzLicznik();
    }
    int32_t IleRek() const override { return n_; }
    int32_t PozycjaRek() const override { return poz_; }
    // Keeps to the rule of the real browser: a position outside 1 to n_ is ignored.
    void UstalRek(int32_t N) override {
        if (N >= 1 && N <= n_) poz_ = N;
    }
    bool CzyBlad() const override { return blad; }
    // Nothing is displayed; the calls are counted, so a test can tell how often the navigator drew
    // a record.
    void SetData(std::span<const uint8_t>) override { ++shown; }
    bool blad = false;
    int shown = 0;

  private:
    int32_t n_;
    int32_t poz_;
};

TEST_F(BrowserTest, TheNumberedTitleFollowsNumer) {
    TLiczby k(3, krTytul, "Uczniowie");
    EXPECT_EQ(k.Counter, nullptr);  // no counter without krCount
    EXPECT_EQ(k.GetNum(), 0);
    // The title is put together again from the standard title, a blank and the number, but only
    // when asked: SetNum() alone does not change what is shown.
    k.Zmieniono();
    EXPECT_EQ(k.Title(), "Uczniowie 0");
    k.SetNum(-12);
    k.RedrawDialog();
    EXPECT_EQ(k.Title(), "Uczniowie -12");
    // Replaces the standard title to which the number is added, so the next refresh uses the new
    // word with the new number.
    k.SetStdTyt("Klasa");
    k.SetNum(7);
    k.Zmieniono();
    EXPECT_EQ(k.Title(), "Klasa 7");
    // without krTytul the title stays as it was given
    TLiczby plain(3, kr1, "Zwykły");
    plain.SetNum(5);
    plain.Zmieniono();
    EXPECT_EQ(plain.Title(), "Zwykły");
}

TEST_F(BrowserTest, TitlesAreCutTo80Characters) {
    const std::string longTitle(100, 't');
    TLiczby k(1, krTytul, longTitle);
    EXPECT_EQ(k.GetStdTyt(), std::string(80, 't'));
    // The title already fills all 80 characters, so the blank and the number are cut off with the
    // rest.
    EXPECT_EQ(k.Title(), std::string(80, 't'));
    k.SetStdTyt(std::string(90, 's'));
    EXPECT_EQ(k.GetStdTyt(), std::string(80, 's'));
}

TEST_F(BrowserTest, FlagsAreSetClearedAndAskedTogether) {
    TLiczby k(1, krCount);
    EXPECT_TRUE(k.GetStan(krCount));
    // Asking for several flags together gives true only when all are set; here krCount is, but
    // krTytul is not yet.
    EXPECT_FALSE(k.GetStan(krCount | krTytul));
    k.SetStan(krTytul, true);
    EXPECT_TRUE(k.GetStan(krCount | krTytul));
    k.SetStan(krCount, false);
    EXPECT_FALSE(k.GetStan(krCount));
    EXPECT_TRUE(k.GetStan(krTytul));
    EXPECT_TRUE(k.GetStan(kr1));
}

TEST_F(BrowserTest, ValidationShowsTheFirstRecordAndARecordSourceInErrorRefuses) {
    auto k = std::make_unique<TLiczby>(4, krCount);
    EXPECT_TRUE(k->Valid(cmValid));
    // Validation draws the record once, which is why a browser from Open() already has its lines
    // and counter.
    EXPECT_EQ(k->shown, 1);
    EXPECT_EQ(k->Counter->Current, 1);
    EXPECT_EQ(k->Counter->Count, 4);
    // the other commands do not redraw
    EXPECT_TRUE(k->Valid(cmOK));
    EXPECT_EQ(k->shown, 1);
    k->blad = true;
    // A source in error is refused before anything is drawn, so the count stays at 1.
    EXPECT_FALSE(k->Valid(cmValid));
    EXPECT_EQ(k->shown, 1);
    // The dialog is handed over here and must not be used afterwards; a null result means that it
    // was refused.
    EXPECT_EQ(app->ValidView(std::move(k)), nullptr);
}

// A program whose memory can be made to run short.
class TShortOfMemory : public TProgram {
  public:
    using TProgram::TProgram;
    bool LowMemory() override { return low; }
    bool low = false;
};

TEST(KrotkaMemory, ValidationIsRefusedWhenMemoryIsShort) {
    // The enabled commands are shared by all programs of the process, so they are saved first and
    // put back once this one is gone.
    const TCommandSet saved = TView::GetCommands();
    {
        auto app = std::make_unique<TShortOfMemory>(std::make_unique<HeadlessTerminal>(80, 25));
        app->Init();
        // Declared after the program and in the same block, so the dialog is destroyed before the
        // program it belongs to.
        TLiczby k(2, krCount);
        app->low = true;
        EXPECT_FALSE(k.Valid(cmValid));
        EXPECT_EQ(k.shown, 0);  // nothing is shown in a dialog that will not run
        app->low = false;
        // The refusal is not remembered: with memory back, the same dialog validates and draws.
        EXPECT_TRUE(k.Valid(cmValid));
        EXPECT_EQ(k.shown, 1);
    }
    TView::SetCommands(saved);
    TView::commandSetChanged = false;
}

TEST_F(BrowserTest, TheGoToHookDoesNothingButRedraws) {
    TLiczby k(4, krCount);
    k.UstalRek(3);
    // The command is taken and draws the record again, once, while the position stays at 3.
    EXPECT_TRUE(Handled(k, TEvent::Command(cmMGoTo)));
    EXPECT_EQ(k.PozycjaRek(), 3);
    EXPECT_EQ(k.shown, 1);
    EXPECT_TRUE(k.GetState(sfVisible));
}

}  // namespace
}  // namespace mtw
