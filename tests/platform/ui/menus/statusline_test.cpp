// The status line: its definitions follow the help context of what has the
// focus, its keys and clicks send commands unless they are disabled, and the
// hint for the context follows the items.

#include "platform/ui/statusline.h"

#include "menu_fixture.h"
#include "platform/base/mazovia.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menubox.h"
#include "platform/ui/window.h"

namespace mtw {
namespace {

// Plays scripted keys and clicks against an application whose status line comes from a factory
// passed to Start, then checks the text of row 24 and the commands that arrive. Each definition
// covers a range of help contexts, so the tests pick one by setting the context of the focused
// view. A script is queued before Exec or Run starts, and its Then callbacks run during that call,
// so they can refer to locals of the test body. A second fixture binds window keys and checks
// their effect on the desktop's windows.
class HintLine : public TStatusLine {
  public:
    using TStatusLine::TStatusLine;
    // An empty string means no hint: context 0 leaves the row without the separator, while 3 adds
    // the separator and "hint 3".
    std::string Hint(uint16_t ctx) override {
        return ctx == 0 ? std::string() : "hint " + std::to_string(ctx);
    }
};

// The student program's three definitions.
std::unique_ptr<TView> ThreeDefs(TRect r) {
    // Keeps only the bottom row of the rectangle: with r.b.y at 25 the line takes row 24, the one
    // Line() reads.
    r.a.y = r.b.y - 1;
    std::vector<TStatusDef> defs;
    // The label names Esc but the key bound to the item is Alt-X, so the tests can still use Esc
    // to end a dialog. Key() binds a key without adding any text to the row.
    defs.push_back(TStatusDef(0, 5).Item("~Esc~ Wyjscie", kbAltX, cmInfoBox).Key(kbAltF3, cmClose));
    defs.push_back(TStatusDef(6, 7).Key(kbAltX, cmInfoBox));
    defs.push_back(
        TStatusDef(8, 0xFFFF).Item("~Esc~ Wyjscie", kbAltX, cmInfoBox).Key(kbAltF3, cmClose));
    return std::make_unique<HintLine>(r, std::move(defs));
}

// A dialog whose two buttons carry help contexts.
class TwoButtons : public TDialog {
  public:
    TwoButtons(uint16_t first, uint16_t second) : TDialog(TRect(20, 5, 50, 14), "Okno") {
        auto a = std::make_unique<TButton>(TRect(3, 2, 13, 4), "~A~aa", cmOK, bfDefault);
        a->helpCtx = first;
        Insert(std::move(a));
        auto b = std::make_unique<TButton>(TRect(15, 2, 25, 4), "~B~bb", cmCancel, bfNormal);
        b->helpCtx = second;
        Insert(std::move(b));
    }
    void HandleEvent(TEvent& event) override {
        // Commands from 100 up are recorded and cleared here; lower ones such as cmCancel reach
        // TDialog untouched, so they can still end the modal run.
        if (event.what == evCommand && event.message.command >= 100) {
            seen.push_back(event.message.command);
            ClearEvent(event);
        }
        TDialog::HandleEvent(event);
    }
    std::vector<uint16_t> seen;
};

class StatusLineTest : public MenuAppTest {
  protected:
    void SetUp() override {
        MenuAppTest::SetUp();
        Start(nullptr, ThreeDefs);
    }
    std::string Line() const { return term->Text(24); }
};

TEST_F(StatusLineTest, DefinitionsFollowTheFocusedContextAndHintsFollowItems) {
    struct Case {
        uint16_t ctx;
        const char* line_start;  // the visible text, then the hint
    };
    // The contexts include both ends of 6 to 7 and of 8 to 65535, so a range that is off by one at
    // those ends picks the wrong text.
    const Case cases[] = {
        {0, " Esc Wyjscie  "},
        {3, " Esc Wyjscie \xE2\x94\x82 hint 3"},
        {6, "\xE2\x94\x82 hint 6"},  // no visible item
        {7, "\xE2\x94\x82 hint 7"},
        {8, " Esc Wyjscie \xE2\x94\x82 hint 8"},
        {65535, " Esc Wyjscie \xE2\x94\x82 hint 65535"},
    };
    for (const Case& c : cases) {
        // Both buttons get the same context, so the result does not depend on which of them has
        // the focus.
        TwoButtons d(c.ctx, c.ctx);
        // The pause lets the program reach an idle pass and redraw the row before the check. A
        // reverse search from position 0 can match only at the start, so this is a prefix test.
        term->Pause(100).Then(
            [&] { EXPECT_EQ(Line().rfind(c.line_start, 0), 0u) << c.ctx << ": " << Line(); });
        term->Key(kbEsc);
        Exec(&d);
    }
}

TEST_F(StatusLineTest, HintFollowsTheFocusAsItMoves) {
    TwoButtons d(3, 4);
    term->Pause(100).Then([&] { EXPECT_NE(Line().find("hint 3"), std::string::npos) << Line(); });
    term->Key(kbTab).Pause(100).Then(
        [&] { EXPECT_NE(Line().find("hint 4"), std::string::npos) << Line(); });
    term->Key(kbEsc);
    Exec(&d);
}

TEST_F(StatusLineTest, HintFollowsTheSelectedMenuItem) {
    auto m = std::make_unique<TMenu>();
    // Command and context are swapped between the two items, 1 with 2 and 2 with 1, so a hint
    // taken from the command would fail.
    m->Add(NewItem("~W~ybor testu", 1, kbNoKey, 2)).Add(NewItem("~K~oniec", 2, kbNoKey, 1));
    TMenuBox box(TRect(30, 9, 49, 14), std::move(m));
    term->Pause(100).Then([&] { EXPECT_NE(Line().find("hint 2"), std::string::npos) << Line(); });
    term->Key(kbDown).Pause(100).Then(
        [&] { EXPECT_NE(Line().find("hint 1"), std::string::npos) << Line(); });
    term->Key(kbEsc);
    Exec(&box);
}

TEST_F(StatusLineTest, KeysAndClicksSendCommandsUnlessDisabled) {
    // Esc Wyjście sits at columns 0 to 13; Alt-X and a click send cmInfoBox.
    term->Key(kbAltX).Click(3, 24);
    // Disabling is a step of the script because it must fall between the two identical rounds of
    // input; a direct call here would act before the first.
    term->Then([] { TView::DisableCommand(cmInfoBox); });
    term->Key(kbAltX).Click(3, 24);
    term->Then([] {
        // The enabled commands are one set per process, so the command is switched back on before
        // the quit.
        TView::EnableCommand(cmInfoBox);
        TProgram::application->PutEvent(TEvent::Command(cmQuit));
    });
    app->Run();
    EXPECT_EQ(app->commands, (std::vector<uint16_t>{cmInfoBox, cmInfoBox}));
}

TEST_F(StatusLineTest, HiddenKeysWorkWhereNothingIsShown) {
    TwoButtons d(6, 6);
    // Alt-F3 is bound only in the other definitions: here it does nothing,
    // and the hidden Alt-X still sends its command.
    term->Pause(100).Key(kbAltF3).Key(kbAltX).Key(kbEsc);
    EXPECT_EQ(Exec(&d), cmCancel);
    // Had Alt-F3 ended the dialog, the Alt-X after it would not have been recorded here.
    EXPECT_EQ(d.seen, std::vector<uint16_t>{cmInfoBox});
    EXPECT_EQ(term->Text(24).find("Esc"), std::string::npos);
}

}  // namespace
}  // namespace mtw

