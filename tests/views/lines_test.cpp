// The program's input lines: display conversion, the non-empty and register
// number checks, the key filters and the one-byte data of the number lines.

#include <memory>

#include "platform/base/mazovia.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "support/pl_fixture.h"
#include "views/cosinputline.h"
#include "views/pktline.h"
#include "views/plinputline.h"

namespace mtw {
namespace {

// Each test scripts keys, clicks and checks on `term` first; they are played only when Exec(dlg)
// runs the dialog. A check inside Then therefore sees the dialog while it is open, and one after
// Exec sees what it left behind.
class LinesTest : public testing::PlUiTest {
  protected:
    void SetUp() override {
        PlUiTest::SetUp();
        auto d = std::make_unique<TDialog>(TRect(0, 0, 50, 10), "Linie");
        first = d->Insert(std::make_unique<TPlInputLine>(TRect(2, 2, 30, 3), 40));
        // Moving the unique_ptr hands the dialog to the desktop without moving the object itself,
        // so `first` stays valid.
        dlg = TProgram::deskTop->Insert(std::move(d));
    }
    // The dialog takes ownership; the returned pointer keeps the concrete type, so a test can
    // reach members such as selStart and data.
    template <class T>
    T* Add(std::unique_ptr<T> v) {
        return dlg->Insert(std::move(v));
    }

    TDialog* dlg = nullptr;
    TPlInputLine* first = nullptr;
};

TEST_F(LinesTest, PlInputLineShowsTheChosenStandardAndKeepsMazovia) {
    // Only the display depends on plStandard: the screen shows four plain letters while data keeps
    // the Mazovia bytes.
    plStandard = plNPL;
    first->SetText(MZ("Łódź"));
    term->Then([&] {
        const TPoint at = first->MakeGlobal({1, 0});
        EXPECT_EQ(term->Text(at.x, at.y, 4), "Lodz");
        EXPECT_EQ(first->data, MZ("Łódź"));
    });
    term->Key(kbEsc);
    Exec(dlg);
    plStandard = plMazovia;
    // Assigning plStandard repaints nothing by itself, so the line is drawn again and flushed
    // before the screen is read.
    first->DrawView();
    app->Flush();
    const TPoint at = first->MakeGlobal({1, 0});
    // Mazovia codes reach the screen as they are (the glyphs make them Polish).
    const std::string mz = MZ("Łódź");
    // In Mazovia each letter is one byte, so four cells hold the word. The cast matters because
    // Polish letters lie above 127 and would be negative in a signed char.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(term->Char(at.x + i, at.y), uint8_t(mz[i])) << i;
}

TEST_F(LinesTest, TypographicPunctuationIsTypedInItsPlainForm) {
    // The replacement can lengthen the text: the single ellipsis character arrives as three dots.
    first->Select();
    term->Type("„Łódź” – miasto… ‘x’");
    term->Key(kbEsc);
    Exec(dlg);
    EXPECT_EQ(first->data, MZ("\"Łódź\" - miasto... 'x'"));
}

TEST_F(LinesTest, AnEmptyCosLineRefusesToCloseAndTakesTheFocusWithItsTextSelected) {
    auto* must = Add(std::make_unique<TCosInputLine>(TRect(2, 4, 30, 5), 40));
    // Focus starts on the other line, so finding `must` current afterwards proves that the refusal
    // moved it. `first` is empty too, yet does not stop the second OK: a plain TPlInputLine
    // accepts no text.
    first->Select();
    Press(cmOK);
    term->Then([&] {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, MZ("Pole to nie może być puste!"));
        EXPECT_EQ(messages[0].options, mfError | mfOKButton);
        EXPECT_EQ(messages[0].focused, must);
        EXPECT_EQ(dlg->current, must);
    });
    // The refused OK left the dialog open with `must` focused, so this letter lands there and the
    // next OK passes without a second message.
    term->Type("x");
    Press(cmOK);
    EXPECT_EQ(Exec(dlg), cmOK);
    EXPECT_EQ(must->data, "x");
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(LinesTest, TheRefusingLineHasItsWholeTextSelected) {
    auto* nr = Add(std::make_unique<TNrInputLine>(TRect(2, 5, 6, 6), 3));
    nr->SetText("999");
    first->Select();
    Press(cmOK);
    term->Then([&] {
        EXPECT_EQ(dlg->current, nr);
        EXPECT_EQ(nr->selStart, 0);
        EXPECT_EQ(nr->selEnd, 3);
    });
    term->Type("7");  // typing replaces the selection
    Press(cmOK);
    EXPECT_EQ(Exec(dlg), cmOK);
    EXPECT_EQ(nr->data, "7");
}

TEST_F(LinesTest, CancelNeverAsksTheLines) {
    Add(std::make_unique<TCosInputLine>(TRect(2, 4, 30, 5), 40));
    auto* nr = Add(std::make_unique<TNrInputLine>(TRect(2, 5, 6, 6), 3));
    // Both added lines would refuse cmOK, one for being empty and one for 999, so a silent
    // cmCancel shows that neither check is applied to it.
    nr->data = "999";
    term->Key(kbEsc);
    EXPECT_EQ(Exec(dlg), cmCancel);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LinesTest, RegisterNumbersOutsideOneTo255AreRefused) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // The value counts, not the number of digits: 007 is 7 and passes, while 256 is one past the
    // top. Empty text is refused just like 0.
    const Case cases[] = {{"0", false}, {"", false},   {"999", false}, {"256", false},
                          {"1", true},  {"255", true}, {"007", true}};
    auto* nr = Add(std::make_unique<TNrInputLine>(TRect(2, 5, 6, 6), 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        // Focus goes back to `first` before each case; otherwise a refusal in the previous one
        // would leave `nr` current and spoil the check for accepted numbers.
        first->Select();
        nr->data = c.text;
        EXPECT_EQ(nr->Valid(cmOK), c.accepted);
        EXPECT_TRUE(nr->Valid(cmCancel));
        if (c.accepted) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(dlg->current, first);
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, MZ("Numer musi być z zakresu 1-255!"));
            EXPECT_EQ(messages[0].options, mfError | mfOKButton);
            EXPECT_EQ(messages[0].focused, nr);
            // This holds for the empty text as well, where the selection has length 0.
            EXPECT_EQ(nr->selEnd - nr->selStart, static_cast<int>(nr->data.size()));
        }
    }
}

