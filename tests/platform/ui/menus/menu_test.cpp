// Menus as the programs use them: a bar with submenus and short-cuts, and
// boxes of their own run modally for a choice.

#include "platform/ui/menubox.h"

#include "menu_fixture.h"
#include "platform/base/mazovia.h"

namespace mtw {
namespace {

std::unique_ptr<TView> TestMenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    return std::make_unique<TMenuBar>(
        r, std::make_unique<TMenu>(
               TSubMenu("~T~est", kbNoKey, 20)
                   .Item("~O~dczytaj...", cmOpen, kbF3, 21, "F3")
                   .Item("~Z~apisz", cmSave, kbF2, 23, "F2")
                   .Line()
                   .Item("~T~estuj...", cmRun, kbCtrlF9, 24, "Ctrl-F9")
                   .Sub(TSubMenu("~W~ięcej", kbNoKey, 25).Item("~N~auka", cmLearn, kbNoKey, 26)) +
               TSubMenu("~P~ytania", kbNoKey, 58).Item("~I~nformacja", cmInfoBox, kbAltI, 59)));
}

// A box of three results (the separator is skipped), as the student's menus.
std::unique_ptr<TMenu> ThreeItems() {
    auto m = std::make_unique<TMenu>();
    m->Add(NewItem("~T~est", 1, kbNoKey, 3))
        .Add(NewLine())
        .Add(NewItem("~N~auka", 2, kbNoKey, 4))
        .Add(NewItem(MZ("~P~owrót"), 3, kbNoKey, 5));
    return m;
}

class MenuBoxTest : public MenuAppTest {
  protected:
    void SetUp() override {
        MenuAppTest::SetUp();
        Start(nullptr, QuitStatusLine);
    }
};

TEST_F(MenuBoxTest, RunReturnsTheChosenCommand) {
    struct Case {
        std::vector<uint16_t> keys;
        uint16_t result;
    };
    const Case cases[] = {
        {{kbEnter}, 1},
        {{kbDown, kbEnter}, 2},  // the separator is stepped over
        {{kbDown, kbDown, kbEnter}, 3},
        {{kbUp, kbEnter}, 3},  // wraps round
        {{kbEnd, kbUp, kbEnter}, 2},
        {{'n'}, 2},     // the hot letter alone
        {{kbAltP}, 3},  // or with Alt
        {{kbEsc}, 0},
    };
    for (const Case& c : cases) {
        TMenuBox box(TRect(30, 9, 49, 14), ThreeItems());
        for (uint16_t k : c.keys) term->Key(k < 0x100 ? KeyCodeOfChar(static_cast<uint8_t>(k)) : k);
        EXPECT_EQ(Exec(&box), c.result) << c.keys[0];
        EXPECT_EQ(term->Pending(), 0u);
    }
}

TEST_F(MenuBoxTest, DisabledItemsAreGreyAndCannotBeChosen) {
    TView::DisableCommand(2);
    TMenuBox box(TRect(30, 9, 49, 14), ThreeItems());
    term->Then([&] {
        // Item rows start one below the frame; the text from column 3.
        const auto [x, y] = term->Find("Nauka");
        ASSERT_GE(x, 0);
        EXPECT_EQ(term->Attr(x, y), 0x78);  // disabled: dark grey on grey
        EXPECT_EQ(term->Attr(term->Find("Test").first + 1, y - 2), 0x20);  // selected
    });
    term->Key(kbDown).Key(kbEnter);  // onto the grey item: Enter does nothing
    term->Key(KeyCodeOfChar('n'));   // nor does its hot letter
    term->Key(kbDown).Key(kbEnter);  // the next one still works
    EXPECT_EQ(Exec(&box), 3);
}

TEST_F(MenuBoxTest, EndsOnACommandItDoesNotHandleAndPassesItOn) {
    TMenuBox box(TRect(30, 9, 49, 14), ThreeItems());
    term->Key(kbDown).Key(kbAltX);  // the status line makes cmQuit of it
    EXPECT_EQ(Exec(&box), 0);
    TEvent e;
    app->GetEvent(e);
    EXPECT_EQ(e.what, evCommand);
    EXPECT_EQ(e.message.command, cmQuit);
}

TEST_F(MenuBoxTest, WithoutAParentMenuIgnoresCmMenu) {
    TMenuBox box(TRect(30, 9, 49, 14), ThreeItems());
    // A command left pending by the window that closed before the menu opens
    // again; cmMenu takes its place and must not end the menu.
    app->PutEvent(TEvent::Command(cmMenu));
    term->Key(kbDown).Key(kbEnter);
    EXPECT_EQ(Exec(&box), 2);
}

TEST_F(MenuBoxTest, PopupFitsItsItemsKeepingLeftAndBottomEdges) {
    auto m = std::make_unique<TMenu>();
    m->Add(NewItem("Pytanie wyboru", 1)).Add(NewItem("Pytanie z wpisywaniem", 2));
    EXPECT_EQ(TMenuBox::FitRect(TRect(14, 14, 64, 15), m.get()), TRect(14, 11, 41, 15));
    TMenuPopup popup(TRect(14, 14, 64, 15), std::move(m));
    EXPECT_EQ(popup.GetBounds(), TRect(14, 11, 41, 15));
    term->Then([&] {
        EXPECT_EQ(term->Text(14, 11, 27),
                  MazoviaToUtf8(" \xDA" + std::string(23, '\xC4') + "\xBF "));
        EXPECT_EQ(term->Text(14, 13, 27), MazoviaToUtf8(" \xB3 Pytanie z wpisywaniem \xB3 "));
    });
    term->Key(kbDown).Key(kbEnter);
    EXPECT_EQ(TProgram::application->ExecView(&popup), 2);
    // Where it does not fit on the right, it moves left to end at the edge.
    auto wide = std::make_unique<TMenu>();
    wide->Add(NewItem("Pytanie z wpisywaniem", 1));
    EXPECT_EQ(TMenuBox::FitRect(TRect(70, 2, 80, 24), wide.get()), TRect(53, 2, 80, 5));
}

TEST_F(MenuBoxTest, ClickOutsideEndsWithNothingChosen) {
    TMenuBox box(TRect(30, 9, 49, 14), ThreeItems());
    term->Click(2, 2);
    EXPECT_EQ(Exec(&box), 0);
    TMenuBox again(TRect(30, 9, 49, 14), ThreeItems());
    term->Click(34, 11);  // "Nauka": the box moved up to end above row 14
    EXPECT_EQ(Exec(&again), 2);
}

class MenuBarTest : public MenuAppTest {
  protected:
    void SetUp() override {
        MenuAppTest::SetUp();
        Start(TestMenuBar, QuitStatusLine);
    }
    std::vector<uint16_t> Run() {
        term->Key(kbAltX);
        app->Run();
        return app->commands;
    }
};

TEST_F(MenuBarTest, ShortCutsSendTheirCommandsUnlessDisabled) {
    term->Key(kbF3).Key(kbCtrlF9).Key(kbAltI);
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmOpen, cmRun, cmInfoBox}));
}