namespace mtw {
namespace {

// The window keys of the status line work on the desktop's windows.
std::unique_ptr<TView> WindowKeys(TRect r) {
    r.a.y = r.b.y - 1;
    std::vector<TStatusDef> defs;
    // One definition spans all contexts, so the keys work whichever window is current.
    defs.push_back(TStatusDef(0, 0xFFFF)
                       .Item("~Alt-X~ Koniec", kbAltX, cmQuit)
                       .Key(kbAltF3, cmClose)
                       .Key(kbF5, cmZoom)
                       .Key(kbCtrlF5, cmResize)
                       .Key(kbF6, cmNext));
    return std::make_unique<TStatusLine>(r, std::move(defs));
}

class WindowKeysTest : public MenuAppTest {};

TEST_F(WindowKeysTest, F6F5CtrlF5AndAltF3ActOnTheDesktopsWindows) {
    Start(nullptr, WindowKeys);
    auto* first = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(1, 1, 30, 10), "A", 1));
    auto* second =
        TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(5, 5, 40, 15), "B", 2));
    // The window inserted last is current, so F6 has to bring up the first one.
    ASSERT_EQ(TProgram::deskTop->current, second);
    term->Key(kbF6).Then([&] { EXPECT_EQ(TProgram::deskTop->current, first); });
    term->Key(kbF5).Then([&] { EXPECT_EQ(first->size, TProgram::deskTop->size); });
    // The second F5 undoes the zoom and puts the origin back at (1, 1); Ctrl-F5 then takes the two
    // Rights as moves, giving (3, 1), and Enter accepts.
    term->Key(kbF5).Key(kbCtrlF5).Key(kbRight).Key(kbRight).Key(kbEnter).Then([&] {
        EXPECT_EQ(first->origin, (TPoint{3, 1}));
    });
    term->Key(kbAltF3).Then([&] {
        EXPECT_FALSE(TProgram::deskTop->Has(first));
        EXPECT_EQ(TProgram::deskTop->current, second);
    });
    term->Key(kbAltX);
    app->Run();
}

}  // namespace
}  // namespace mtw
