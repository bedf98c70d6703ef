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

// Which boxes are open, by an item of each: the bar's "Test" box, its nested
// "Więcej" box and the "Pytania" box.
struct OpenBoxes {
    bool test, more, questions;
    bool operator==(const OpenBoxes&) const = default;
};
std::ostream& operator<<(std::ostream& os, const OpenBoxes& o) {
    return os << "test " << o.test << " more " << o.more << " questions " << o.questions;
}

class MenuBarPathsTest : public MenuBarTest {
  protected:
    OpenBoxes Open() const {
        return {term->Find("Odczytaj").first >= 0, term->Find("Nauka").first >= 0,
                term->Find("Informacja").first >= 0};
    }
    // Checks, when the program next waits, which boxes are open.
    void ExpectOpen(OpenBoxes want, const char* where) {
        term->Then([this, want, where] { EXPECT_EQ(Open(), want) << where; });
    }
    bool TestTitleLit() const { return term->Attr(term->Find("Test").first + 1, 0) == 0x20; }
};

TEST_F(MenuBarPathsTest, ArrowsHomeEndAndHotLettersOnTheBarAndInBoxes) {
    term->Key(kbF10).Key(kbLeft).Key(kbEnter).Key(kbEnter);  // Left wraps to "Pytania"
    // The bar opens again on the title used last; Right wraps; Down opens.
    term->Key(kbF10).Key(kbRight).Key(kbDown).Key(kbEnter);
    term->Key(kbF10).Key(KeyCodeOfChar('p')).Key(kbEnter);   // the hot letter alone
    term->Key(kbF10).Key(kbEnd).Key(kbEnter).Key(kbEnter);   // End: the last title
    term->Key(kbAltT).Key(kbDown).Key(kbHome).Key(kbEnter);  // Home: the first item
    term->Key(kbAltT).Key(kbEnd).Key(kbEnter).Key(kbEnter);  // End opens the nested box
    term->Key(kbAltT).Key(KeyCodeOfChar('w')).Key(KeyCodeOfChar('n'));
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmInfoBox, cmOpen, cmInfoBox, cmInfoBox, cmOpen,
                                            cmLearn, cmLearn}));
}

TEST_F(MenuBarPathsTest, ShortCutsWorkFromInsideOpenBoxesAndCloseThem) {
    term->Key(kbAltT).Key(kbF3);
    ExpectOpen({false, false, false}, "after F3");
    term->Key(kbAltT).Key(kbEnd).Key(kbEnter).Key(kbCtrlF9);  // from the nested box
    ExpectOpen({false, false, false}, "after Ctrl-F9");
    term->Key(kbAltP).Key(kbAltI);
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmOpen, cmRun, cmInfoBox}));
}

TEST_F(MenuBarPathsTest, AltLetterInABoxGoesToThatTitleOfTheBar) {
    term->Key(kbAltT).Key(kbAltP);
    ExpectOpen({false, false, true}, "Alt-P from the Test box");
    term->Key(kbAltT);
    ExpectOpen({true, false, false}, "Alt-T from the Pytania box");
    term->Key(kbAltT);  // its own title: the box stays as it is
    ExpectOpen({true, false, false}, "Alt-T from the Test box");
    term->Key(kbEnd).Key(kbEnter).Key(kbAltP);  // from the nested box, two levels up
    ExpectOpen({false, false, true}, "Alt-P from the nested box");
    term->Key(kbEnter);
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmInfoBox}));
}

TEST_F(MenuBarPathsTest, EscAndF10StepBackOneLevelLeftAndRightOnlyFromTheBarsBoxes) {
    term->Key(kbAltT).Key(kbEnd).Key(kbEnter);
    ExpectOpen({true, true, false}, "nested box open");
    term->Key(kbRight).Key(kbLeft);  // a nested box has no neighbours
    ExpectOpen({true, true, false}, "after Right and Left in the nested box");
    term->Key(kbEsc);
    ExpectOpen({true, false, false}, "Esc from the nested box");
    term->Key(kbF10);  // cmMenu in a box goes back to the bar, which stays
    term->Then([&] {
        EXPECT_EQ(Open(), (OpenBoxes{false, false, false}));
        EXPECT_TRUE(TestTitleLit());
    });
    term->Key(kbEnter).Key(kbLeft);  // Left from the bar's box opens the neighbour
    ExpectOpen({false, false, true}, "Left from the Test box");
    term->Key(kbEsc).Key(kbEsc);
    term->Then([&] { EXPECT_FALSE(TestTitleLit()); });
    term->Key(kbF3);
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmOpen}));
}

