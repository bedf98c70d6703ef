// The password dialog: its layout, the masked line with its minimum length,
// and the answers GetPass gives.

#include "views/tvpass.h"

#include <memory>

#include "platform/base/mazovia.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "support/pl_fixture.h"

namespace mtw {
namespace {

// Adds a way to read the masked line back from the screen, so a test can compare what is visible
// with what the line holds in data.
class TvPassTest : public testing::PlUiTest {
  protected:
    // The masked line's text as shown on the screen.
    std::string Shown(const TPassLine* line) const {
        // Column 0 of the line is left out, so the first cell read is the first typed character's.
        const TPoint p = line->MakeGlobal({1, 0});
        return term->Text(p.x, p.y, 22);
    }
};

TEST_F(TvPassTest, LayoutGrowsWithThePromptAndCentresTheButtons) {
    // In Mazovia each letter is one byte, so the prompt's size equals its 12 columns; in UTF-8 the
    // ł would count twice and widen the dialog.
    const std::string prompt = MZ("Podaj hasło:");  // 12 characters
    TTVPass d(prompt, 20, 74, 77);
    EXPECT_EQ(d.size, (TPoint{12 + 20 + 12, 7}));
    EXPECT_EQ(d.Title(), MZ("Hasło"));
    EXPECT_EQ(d.helpCtx, 74);
    EXPECT_EQ(d.options & ofCentered, ofCentered);
    // The line starts 6 columns after the prompt's width (12 + 6 = 18) and is two wider than
    // maxLen: 40 - 18 = 22.
    EXPECT_EQ(d.Linia->GetBounds(), TRect(18, 2, 40, 3));
    EXPECT_EQ(d.Linia->maxLen, 20);
    EXPECT_EQ(d.Linia->helpCtx, 77);
    EXPECT_EQ(d.current, d.Linia);
    std::vector<TButton*> buttons;
    TLabel* label = nullptr;
    // The buttons are collected in the order SubViews gives them, and the indexes below rely on OK
    // coming before Help.
    for (TView* v : d.SubViews()) {
        if (auto* b = dynamic_cast<TButton*>(v)) buttons.push_back(b);
        if (auto* l = dynamic_cast<TLabel*>(v)) label = l;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetBounds(), TRect(2, 2, 16, 3));
    EXPECT_EQ(label->link, d.Linia);
    ASSERT_EQ(buttons.size(), 2u);
    // (44 - 8) / 2 = 18
    EXPECT_EQ(buttons[0]->GetBounds(), TRect(18, 4, 26, 6));
    EXPECT_EQ(buttons[0]->command, cmOK);
    EXPECT_EQ(buttons[0]->flags & bfDefault, bfDefault);
    EXPECT_EQ(buttons[0]->helpCtx, 43);
    EXPECT_EQ(buttons[1]->GetBounds(), TRect(26, 4, 36, 6));
    EXPECT_EQ(buttons[1]->command, cmHelp);
    // an odd width rounds the half upwards: (45 - 8) / 2 = 18.5 -> 19
    TTVPass odd(MZ("Podaj hasło: "), 20, 74, 77);
    TButton* odd_ok = nullptr;
    for (TView* v : odd.SubViews()) {
        if (auto* b = dynamic_cast<TButton*>(v); b && b->command == cmOK) odd_ok = b;
    }
    ASSERT_NE(odd_ok, nullptr);
    EXPECT_EQ(odd_ok->origin.x, 19);
}

// An empty prompt adds nothing to the width: 0 + 20 + 12 = 32.
TEST_F(TvPassTest, WithoutAPromptThereIsNoLabel) {
    TTVPass d("", 20, 74, 77);
    EXPECT_EQ(d.size.x, 32);
    for (TView* v : d.SubViews()) EXPECT_EQ(dynamic_cast<TLabel*>(v), nullptr);
}

TEST_F(TvPassTest, TheLineShowsStarsAndKeepsTheText) {
    std::string shown;
    TPassLine* line = nullptr;
    auto d = std::make_unique<TTVPass>(MZ("Podaj hasło:"), 20, 74, 77);
    line = d->Linia;
    // The keys are queued before Exec, and the screen is copied between the typing and Esc, while
    // the dialog is still open.
    term->Type("tajne1").Then([&] { shown = Shown(line); }).Key(kbEsc);
    Exec(d.get());
    // The space after the six stars proves that no seventh is drawn.
    EXPECT_EQ(shown.substr(0, 7), "****** ");
    EXPECT_EQ(line->data, "tajne1");
}

TEST_F(TvPassTest, OneToThreeCharactersAreRefusedEmptyAndFourAreTaken) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // The cases sit on both sides of the limits: 3 characters is the longest refused, 4 the
    // shortest taken, and the last text fills all 20.
    const Case cases[] = {
        {"", true}, {"a", false}, {"abc", false}, {"abcd", true}, {"abcdefghijklmnopqrst", true}};
    TTVPass d("x", 20, 74, 77);
    TProgram::deskTop->Insert(std::make_unique<TButton>(TRect(0, 0, 5, 2), "b", 300, bfNormal));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        d.Linia->data = c.text;
        // Cancelling must pass whatever the text is, or a short password would trap the user in
        // the dialog.
        EXPECT_TRUE(d.Linia->Valid(cmCancel));
        EXPECT_EQ(d.Linia->Valid(cmOK), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, MZ("Minimalna długość hasła to 4 znaki!"));
            EXPECT_EQ(messages[0].options, mfError | mfOKButton);
            // A refusal selects the whole text, so the next character typed replaces it.
            EXPECT_EQ(d.Linia->selStart, 0);
            EXPECT_EQ(d.Linia->selEnd, static_cast<int>(d.Linia->data.size()));
        }
    }
}

TEST_F(TvPassTest, GetPassGivesTheTypedTextOrFalseWhenCancelled) {
    std::string text = "old";
    term->Type("abc").Key(kbEnter).Then([&] {
        ASSERT_EQ(messages.size(), 1u);  // too short: the dialog stays
    });
    // End drops the selection, so "d" extends "abc" to "abcd". Without it "d" would replace the
    // text and be refused again as too short.
    term->Key(kbEnd).Type("d").Key(kbEnter);  // the refused text was selected
    EXPECT_TRUE(GetPass(MZ("Podaj hasło:"), text, 74, 77));
    EXPECT_EQ(text, "abcd");
    term->Type("zzzzzz").Key(kbEsc);
    EXPECT_FALSE(GetPass(MZ("Podaj hasło:"), text, 74, 77));
    // Cancelling leaves the caller's string as it was; "zzzzzz" is long enough, so only Esc keeps
    // it out.
    EXPECT_EQ(text, "abcd");
    term->Key(kbEnter);  // an empty password: none
    // An empty password also returns true, so a caller tells it from a cancelled dialog by the
    // result, not by the text.
    EXPECT_TRUE(GetPass(MZ("Podaj hasło:"), text, 74, 77));
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace mtw
