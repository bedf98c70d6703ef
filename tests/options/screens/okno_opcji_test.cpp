// The three option dialogs: what they show of the options, what they store
// back, Enter moving on, and the options taking effect at once.

#include "options/okno_opcji.h"

#include <memory>

#include "options/opcjeprg.h"
#include "platform/base/mazovia.h"
#include "platform/term/code_page.h"
#include "platform/ui/button.h"
#include "platform/ui/check_boxes.h"
#include "platform/ui/label.h"
#include "platform/ui/radio_buttons.h"
#include "platform/ui/static_text.h"
#include "polish/plfonts.h"
#include "polish/plstatusline.h"
#include "support/pl_fixture.h"
#include "views/plinputline.h"

namespace mtw {
namespace {

TOpcjePrg Defaults() {
    FOpcje f;
    StdOpcje(f);
    return TOpcjePrg(f);
}

TEST(OknoEkranu, FillsFromTheOptions) {
    TOpcjePrg o = Defaults();
    EXPECT_EQ(WypelnijEkran(o), (TOkienko{1, 1, 0}));
    o.SetStdPlLiter(3);
    o.SetPlScreen(false);
    struct Case {
        uint16_t seconds;
        uint16_t index;
    };
    // the list, and delays from elsewhere shown as the nearest non-off entry
    const Case cases[] = {{0, 0},    {30, 1},  {60, 2},   {300, 3},  {600, 4},
                          {1800, 5}, {1, 1},   {45, 1},   {46, 2},   {180, 2},
                          {181, 3},  {450, 3}, {1000, 4}, {1201, 5}, {65535, 5}};
    for (const Case& c : cases) {
        o.SetScreenSaverTime(c.seconds);
        EXPECT_EQ(WypelnijEkran(o), (TOkienko{3, 0, c.index})) << c.seconds;
    }
}

TEST(OknoEkranu, AStandardAboveThreeShowsAsMazovia) {
    TOpcjePrg o = Defaults();
    o.SetStdPlLiter(7);
    EXPECT_EQ(WypelnijEkran(o).W1, 1);
}

TEST(OknoEkranu, StoresStandardGlyphsAndSaver) {
    TOpcjePrg o = Defaults();
    ZapiszEkran({2, 0, 1}, o);
    EXPECT_EQ(o.ShowStdPlLiter(), 2);
    EXPECT_FALSE(o.IsPlScreen());
    EXPECT_TRUE(o.IsScreenSaver());
    EXPECT_EQ(o.ShowScreenSaverTime(), 30);
    ZapiszEkran({0, 1, 0}, o);
    EXPECT_FALSE(o.IsScreenSaver());
    EXPECT_EQ(o.ShowScreenSaverTime(), 0);
    EXPECT_TRUE(o.IsPlScreen());
    ZapiszEkran({1, 0, 5}, o);
    EXPECT_EQ(o.ShowScreenSaverTime(), 1800);
    // the other flags are left alone
    EXPECT_TRUE(o.IsPlKeyboard());
    EXPECT_TRUE(o.IsSaveOpc());
    EXPECT_TRUE(o.IsSaveLog());
}

TEST(OknoKlawiatury, FillsAndStoresTheThreeModes) {
    struct Case {
        bool keyboard, right;
        uint16_t w1;
    };
    const Case cases[] = {{false, false, 0}, {false, true, 0}, {true, true, 1}, {true, false, 2}};
    for (const Case& c : cases) {
        TOpcjePrg o = Defaults();
        o.SetPlKeyboard(c.keyboard);
        o.SetPrawyAlt(c.right);
        EXPECT_EQ(WypelnijKlawiature(o).W1, c.w1);
    }
    TOpcjePrg o = Defaults();
    o.SetPrawyAlt(true);
    ZapiszKlawiature({0, 0, 0}, o);
    EXPECT_FALSE(o.IsPlKeyboard());
    EXPECT_FALSE(o.IsPrawyAlt());
    ZapiszKlawiature({1, 0, 0}, o);
    EXPECT_TRUE(o.IsPlKeyboard());
    EXPECT_TRUE(o.IsPrawyAlt());
    ZapiszKlawiature({2, 0, 0}, o);
    EXPECT_TRUE(o.IsPlKeyboard());
    EXPECT_FALSE(o.IsPrawyAlt());
}

TEST(OknoZapisu, FillsAndStoresTheTwoBits) {
    TOpcjePrg o = Defaults();
    EXPECT_EQ(WypelnijZapis(o).W1, 3);
    o.SetSaveOpc(false);
    EXPECT_EQ(WypelnijZapis(o).W1, 2);
    ZapiszZapis({1, 0, 0}, o);
    EXPECT_TRUE(o.IsSaveOpc());
    EXPECT_FALSE(o.IsSaveLog());
}

TEST(TOkienkoRecord, IsThreeLittleEndianWords) {
    const TOkienko r{0x0102, 0x0304, 0xA0B0};
    const TOkienko::Bytes b = r.ToBytes();
    EXPECT_EQ(b, (TOkienko::Bytes{0x02, 0x01, 0x04, 0x03, 0xB0, 0xA0}));
    EXPECT_EQ(TOkienko::FromBytes(b), r);
}

class OknoTest : public testing::PlUiTest {
  protected:
};

TEST_F(OknoTest, TheScreenDialogIsLaidOutAsTheOthersAreCentredWithTwoPlainButtons) {
    TOkno1 d1;
    TOkno2 d2;
    TOkno3 d3;
    EXPECT_EQ(d1.size, (TPoint{38, 19}));
    EXPECT_EQ(d2.size, (TPoint{38, 10}));
    EXPECT_EQ(d3.size, (TPoint{38, 9}));
    EXPECT_EQ(d1.Title(), "Ekran");
    EXPECT_EQ(d2.Title(), "Klawiatura");
    EXPECT_EQ(d3.Title(), "Zapisywanie");
    for (TOknoOpcji* d : std::initializer_list<TOknoOpcji*>{&d1, &d2, &d3}) {
        EXPECT_EQ(d->options & ofCentered, ofCentered);
        const auto buttons = All<TButton>(d);
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0]->command, cmOK);
        EXPECT_EQ(buttons[1]->command, cmCancel);
        EXPECT_EQ(buttons[0]->title, "~O~k");
        EXPECT_EQ(buttons[1]->title, "~A~nuluj");
        for (TButton* b : buttons) EXPECT_EQ(b->flags & bfDefault, 0);
        EXPECT_EQ(buttons[0]->helpCtx, 43);
        EXPECT_EQ(buttons[1]->helpCtx, 42);
    }
    const auto radios = All<TRadioButtons>(&d1);
    ASSERT_EQ(radios.size(), 2u);
    EXPECT_EQ(radios[0]->GetBounds(), TRect(3, 3, 35, 7));
    EXPECT_EQ(radios[0]->strings.size(), 4u);
    EXPECT_EQ(radios[0]->helpCtx, 47);
    EXPECT_EQ(radios[1]->GetBounds(), TRect(3, 12, 35, 15));
    EXPECT_EQ(radios[1]->strings.size(), 6u);
    EXPECT_EQ(radios[1]->helpCtx, 51);
    EXPECT_EQ(d1.current, radios[0]);  // the first control has the focus
    EXPECT_EQ(All<TCheckBoxes>(&d1).at(0)->helpCtx, 46);
    EXPECT_EQ(All<TRadioButtons>(&d2).at(0)->helpCtx, 57);
    EXPECT_EQ(All<TCheckBoxes>(&d3).at(0)->helpCtx, 8);
    EXPECT_EQ(d1.DataSize(), 6u);
    EXPECT_EQ(d2.DataSize(), 2u);
    EXPECT_EQ(d3.DataSize(), 2u);
}