TEST_F(MenuBarPathsTest, DragFromATitleIntoItsBoxChoosesWhereReleased) {
    term->MouseDown(3, 0).MouseMove(5, 2);
    ExpectOpen({true, false, false}, "pressed on Test");
    term->MouseMove(6, 3).MouseUp(6, 3);
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmSave}));
}

TEST_F(MenuBarPathsTest, DragAlongTheBarOpensTheBoxOfEachTitle) {
    term->MouseDown(3, 0).MouseMove(9, 0);
    ExpectOpen({false, false, true}, "dragged onto Pytania");
    term->MouseMove(4, 0);
    ExpectOpen({true, false, false}, "dragged back onto Test");
    term->MouseMove(9, 0).MouseMove(11, 2).MouseUp(11, 2);
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmInfoBox}));
}

TEST_F(MenuBarPathsTest, ReleaseOutsideTheMenusChoosesNothingAndLeavesTheBoxOpen) {
    term->MouseDown(3, 0).MouseMove(6, 3).MouseMove(40, 15).MouseUp(40, 15);
    ExpectOpen({true, false, false}, "released outside");
    term->MouseMove(41, 15);  // no button: the box does not follow
    term->Key(kbEsc).Key(kbEsc).Key(kbF2);
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmSave}));
}

TEST_F(MenuBarPathsTest, PressesOutsideAndInsideWhileABoxIsOpen) {
    term->Key(kbAltT).Click(9, 0);  // another title
    ExpectOpen({false, false, true}, "clicked Pytania");
    term->Click(9, 0);  // the same title again: its box stays
    ExpectOpen({false, false, true}, "clicked Pytania again");
    term->Click(9, 3);  // below the box's only item, on its frame: nothing
    ExpectOpen({false, false, true}, "clicked the frame");
    term->Click(40, 15);  // outside every menu: all of them close
    term->Then([&] {
        EXPECT_EQ(Open(), (OpenBoxes{false, false, false}));
        EXPECT_FALSE(TestTitleLit());
    });
    term->Key(kbAltT).Click(5, 4);  // the separator: nothing chosen
    ExpectOpen({true, false, false}, "clicked the separator");
    term->Click(5, 6);  // the nested box's item opens it
    ExpectOpen({true, true, false}, "clicked Więcej");
    // Back in the Test box: the nested one closes and the press and release
    // there choose.
    term->Click(5, 2);
    ExpectOpen({false, false, false}, "clicked Odczytaj from the nested box");
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmOpen}));
}

TEST_F(MenuBarPathsTest, ItemsGreyAndComeBackAsCommandsChangeWhileOpen) {
    auto attr_of = [&](const char* text) {
        const auto [x, y] = term->Find(text);
        return x < 0 ? 0 : term->Attr(x + 1, y);  // past the hot letter
    };
    term->Key(kbAltT).Then([&] {
        EXPECT_EQ(attr_of("Zapisz"), 0x70);
        TView::DisableCommand(cmSave);  // the program's idle pass tells the menus
    });
    // The bar takes the news for its boxes' items; the box shows it when it
    // draws again.
    term->Pause(1).Key(kbDown).Key(kbUp).Then([&] {
        EXPECT_EQ(attr_of("Zapisz"), 0x78);
        // The same news as an event the running menu reads itself.
        TView::EnableCommand(cmSave);
        TView::commandSetChanged = false;
        app->PutEvent(TEvent::Broadcast(cmCommandSetChanged));
    });
    term->Pause(1).Then([&] { EXPECT_EQ(attr_of("Zapisz"), 0x70); });
    term->Key(kbDown).Key(kbEnter);
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmSave}));
}

}  // namespace
}  // namespace mtw
