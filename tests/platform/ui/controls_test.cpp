// Focus, hot keys, Enter and the mouse on the dialog controls.

#include <memory>

#include "platform/ui/button.h"
#include "platform/ui/check_boxes.h"
#include "platform/ui/dialog.h"
#include "platform/ui/input_line.h"
#include "platform/ui/label.h"
#include "platform/ui/radio_buttons.h"
#include "platform/ui/static_text.h"
#include "ui_fixture.h"

namespace mtw {
namespace {

// A dialog of every control, at (0, 0) of the desktop so that mouse
// positions are easy to give: the desktop starts on screen row 0 (no menu
// bar in these tests).
class ControlsTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        dlg = std::make_unique<TDialog>(TRect(0, 0, 60, 18), "Controls");
        TDialog* b = dlg.get();
        line = b->Insert(std::make_unique<TInputLine>(TRect(12, 2, 30, 3), 20));
        label = b->Insert(std::make_unique<TLabel>(TRect(2, 2, 12, 3), "~N~azwa", line));
        b->Insert(std::make_unique<TStaticText>(TRect(32, 2, 58, 3), "plain text"));
        boxes = b->Insert(std::make_unique<TCheckBoxes>(
            TRect(3, 5, 30, 7), std::vector<std::string>{"~F~irst", "~S~econd"}));
        radios = b->Insert(std::make_unique<TRadioButtons>(
            TRect(3, 8, 50, 10), std::vector<std::string>{"~A~lpha", "~B~eta", "~G~amma"}));
        ok = b->Insert(std::make_unique<TButton>(TRect(5, 14, 15, 16), "~O~k", cmOK, bfDefault));
        other =
            b->Insert(std::make_unique<TButton>(TRect(20, 14, 32, 16), "~M~ore", 300, bfNormal));
        cancel = b->Insert(
            std::make_unique<TButton>(TRect(35, 14, 47, 16), "Anuluj", cmCancel, bfNormal));
        // On the desktop from the start, so that focus and commands work as
        // in a program; modal runs take it from there.
        d = TProgram::deskTop->Insert(std::move(dlg));
    }
    TView* Focused() const { return d->current; }
    uint16_t Run() { return TProgram::deskTop->ExecView(d); }

    std::unique_ptr<TDialog> dlg;
    TDialog* d = nullptr;
    TInputLine* line = nullptr;
    TLabel* label = nullptr;
    TCheckBoxes* boxes = nullptr;
    TRadioButtons* radios = nullptr;
    TButton* ok = nullptr;
    TButton* other = nullptr;
    TButton* cancel = nullptr;
};

TEST_F(ControlsTest, TabOrderIsInsertionOrderSkippingWhatCannotTakeTheFocus) {
    std::vector<TView*> seen;
    for (int i = 0; i < 7; ++i) {
        term->Then([&] { seen.push_back(Focused()); }).Key(kbTab);
    }
    term->Then([&] { seen.push_back(Focused()); }).Key(kbShiftTab).Then([&] {
        seen.push_back(Focused());
    });
    term->Key(kbEsc);
    Run();
    std::vector<TView*> want{line, boxes, radios, ok, other, cancel, line, boxes, line};
    EXPECT_EQ(seen, want);
}

TEST_F(ControlsTest, TabSkipsADisabledButton) {
    TView::DisableCommand(300);
    app->Idle();  // the program tells the buttons at its idle pass
    EXPECT_TRUE(other->GetState(sfDisabled));
    ok->Select();
    d->FocusNext(true);
    EXPECT_EQ(Focused(), cancel);
}

TEST_F(ControlsTest, EnterMakesCmDefaultWhichTheDefaultButtonAnswers) {
    term->Type("x").Key(kbEnter);
    EXPECT_EQ(Run(), cmOK);
}

TEST_F(ControlsTest, EnterWithoutADefaultButtonReachesTheDialogAsCmDefault) {
    struct Catcher : TDialog {
        using TDialog::TDialog;
        void HandleEvent(TEvent& e) override {
            TDialog::HandleEvent(e);
            if (e.what == evBroadcast && e.message.command == cmDefault) {
                ++defaults;
                FocusNext(true);
                ClearEvent(e);
            }
        }
        int defaults = 0;
    };
    Catcher c(TRect(0, 0, 40, 10), "x");
    auto* first = c.Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 5));
    auto* b = c.Insert(std::make_unique<TButton>(TRect(2, 5, 12, 7), "~O~k", cmOK, bfNormal));
    // Enter moves on, also from the focused button; only its letter presses it.
    term->Key(kbEnter).Then([&] { EXPECT_EQ(c.current, b); }).Key(kbEnter).Then([&] {
        EXPECT_EQ(c.current, first);
    });
    term->Key(kbTab).Key(0x186F);  // 'o' while the button has the focus
    EXPECT_EQ(Exec(&c), cmOK);
    EXPECT_EQ(c.defaults, 2);
}

