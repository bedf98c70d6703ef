// The Polish message boxes on the screen: caption, text, buttons and where
// they stand, what each way of closing answers, and the boxes that cannot be
// shown.

#include "polish/msgpl.h"

#include <memory>

#include "platform/base/mazovia.h"
#include "platform/term/code_page.h"
#include "platform/ui/displayfilter.h"
#include "platform/ui/menu.h"
#include "platform/ui/menubox.h"
#include "platform/ui/msghook.h"
#include "polish/plglyphs.h"
#include "support/pl_fixture.h"

namespace mtw {
namespace {

class MsgPlTest : public testing::PlUiTest {
  protected:
    void SetUp() override {
        PlUiTest::SetUp();
        PLMsg(true);
        LoadPlGlyphs();  // so that the screen reads back as Polish letters
    }
    void TearDown() override {
        ClearVideoGlyphs();
        PlUiTest::TearDown();
    }
    // The box is 40 x 9 in the middle of the desktop.
    TPoint BoxOrigin() const {
        const TPoint d = TProgram::deskTop->size;
        return TProgram::deskTop->MakeGlobal({(d.x - 40) / 2, (d.y - 9) / 2});
    }
    // The screen column (counted in characters) of `needle` in `row`, or -1.
    static int Col(const std::string& row, const std::string& needle) {
        const auto at = row.find(needle);
        return at == std::string::npos ? -1 : static_cast<int>(Utf8Length(row.substr(0, at)));
    }
    std::string BoxRow(int y) const {
        const TPoint o = BoxOrigin();
        return term->Text(o.x, o.y + y, 40);
    }
};

TEST_F(MsgPlTest, ErrorBoxShowsItsCaptionTextAndOneCentredButton) {
    std::string top, text, buttons;
    term->Then([&] {
        top = BoxRow(0);
        text = BoxRow(2);
        buttons = BoxRow(6);
    });
    term->Key(kbEnter);  // the focused button
    EXPECT_EQ(MessageBox(MZ("Błąd odczytu pliku"), mfError | mfOKButton), cmOK);
    EXPECT_NE(top.find(" Błąd "), std::string::npos) << top;
    EXPECT_EQ(Col(text, "Błąd odczytu pliku"), 3) << text;
    // The button is 10 wide at column 15 (its shadow in the last column).
    const TPoint o = BoxOrigin();
    const uint8_t back = term->Attr(o.x + 14, o.y + 6);
    EXPECT_NE(term->Attr(o.x + 15, o.y + 6), back);
    EXPECT_NE(term->Attr(o.x + 23, o.y + 6), back);
    EXPECT_EQ(term->Attr(o.x + 26, o.y + 6), back);
    EXPECT_GT(Col(buttons, "OK"), 15) << buttons;
    EXPECT_LT(Col(buttons, "OK"), 23) << buttons;
}

// A text longer than the 40 x 9 box holds (a long path, a cause in full) gets
// a box wide and tall enough to show all of it, its button below it.
TEST_F(MsgPlTest, ALongTextGetsABoxThatShowsAllOfIt) {
    const std::string tekst =
        "Błąd drukarki: polecenie drukarki /home/nauczyciel/bin/lp -d sala12 zakończyło się "
        "kodem 1: lp: The printer or class does not exist.\rWydruk przerwano. Test pozostaje "
        "bez zmian.";
    std::string ekran;
    term->Then([&] { ekran = term->Screen(); });
    term->Key(kbEnter);
    EXPECT_EQ(MessageBox(Utf8ToMazovia(tekst), mfError | mfOKButton), cmOK);
    for (const char* kawalek : {"Błąd drukarki:", "does not", "exist.", "Wydruk przerwano.",
                                "bez zmian.", "OK"})
        EXPECT_NE(ekran.find(kawalek), std::string::npos) << kawalek << "\n" << ekran;
}

TEST_F(MsgPlTest, YesNoCancelComeInOrderTwoColumnsApart) {
    std::string row;
    term->Then([&] { row = BoxRow(6); }).Key(kbEsc);
    EXPECT_EQ(MessageBox(MZ("Zapisać?"), mfConfirmation | mfYesNoCancel), cmCancel);
    const auto tak = row.find("Tak"), nie = row.find("Nie"), anuluj = row.find("Anuluj");
    ASSERT_NE(tak, std::string::npos) << row;
    ASSERT_NE(nie, std::string::npos) << row;
    ASSERT_NE(anuluj, std::string::npos) << row;
    EXPECT_LT(tak, nie);
    EXPECT_LT(nie, anuluj);
    // buttons at 3, 15 and 27: each text sits in its own 10 columns
    EXPECT_EQ(Col(row, "Tak") / 12, 0) << row;
    EXPECT_EQ((Col(row, "Nie") - 3) / 12, 1) << row;
    EXPECT_EQ((Col(row, "Anuluj") - 3) / 12, 2) << row;
}

TEST_F(MsgPlTest, EachButtonAnswersItsCommand) {
    struct Case {
        uint16_t key;
        uint16_t result;
    };
    // Tab moves between the buttons, Space presses the focused one.
    const Case cases[] = {{0, cmYes}, {1, cmNo}, {2, cmCancel}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.key; ++i) term->Key(kbTab);
        term->Key(kbSpace);
        EXPECT_EQ(MessageBox("?", mfConfirmation | mfYesNoCancel), c.result) << c.key;
    }
}

TEST_F(MsgPlTest, ABoxWithoutButtonsClosesOnlyWithEscAsCancel) {
    term->Key(kbEnter).Key(kbSpace).Key(kbEsc);
    EXPECT_EQ(MessageBox("?", mfInformation), cmCancel);
    EXPECT_EQ(term->Pending(), 0u);
}

TEST_F(MsgPlTest, TheTextAndCaptionFollowTheStandardTheButtonsStay) {
    plStandard = plNPL;
    std::string top, text, buttons;
    term->Then([&] {
        top = BoxRow(0);
        text = BoxRow(2);
        buttons = BoxRow(6);
    });
    term->Key(kbEsc);
    MessageBox(MZ("Zażółć"), mfError | mfOKButton);
    EXPECT_NE(top.find(" Blad "), std::string::npos) << top;
    EXPECT_NE(text.find("Zazolc"), std::string::npos) << text;
    EXPECT_NE(buttons.find("OK"), std::string::npos);
}

TEST_F(MsgPlTest, EnglishWordingUntilSwitched) {
    PLMsg(false);
    std::string top, buttons;
    term->Then([&] {
        top = BoxRow(0);
        buttons = BoxRow(6);
    });
    term->Key(kbEsc);
    MessageBox("x", mfConfirmation | mfYesButton | mfNoButton);
    EXPECT_NE(top.find(" Confirm "), std::string::npos) << top;
    EXPECT_NE(buttons.find("Yes"), std::string::npos) << buttons;
    EXPECT_NE(buttons.find("No"), std::string::npos) << buttons;
}

TEST_F(MsgPlTest, LinesBreakAtCrAndParametersAreFilledIn) {
    std::string first, second;
    term->Then([&] {
            first = BoxRow(2);
            second = BoxRow(3);
        })
        .Key(kbEsc);
    MessageBox(MZ("Plik %s\rma %d pytań"), {MZ("ŁÓDŹ.MTW"), 12}, mfInformation | mfOKButton);
    EXPECT_NE(first.find("Plik ŁÓDŹ.MTW"), std::string::npos) << first;
    EXPECT_NE(second.find("ma 12 pytań"), std::string::npos) << second;
}

// A program that says memory is short, or refuses every view.
class ShortApp : public plvision::TApplication {
  public:
    using plvision::TApplication::TApplication;
    bool LowMemory() override { return low; }
    bool low = false;
};

// A box asked for while a menu runs (F1 pressed in a menu, with no help
// file) is drawn over the menu, which the program holds above the desktop,
// in the place it has on the desktop.
TEST_F(MsgPlTest, ABoxAskedForInAnOpenMenuIsDrawnOverTheMenu) {
    // A menu box sizes itself to its items: these make it as tall and about
    // as wide as the desktop, so that it covers the box's place there.
    auto menu = std::make_unique<TMenu>();
    for (int i = 0; i < TProgram::deskTop->size.y - 2; ++i)
        menu->Add(NewItem("~P~ozycja " + std::string(60, 'x'), cmOK));
    auto box = std::make_unique<TMenuBox>(TProgram::deskTop->GetBounds(), std::move(menu));
    std::string top, text;
    uint16_t odpowiedz = 0;
    term->Then([&] {
        odpowiedz = MessageBox(MZ("Nie mogę otworzyć pliku z pomocą"), mfError | mfOKButton);
    });
    term->Then([&] {
        top = BoxRow(0);
        text = BoxRow(2);
    });
    term->Key(kbEnter).Key(kbEsc);
    app->ExecView(box.get());
    EXPECT_EQ(odpowiedz, cmOK);
    EXPECT_NE(top.find(" Błąd "), std::string::npos) << top;
    EXPECT_EQ(Col(text, "Nie mogę otworzyć pliku z pomocą"), 3) << text;
}

TEST(MsgPlNoBox, ABoxThatCannotBeShownAnswersWhatNobodyTakesForConsent) {
    auto t = std::make_unique<HeadlessTerminal>(80, 25);
    HeadlessTerminal* term = t.get();
    ShortApp app(std::move(t));
    app.Init();
    app.low = true;
    const uint16_t r = MessageBox("x", mfConfirmation | mfYesNoCancel | mfOKButton);
    EXPECT_EQ(r, kMsgNotShown);
    EXPECT_NE(r, cmYes);
    EXPECT_NE(r, cmOK);
    EXPECT_EQ(term->Pending(), 0u);
    EXPECT_EQ(term->Find("x").first, -1);
}

TEST_F(MsgPlTest, TheApplicationSendsEveryMessageHereAndTheConsoleGetsThemBackAfter) {
    // The fixture records messages; with the application's own handler back,
    // a framework message (the file dialog's) shows as a Polish box.
    MessageHandler recorder = SetMessageHandler(ApplicationHandler());
    std::string top;
    term->Then([&] { top = BoxRow(0); }).Key(kbEnter);
    EXPECT_EQ(ShowMessage(MZ("Nieprawidłowa nazwa pliku."), mfError | mfOKButton), cmOK);
    EXPECT_NE(top.find(" Błąd "), std::string::npos) << top;
    SetMessageHandler(std::move(recorder));
    // and the system's own messages reach the same handler as the framework's
    EXPECT_EQ(ShowMessage("y", mfInformation | mfOKButton), answer);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "y");
    // the framework's text views (help, file information) show the standard
    plStandard = plNPL;
    EXPECT_EQ(ForDisplay(MZ("Zażółć")), "Zazolc");
    app.reset();
    EXPECT_EQ(ForDisplay(MZ("Zażółć")), MZ("Zażółć"));
    // without an application the console answers, with no consent
    EXPECT_EQ(ShowMessage("x", mfConfirmation | mfYesButton), cmCancel);
}

}  // namespace
}  // namespace mtw
