// Editing in an input line.

#include <memory>

#include "platform/ui/dialog.h"
#include "platform/ui/input_line.h"
#include "ui_fixture.h"

namespace mtw {
namespace {

// These tests drive a ten-column input line, limited to 15 characters, inside a dialog on the
// desktop. Most send key events straight to the dialog and then read the line's text, cursor and
// selection, so no event loop runs. What is drawn can be checked only after a flush. The UTF-8 and
// mouse tests instead queue a script on the terminal, which plays once ExecView runs the dialog,
// so the script must come first.
class InputLineTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The desktop takes ownership of the dialog and the dialog that of the line; the two raw
        // pointers kept here only borrow them.
        auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 6), "x");
        line = d->Insert(std::make_unique<TInputLine>(TRect(2, 2, 12, 3), 15));
        dlg = TProgram::deskTop->Insert(std::move(d));
    }
    void Keys(std::initializer_list<uint16_t> keys, uint16_t mods = 0) {
        for (uint16_t k : keys) {
            TEvent e = TEvent::KeyDown(k, mods);
            dlg->HandleEvent(e);
        }
    }
    void Type(std::string_view s) {
        // The cast keeps a byte above 0x7F from becoming negative where char is signed.
        for (char c : s) Keys({KeyCodeOfChar(static_cast<uint8_t>(c))});
    }
    TDialog* dlg = nullptr;
    TInputLine* line = nullptr;
};

TEST_F(InputLineTest, TypingCursorKeysAndDeleting) {
    Type("hello");
    Keys({kbLeft, kbLeft});
    Type("X");
    EXPECT_EQ(line->data, "helXlo");
    // Home and Del take the "h", End and Back the final "o", which leaves the cursor after four
    // characters.
    Keys({kbHome, kbDel, kbEnd, kbBack});
    EXPECT_EQ(line->data, "elXl");
    EXPECT_EQ(line->curPos, 4);
}