TEST_F(MenuBarTest, DisabledShortCutDoesNothingAndTheItemTurnsGrey) {
    TView::DisableCommand(cmSave);
    term->Key(kbF2).Key(kbF3);
    term->Key(kbF10).Key(kbEnter);
    term->Then([&] {
        const auto [x, y] = term->Find("Zapisz");
        ASSERT_GE(x, 0);
        EXPECT_EQ(term->Attr(x, y), 0x78);
    });
    term->Key(kbDown).Key(kbEnter);  // on "Zapisz": nothing
    term->Key(kbEsc).Key(kbEsc);
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmOpen}));
}

TEST_F(MenuBarTest, F10ThenArrowsAndEnterChoose) {
    term->Key(kbF10).Key(kbEnter).Key(kbDown).Key(kbDown).Key(kbEnter);
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmRun}));
}

TEST_F(MenuBarTest, AltLetterOpensItsSubmenu) {
    term->Key(kbAltP).Then([&] { EXPECT_GE(term->Find("Informacja").first, 0); }).Key(kbEnter);
    term->Key(kbAltT).Key(KeyCodeOfChar('w')).Key(kbEnter);  // the nested box
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmInfoBox, cmLearn}));
}

TEST_F(MenuBarTest, RightAndLeftMoveBetweenOpenSubmenus) {
    term->Key(kbAltT).Key(kbRight).Then([&] {
        EXPECT_GE(term->Find("Informacja").first, 0);
        EXPECT_LT(term->Find("Odczytaj").first, 0);
    });
    term->Key(kbEnter);
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmInfoBox}));
}

TEST_F(MenuBarTest, EscInASubmenuGoesBackToTheBarThenLeaves) {
    term->Key(kbAltT).Key(kbEsc).Then([&] {
        EXPECT_LT(term->Find("Odczytaj").first, 0);
        EXPECT_EQ(term->Attr(term->Find("Test").first + 1, 0), 0x20);  // title still lit
    });
    term->Key(kbEsc).Key(kbF3);
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmOpen}));
}

TEST_F(MenuBarTest, MouseOpensAndChooses) {
    // "Test" is at columns 2 to 5; its box opens at column 1 below it, with
    // the items from row 2 and their text from column 4.
    term->Click(3, 0).Then([&] { EXPECT_EQ(term->Find("Zapisz"), std::make_pair(4, 3)); });
    term->Click(6, 3);
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmSave}));
}

TEST_F(MenuBarTest, TapsOpenAndChooseAsClicksDo) {
    // Touchpad taps: each press and its release reported as one click.
    auto tap = [](int x, int y) {
        MouseReport r;
        r.x = x;
        r.y = y;
        r.clicked = mbLeftButton;
        return r;
    };
    term->Report(tap(3, 0)).Then([&] { EXPECT_EQ(term->Find("Zapisz"), std::make_pair(4, 3)); });
    term->Report(tap(6, 3));
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmSave}));
}

TEST_F(MenuBarTest, HelpContextFollowsTheSelectedItem) {
    auto* bar = static_cast<TMenuBar*>(TProgram::menuBar);
    term->Key(kbAltT).Then([&] { EXPECT_EQ(TProgram::application->TopView()->GetHelpCtx(), 21); });
    term->Key(kbDown).Then([&] { EXPECT_EQ(TProgram::application->TopView()->GetHelpCtx(), 23); });
    term->Key(kbEsc).Then([&] { EXPECT_EQ(bar->GetHelpCtx(), 20); });
    term->Key(kbEsc);
    Run();
}

}  // namespace
}  // namespace mtw