TEST_F(ControlsTest, FocusedButtonTakesTheDefaultRoleWhereThereIsADefaultButton) {
    other->Select();
    EXPECT_TRUE(other->amDefault);
    EXPECT_FALSE(ok->amDefault);
    line->Select();
    EXPECT_FALSE(other->amDefault);
    EXPECT_TRUE(ok->amDefault);
    term->Key(kbTab).Key(kbTab).Key(kbTab).Key(kbTab).Key(kbEnter);  // to "More", Enter
    uint16_t got = 0;
    struct Watch : TView {
        explicit Watch(uint16_t* g) : TView(TRect(0, 0, 1, 1)), got(g) { options |= ofPostProcess; }
        void HandleEvent(TEvent& e) override {
            if (e.what == evCommand && e.message.command == 300) {
                *got = 300;
                EndModal(cmOK);
                ClearEvent(e);
            }
        }
        uint16_t* got;
    };
    d->Insert(std::make_unique<Watch>(&got));
    EXPECT_EQ(Run(), cmOK);
    EXPECT_EQ(got, 300);
}

TEST_F(ControlsTest, HotKeys) {
    struct Case {
        const char* what;
        uint16_t key;
        TView* focus_before;
        TView* focus_after;
    };
    // Alt+letter works from anywhere; the bare letter only where the
    // focused control does not take letters itself.
    Case cases[] = {
        {"Alt-N focuses the label's line", kbAltN, boxes, line},
        {"Alt-S ticks the second box", kbAltS, line, boxes},
        {"Alt-G picks Gamma", kbAltG, line, radios},
        {"bare B from a button picks Beta", 0x3062, ok, radios},
        {"bare S from the line is typed", 0x1F73, line, line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.focus_before->Select();
        TEvent e = TEvent::KeyDown(c.key);
        d->HandleEvent(e);
        EXPECT_EQ(Focused(), c.focus_after);
    }
    EXPECT_EQ(boxes->value, 2);
    EXPECT_EQ(radios->value, 1);
    EXPECT_EQ(line->data, "s");
}

TEST_F(ControlsTest, ButtonHotKeyAndSpacePress) {
    TEvent e = TEvent::KeyDown(kbAltM);
    d->HandleEvent(e);
    TEvent got;
    app->GetEvent(got);
    EXPECT_EQ(got.what, evCommand);
    EXPECT_EQ(got.message.command, 300);
    EXPECT_EQ(got.message.infoPtr, other);

    cancel->Select();
    term->Key(kbSpace);
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(ControlsTest, MouseClicksOnEachControl) {
    // Cells are screen positions: the dialog sits at (0, 0).
    term->Click(20, 2);  // the input line
    term->Then([&] { EXPECT_EQ(Focused(), line); });
    term->Click(6, 6);  // "Second" box
    term->Then([&] { EXPECT_EQ(boxes->value, 2); });
    int beta_col = radios->Column(1) + 3 + 6;  // on the text of "Beta"
    term->Click(beta_col, 9);
    term->Then([&] {
        EXPECT_EQ(radios->value, 1);
        EXPECT_EQ(Focused(), radios);
    });
    term->Click(4, 2);  // the label
    term->Then([&] { EXPECT_EQ(Focused(), line); });
    term->Click(8, 14);  // the Ok button
    EXPECT_EQ(Run(), cmOK);
}

TEST_F(ControlsTest, ButtonPressedOnlyWhenReleasedOverIt) {
    term->MouseDown(8, 14).MouseMove(30, 3).MouseUp(30, 3).Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(ControlsTest, AButtonLeftAndEnteredAgainWhileHeldIsPressedOnRelease) {
    // "Ok" at columns 5 to 14 of rows 14 and 15; it shows pressed (its
    // shadow gone) only while the mouse is over it.
    term->MouseDown(8, 14).Then([&] { EXPECT_EQ(term->Char(14, 14), ' '); });
    term->MouseMove(30, 3).Then([&] { EXPECT_NE(term->Char(14, 14), ' '); });
    term->MouseMove(9, 14).MouseUp(9, 14);
    EXPECT_EQ(Run(), cmOK);
}

TEST_F(ControlsTest, ADisabledButtonTakesClicksAndKeysWithoutPressing) {
    TView::DisableCommand(300);
    app->Idle();
    ASSERT_TRUE(other->GetState(sfDisabled));
    TEvent click;
    click.what = evMouseDown;
    click.mouse.where = other->MakeGlobal({2, 0});
    other->HandleEvent(click);
    EXPECT_EQ(click.what, evNothing);  // taken, so nothing under it gets it
    TEvent alt = TEvent::KeyDown(kbAltM);
    other->HandleEvent(alt);
    EXPECT_EQ(alt.what, evKeyDown);
    TEvent pending;
    app->GetEvent(pending);
    EXPECT_NE(pending.what, evCommand);
    TView::EnableCommand(300);  // back on at the next idle pass
    app->Idle();
    EXPECT_FALSE(other->GetState(sfDisabled));
}

TEST_F(ControlsTest, CloseIconEndsAModalDialogWithCancel) {
    term->Click(3, 0);
    EXPECT_EQ(Run(), cmCancel);
}

// A touchpad tap: the press and the release come in one read, and the
// terminal library reports them as one click.
MouseReport Tap(int x, int y) {
    MouseReport r;
    r.x = x;
    r.y = y;
    r.clicked = mbLeftButton;
    return r;
}

TEST_F(ControlsTest, ATapWorksAsAClickOnButtonsControlsAndTheCloseIcon) {
    struct Case {
        const char* what;
        int x, y;
        uint16_t want;
    };
    const Case cases[] = {
        {"the Ok button", 8, 14, cmOK},
        {"the Anuluj button", 40, 14, cmCancel},
        {"the close icon", 3, 0, cmCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        term->Report(Tap(c.x, c.y));
        EXPECT_EQ(Run(), c.want);
        EXPECT_EQ(term->Pending(), 0u);
    }
    term->Report(Tap(6, 6)).Then([&] { EXPECT_EQ(boxes->value, 2); }).Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(ControlsTest, ClusterHelpContextAddsTheFocusedItem) {
    radios->helpCtx = 47;
    radios->Select();
    EXPECT_EQ(d->GetHelpCtx(), 47);
    TEvent e = TEvent::KeyDown(kbDown);
    d->HandleEvent(e);
    EXPECT_EQ(d->GetHelpCtx(), 48);
    boxes->helpCtx = hcNoContext;
    boxes->Select();
    d->helpCtx = 26;
    EXPECT_EQ(d->GetHelpCtx(), 26);  // the dialog's own when the control has none
}

TEST_F(ControlsTest, LabelLightsWhileItsControlHasTheFocus) {
    boxes->Select();
    EXPECT_FALSE(label->light);
    line->Select();
    EXPECT_TRUE(label->light);
    app->Flush();
    // The label's text starts one column into it: 'N' (its shortcut) at
    // screen column 3, "azwa" after it.
    EXPECT_EQ(term->Char(3, 2), 'N');
    EXPECT_EQ(term->Attr(3, 2), CAppColor[40]);
    EXPECT_EQ(term->Attr(4, 2), CAppColor[39]);
    boxes->Select();
    app->Flush();
    EXPECT_FALSE(label->light);
    EXPECT_EQ(term->Attr(4, 2), CAppColor[38]);
}

// Five check boxes in columns of two (items 0 1 | 2 3 | 4) beside the
// fixture's controls, on screen from (32, 5); item 2 can be switched off.
class ClusterTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        five = d->Insert(std::make_unique<TCheckBoxes>(
            TRect(32, 5, 58, 7), std::vector<std::string>{"~a~1", "a2", "a3", "a4", "a5"}));
    }
    // Sends `key` to the dialog with the focus on `five` at item `from`;
    // the item the focus ends on.
    int KeyFrom(int from, uint16_t key) {
        five->Select();
        five->sel = from;
        TEvent e = TEvent::KeyDown(key);
        d->HandleEvent(e);
        return five->sel;
    }
    // Screen cell of the box of `item`.
    TPoint BoxOf(int item) const { return {32 + five->Column(item) + 2, 5 + five->Row(item)}; }
    TCheckBoxes* five = nullptr;
};

TEST_F(ClusterTest, ArrowsMoveAlongRowsAndColumnsWrappingAndSkippingWhatIsOff) {
    struct Case {
        uint32_t enabled;
        int from;
        uint16_t key;
        int to;
    };
    const Case cases[] = {
        {0xFFFFFFFF, 0, kbDown, 1},  {0xFFFFFFFF, 4, kbDown, 0},  {0xFFFFFFFF, 0, kbUp, 4},
        {0xFFFFFFFF, 0, kbRight, 2}, {0xFFFFFFFF, 4, kbRight, 1}, {0xFFFFFFFF, 3, kbRight, 0},
        {0xFFFFFFFF, 2, kbLeft, 0},  {0xFFFFFFFF, 0, kbLeft, 3},  {0xFFFFFFFF, 1, kbLeft, 4},
        {~4u, 1, kbDown, 3},         {~4u, 3, kbUp, 1},           {~4u, 0, kbRight, 1},
        {~4u, 4, kbLeft, 3},
    };
    for (const Case& c : cases) {
        five->enableMask = c.enabled;
        EXPECT_EQ(KeyFrom(c.from, c.key), c.to)
            << "from " << c.from << " key " << c.key << " mask " << c.enabled;
    }
    EXPECT_EQ(five->value, 0);  // moving ticks nothing
}

TEST_F(ClusterTest, ArrowsAndSpaceAreLeftAloneWithoutTheFocus) {
    line->Select();
    for (uint16_t key : {kbDown, kbRight, kbSpace}) {
        five->sel = 0;
        TEvent e = TEvent::KeyDown(key);
        five->HandleEvent(e);
        EXPECT_EQ(e.what, evKeyDown) << key;
        EXPECT_EQ(five->sel, 0);
    }
    EXPECT_EQ(five->value, 0);
}

TEST_F(ClusterTest, SpaceTicksTheFocusedItemUnlessItIsOff) {
    EXPECT_EQ(KeyFrom(3, kbSpace), 3);
    EXPECT_EQ(five->value, 8);
    five->enableMask = ~4u;
    EXPECT_EQ(KeyFrom(2, kbSpace), 2);
    EXPECT_EQ(five->value, 8);
}

TEST_F(ClusterTest, APressTicksOnlyWhenReleasedOnTheSameItemAndNotOnOneThatIsOff) {
    five->enableMask = ~4u;
    const TPoint a4 = BoxOf(3), a3 = BoxOf(2), a5 = BoxOf(4);
    term->MouseDown(a4.x, a4.y).MouseMove(a5.x, a5.y).MouseUp(a5.x, a5.y);
    term->Then([&] {
        EXPECT_EQ(five->sel, 3);  // the press moved the focus
        EXPECT_EQ(five->value, 0);
    });
    term->Click(a3.x, a3.y);  // switched off: the focus stays
    term->Then([&] {
        EXPECT_EQ(five->sel, 3);
        EXPECT_EQ(five->value, 0);
    });
    term->MouseDown(a5.x, a5.y).MouseMove(a4.x, a4.y).MouseMove(a5.x, a5.y).MouseUp(a5.x, a5.y);
    term->Then([&] {
        EXPECT_EQ(five->sel, 4);
        EXPECT_EQ(five->value, 16);
    });
    term->Key(kbEsc);
    EXPECT_EQ(Run(), cmCancel);
}

TEST_F(ClusterTest, HotLetterWithAltOrBareWhenFocusedTicksAndFocuses) {
    line->Select();
    TEvent alt = TEvent::KeyDown(kbAltA);  // to this cluster alone: Alpha has it too
    five->HandleEvent(alt);
    EXPECT_EQ(alt.what, evNothing);
    EXPECT_EQ(Focused(), five);
    EXPECT_EQ(five->value, 1);
    EXPECT_EQ(KeyFrom(3, KeyCodeOfChar('a')), 0);
    EXPECT_EQ(five->value, 0);
    five->enableMask = ~1u;  // off: the key is taken and does nothing
    EXPECT_EQ(KeyFrom(3, KeyCodeOfChar('a')), 3);
    EXPECT_EQ(five->value, 0);
}

}  // namespace
}  // namespace mtw