TEST_F(InputLineTest, StopsAtItsMaximumLength) {
    Type("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(line->data, "abcdefghijklmno");
}

TEST_F(InputLineTest, InsKeySwitchesToOverwrite) {
    Type("abcd");
    Keys({kbHome, kbIns});
    EXPECT_TRUE(line->GetState(sfCursorIns));
    Type("XY");
    EXPECT_EQ(line->data, "XYcd");
    Keys({kbIns});
    Type("Z");
    EXPECT_EQ(line->data, "XYZcd");
}

TEST_F(InputLineTest, TypingReplacesTheSelection) {
    // SetText selects the whole text, so the first letter typed replaces all eight characters.
    line->SetText("old text");
    EXPECT_EQ(line->selEnd, 8);
    Type("n");
    EXPECT_EQ(line->data, "n");
    Type("ew");
    Keys({kbLeft, kbLeft}, kbLeftShift);
    EXPECT_EQ(line->selStart, 1);
    EXPECT_EQ(line->selEnd, 3);
    Keys({kbBack});
    EXPECT_EQ(line->data, "n");
}

TEST_F(InputLineTest, LongTextScrollsAndShowsArrows) {
    Type("0123456789abc");
    // Keys sent directly only change the views; the flush brings the terminal's screen up to date
    // before it is read.
    app->Flush();
    // 10 columns: an arrow at the left, 8 characters, the cursor after them.
    EXPECT_EQ(line->firstPos, 5);
    EXPECT_EQ(term->Char(2, 2), 0x11);
    EXPECT_EQ(term->Text(3, 2, 8), "56789abc");
    // The cursor stands at 13 and the text is scrolled by 5, so it shows 8 columns past the text's
    // start at column 3.
    EXPECT_EQ(term->CursorX(), 11);
    EXPECT_EQ(term->CursorY(), 2);
    EXPECT_TRUE(term->CursorVisible());
    Keys({kbHome});
    app->Flush();
    EXPECT_EQ(term->Char(11, 2), 0x10);
    EXPECT_EQ(term->Text(3, 2, 8), "01234567");
}

TEST_F(InputLineTest, PolishLettersTypedAsUtf8AreStoredInMazovia) {
    term->Type("Łódź").Key(kbEnter);
    dlg->Insert(std::make_unique<TInputLine>(TRect(0, 0, 1, 1), 1));  // keep a second control
    struct Ender : TView {
        // Post-processing lets this view see Enter after the focused line has left it unused, and
        // so end the modal run.
        Ender() : TView(TRect(0, 0, 1, 1)) { options |= ofPostProcess; }
        void HandleEvent(TEvent& e) override {
            if (e.what == evKeyDown && e.keyDown.keyCode == kbEnter) EndModal(cmOK);
        }
    };
    dlg->Insert(std::make_unique<Ender>());
    line->Select();
    TProgram::deskTop->ExecView(dlg);
    EXPECT_EQ(line->data, "\x9C\xA2\x64\xA6");
}

TEST_F(InputLineTest, WordMovesClearingAndDeletingTheSelection) {
    struct Case {
        const char* label;
        std::initializer_list<uint16_t> keys;
        uint16_t mods;
        const char* data;
        int cur_pos;
    };
    // The words of "one two  three" start at 0, 4 and 9, and its end is 14.
    const Case cases[] = {
        {"ctrl-left stops at the start of the word", {kbEnd, kbCtrlLeft}, 0, "one two  three", 9},
        {"ctrl-left skips the spaces before a word", {kbEnd, kbCtrlLeft, kbCtrlLeft}, 0,
         "one two  three", 4},
        {"ctrl-right goes past the spaces after a word", {kbHome, kbCtrlRight, kbCtrlRight}, 0,
         "one two  three", 9},
        {"ctrl-y clears the line", {kbCtrlY}, 0, "", 0},
        {"shift-right selects from the cursor", {kbHome, kbRight, kbRight}, kbLeftShift, "one two  three", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        line->data = "one two  three";
        // The cases share one line, so the cursor and selection left by the previous one must be
        // cleared.
        line->curPos = 0;
        line->selStart = line->selEnd = 0;
        Keys(c.keys, c.mods);
        EXPECT_EQ(line->data, c.data);
        EXPECT_EQ(line->curPos, c.cur_pos);
    }
    // The last case left "on" selected: Del takes it and nothing after it.
    EXPECT_EQ(line->selStart, 0);
    EXPECT_EQ(line->selEnd, 2);
    Keys({kbDel});
    EXPECT_EQ(line->data, "e two  three");
    EXPECT_EQ(line->curPos, 0);
}

TEST_F(InputLineTest, KeysWithoutACharacterAreLeftToOtherViews) {
    line->SetText("abc");
    for (uint16_t key : {kbEnter, kbEsc, kbTab}) {
        TEvent e = TEvent::KeyDown(key);
        // The event goes to the line itself, since the dialog could act on these keys.
        line->HandleEvent(e);
        EXPECT_EQ(e.what, evKeyDown) << key;
    }
    EXPECT_EQ(line->data, "abc");
    EXPECT_EQ(line->selEnd, 3);  // the selection SetText made is kept
}

TEST_F(InputLineTest, MouseClickPlacesTheCursorAndDragSelects) {
    line->SetText("abcdefgh");
    term->Click(5, 2).Then([&] {
        EXPECT_EQ(line->curPos, 2);
        EXPECT_EQ(line->selStart, line->selEnd);
    });
    // Text starts at column 3, so columns 4 and 8 give positions 1 and 5.
    term->MouseDown(4, 2).MouseMove(8, 2).MouseUp(8, 2).Then([&] {
        EXPECT_EQ(line->selStart, 1);
        EXPECT_EQ(line->selEnd, 5);
    });
    term->Key(kbEsc);
    TProgram::deskTop->ExecView(dlg);
}

}  // namespace
}  // namespace mtw