TEST_F(LinesTest, PointsLineTakesDigitsAndTheEditingKeys) {
    auto* pkt = Add(std::make_unique<TPktInputLine>(TRect(2, 4, 8, 5), 3));
    pkt->Select();
    // Traced through: 13 is left after the filter, Left puts the cursor before the 3, Backspace
    // leaves 3, and the 0 typed there gives 03. The leading zero stays in data.
    term->Type("a1x-3");            // only the digits get in
    term->Key(kbLeft).Key(kbBack);  // Backspace removes the 1
    term->Type("0");
    term->Key(kbEnd).Key(kbTab);  // Tab still moves on
    Press(cmOK);
    EXPECT_EQ(Exec(dlg), cmOK);
    EXPECT_EQ(pkt->data, "03");
    EXPECT_EQ(dlg->current, first);
}

// What an imported bank gives (up to 255) is typed as it is; more is refused
// with the line focused and its text selected.
TEST_F(LinesTest, PointsLineTakesUpTo255) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // Unlike the register number, both 0 and an empty line are accepted here.
    const Case cases[] = {{"0", true},    {"", true},     {"10", true},
                          {"255", true},  {"256", false}, {"999", false}};
    auto* pkt = Add(std::make_unique<TPktInputLine>(TRect(2, 5, 6, 6), 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        first->Select();
        pkt->data = c.text;
        EXPECT_EQ(pkt->Valid(cmOK), c.accepted);
        EXPECT_TRUE(pkt->Valid(cmCancel));
        if (c.accepted) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, MZ("Punkty muszą być z zakresu 0-255!"));
            EXPECT_EQ(messages[0].options, mfError | mfOKButton);
            EXPECT_EQ(messages[0].focused, pkt);
            EXPECT_EQ(pkt->selEnd - pkt->selStart, static_cast<int>(pkt->data.size()));
        }
    }
}