TEST_F(OknoTest, ChoosingTheSaverDelayStoresItAndPutsItIntoEffect) {
    TOpcjePrg o = Defaults();
    // to the saver list, down to "30 sek." and accept with the Ok button
    term->Key(kbTab).Key(kbTab).Key(kbDown).Key(kbTab).Key(kbSpace);
    OpcjeEkranu(o);
    EXPECT_TRUE(o.IsScreenSaver());
    EXPECT_EQ(o.ShowScreenSaverTime(), 30);
    EXPECT_TRUE(ScreenSaver);
    EXPECT_EQ(SkyOnTime, 30);
}

TEST_F(OknoTest, ChoosingAStandardChangesTheDisplayAtOnce) {
    TOpcjePrg o = Defaults();
    term->Key(kbDown).Then([] {}).Key(kbTab).Key(kbTab).Key(kbTab).Key(kbSpace);
    OpcjeEkranu(o);
    EXPECT_EQ(o.ShowStdPlLiter(), 2);
    EXPECT_EQ(plStandard, plNPL);
}

TEST_F(OknoTest, EnterMovesOnEvenFromTheOkButtonAndCancelChangesNothing) {
    TOpcjePrg o = Defaults();
    const FOpcje before = o.Opcje;
    const bool keyboard = Keyboard, right_alt = PrawyAlt;
    // Keyboard dialog: the radio buttons, then Ok, then Anuluj, then round.
    std::vector<int> seen;  // the focused button's command, or -1 for another control
    auto note = [&] {
        auto* b = dynamic_cast<TButton*>(Focused());
        seen.push_back(b ? b->command : -1);
    };
    term->Key(kbUp).Key(kbEnter).Then(note).Key(kbEnter).Then(note).Key(kbEnter).Then(note);
    term->Key(kbEsc);
    OpcjeKlawiatury(o);
    EXPECT_EQ(seen, (std::vector<int>{cmOK, cmCancel, -1}));
    EXPECT_EQ(o.Opcje, before);
    EXPECT_EQ(Keyboard, keyboard);  // nor is anything put into effect
    EXPECT_EQ(PrawyAlt, right_alt);
}

TEST_F(OknoTest, TheKeyboardChoiceTakesEffectAtTheNextKey) {
    TOpcjePrg o = Defaults();
    Keyboard = true;
    PrawyAlt = false;
    term->Key(kbUp).Key(kbUp).Key(kbTab).Key(kbSpace);  // "Bez emulowania"
    OpcjeKlawiatury(o);
    EXPECT_FALSE(o.IsPlKeyboard());
    EXPECT_FALSE(Keyboard);
    term->Key(kbDown).Key(kbTab).Key(kbSpace);  // "Prawy alt"
    OpcjeKlawiatury(o);
    EXPECT_TRUE(Keyboard);
    EXPECT_TRUE(PrawyAlt);
}

TEST_F(OknoTest, TheSavingDialogTicksAndUnticks) {
    TOpcjePrg o = Defaults();
    term->Key(kbSpace).Key(kbTab).Key(kbSpace);  // untick "Opcje przy wychodzeniu", Ok
    OpcjeZapisu(o);
    EXPECT_FALSE(o.IsSaveOpc());
    EXPECT_TRUE(o.IsSaveLog());
}

// The screen options change the whole screen at once, not only the cells the
// dialog covered: a status line, a fixed text and an input line beside the
// dialog, none of which the closing dialog uncovers.
class WholeScreenTest : public OknoTest {
  protected:
    void SetUp() override {
        OknoTest::SetUp();
        ClearVideoGlyphs();
        TRect r = app->GetExtent();
        r.a.y = r.b.y - 1;
        app->Remove(TProgram::statusLine);
        TProgram::statusLine = app->Insert(std::make_unique<plvision::TStatusLine>(
            r, std::vector<TStatusDef>{
                   TStatusDef(0, 0xFFFF).Item(MZ("~Alt-X~ Wyjście"), kbAltX, cmQuit)}));
        TProgram::deskTop->Insert(std::make_unique<TStaticText>(TRect(1, 1, 12, 2), MZ("Zażółć")));
        line = TProgram::deskTop->Insert(std::make_unique<TPlInputLine>(TRect(1, 3, 12, 4), 20));
        line->data = MZ("gęś");
        app->Redraw();
        app->Flush();
    }
    void TearDown() override {
        ClearVideoGlyphs();
        OknoTest::TearDown();
    }
    // What the three show, as the next pass of the event loop sends it.
    std::string Shown() {
        app->Flush();
        const auto status = term->Find("Wyj");
        return term->Text(1, 1, 6) + "|" + term->Text(2, 3, 3) + "|" +
               term->Text(status.first, status.second, 7);
    }
    TPlInputLine* line = nullptr;
};

TEST_F(WholeScreenTest, TurningTheEmulationOnShowsPolishLettersEverywhere) {
    TOpcjePrg o = Defaults();
    o.SetPlScreen(false);
    const std::string before = Shown();
    EXPECT_EQ(before.find("ż"), std::string::npos) << before;
    term->Key(kbTab).Key(kbSpace).Key(kbTab).Key(kbTab).Key(kbSpace);  // tick it, Ok
    OpcjeEkranu(o);
    ASSERT_TRUE(o.IsPlScreen());
    EXPECT_EQ(Shown(), "Zażółć|gęś|Wyjście");
}

TEST_F(WholeScreenTest, ANewStandardShowsInEveryInputLineAtOnce) {
    TOpcjePrg o = Defaults();
    o.UwzglednijOpcje();  // Mazovia with the glyphs, as the programs start
    ASSERT_EQ(Shown(), "Zażółć|gęś|Wyjście");
    term->Key(kbDown).Key(kbTab).Key(kbTab).Key(kbTab).Key(kbSpace);  // ASCII, Ok
    OpcjeEkranu(o);
    ASSERT_EQ(plStandard, plNPL);
    // Fixed texts keep the letters they were built with; what the user
    // typed is shown in the new standard.
    EXPECT_EQ(Shown(), "Zażółć|ges|Wyjście");
    EXPECT_EQ(line->data, MZ("gęś"));
}

}  // namespace
}  // namespace mtw