TEST_F(LinesTest, RegisterNumberLineTakesOnlyDigits) {
    auto* nr = Add(std::make_unique<TNrInputLine>(TRect(2, 4, 8, 5), 3));
    nr->Select();
    // The letter, the minus and the space are dropped without ending the input, so 1 and 2 end up
    // side by side and the later 3 completes 123.
    term->Type("1a-2 ");
    term->Key(0x0091);  // a Polish letter from the keyboard emulation
    term->Type("3");
    Press(cmOK);
    EXPECT_EQ(Exec(dlg), cmOK);
    EXPECT_EQ(nr->data, "123");
}

TEST(KeyFilter, UpperCasesTheCharacterAndKeepsSpecialKeys) {
    TView v(TRect(0, 0, 1, 1));
    struct Case {
        uint16_t key;
        bool kept;
        // Compared only when the key is kept; the 0 in the refused rows is a filler.
        uint16_t after;
    };
    // The low byte of a key code is the character and the high byte the scan code. For 0x1E61 only
    // the low byte changes, 0x61 to 0x41. The editing keys pass although the set holds nothing but
    // A.
    const Case cases[] = {
        {0x1E61, true, 0x1E41},  // a becomes A, which the set holds
        {0x1F73, false, 0},      // s is not in the set
        {kbBack, true, kbBack}, {kbTab, true, kbTab},   {kbEnter, true, kbEnter},
        {kbEsc, true, kbEsc},   {kbLeft, true, kbLeft}, {kbDel, true, kbDel},
        {0x0091, false, 0},  // ę
    };
    for (const Case& c : cases) {
        TEvent e = TEvent::KeyDown(c.key);
        FiltrujKlawisz(v, e, "A");
        // A refused key is seen by its event no longer being evKeyDown.
        EXPECT_EQ(e.what == evKeyDown, c.kept) << std::hex << c.key;
        if (c.kept) {
            EXPECT_EQ(e.keyDown.keyCode, c.after) << std::hex << c.key;
        }
    }
    // Events other than keys must pass through the filter unchanged, or commands would be lost on
    // their way.
    TEvent cmd = TEvent::Command(cmOK);
    FiltrujKlawisz(v, cmd, "A");
    EXPECT_EQ(cmd.what, evCommand);
}

TEST(PktLineData, ExchangesOneByteNotAString) {
    TPktLine line(TRect(0, 0, 6, 1), 3);
    EXPECT_EQ(line.DataSize(), 1u);
    const uint8_t two[] = {2};
    line.SetData(two);
    EXPECT_EQ(line.data, "2");
    // The 99 makes sure that the 0 read for an empty line was really written by GetData.
    uint8_t out[1] = {99};
    line.data = "";
    line.GetData(out);
    EXPECT_EQ(out[0], 0);
    line.data = "200";
    line.GetData(out);
    EXPECT_EQ(out[0], 200);
    const uint8_t big[] = {255};
    line.SetData(big);
    EXPECT_EQ(line.data, "255");
    // A line shorter than the number still hands the number back whole.
    TPktLine one(TRect(0, 0, 6, 1), 1);
    const uint8_t ten[] = {10};
    // Cutting the text to the limit of one character would turn 10 into 1 on the way back.
    one.SetData(ten);
    EXPECT_EQ(one.data, "10");
    one.GetData(out);
    EXPECT_EQ(out[0], 10);
}

}  // namespace
}  // namespace mtw
