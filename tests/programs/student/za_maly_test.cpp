// The guard that keeps a terminal below 80 x 24 from showing a cut screen.

#include <gtest/gtest.h>

#include "options/za_maly_terminal.h"
#include "platform/base/mazovia.h"
#include "platform/term/headless_terminal.h"
#include "platform/term/keys.h"
#include "platform/term/code_page.h"
#include "polish/plglyphs.h"
#include "polish/plstd.h"

namespace mtw {
namespace {

// Checks the wrapper TerminalMinimum, which owns an inner terminal, tells the program of at least
// 80 x 24, and shows a message in place of the program's screen while the inner one is smaller.
// The tests play the program through Flush() and Wait(), and the user through a raw pointer to the
// inner terminal, taken before ownership moves and good only while the wrapper lives. This helper
// draws the frame whose one word, PROGRAM, tells whether the program's screen got through.
CellGrid Program(int w, int h) {
    CellGrid g(w, h);
    const std::string t = "PROGRAM";
    for (std::size_t i = 0; i < t.size(); ++i)
        g.Put(static_cast<int>(i), 0, TCell{static_cast<uint8_t>(t[i]), 0x1F});
    return g;
}

class SizeGuard : public ::testing::Test {
  protected:
    // The message is looked for in Polish, which reads back properly only with Mazovia chosen and
    // the glyphs loaded. Both outlive a test, so TearDown() undoes them.
    void SetUp() override {
        saved_ = plStandard;
        plStandard = plMazovia;
        LoadPlGlyphs();
    }
    void TearDown() override {
        ClearVideoGlyphs();
        plStandard = saved_;
    }
    uint8_t saved_ = 0;
};

TEST_F(SizeGuard, ASmallTerminalShowsTheMessageAndHoldsBackKeys) {
    auto inner = std::make_unique<HeadlessTerminal>(60, 20);
    HeadlessTerminal* t = inner.get();
    TerminalMinimum g(std::move(inner));
    EXPECT_EQ(g.Width(), 80);
    EXPECT_EQ(g.Height(), 24);
    EXPECT_TRUE(g.ZaMaly());
    g.Flush(Program(80, 24));
    EXPECT_EQ(t->Find("PROGRAM").first, -1);
    EXPECT_NE(t->Find("za małe").first, -1) << t->Screen();
    EXPECT_NE(t->Find("60x20").first, -1) << t->Screen();
    t->Key(kbEnter);
    // The key reached the inner terminal but is swallowed: a student must not operate a screen
    // that cannot be seen.
    EXPECT_FALSE(g.Wait(10).has_value());
}

TEST_F(SizeGuard, GrowingBackShowsTheProgramAndPassesKeysAgain) {
    auto inner = std::make_unique<HeadlessTerminal>(80, 25);
    HeadlessTerminal* t = inner.get();
    TerminalMinimum g(std::move(inner));
    g.Flush(Program(80, 25));
    EXPECT_NE(t->Find("PROGRAM").first, -1);

    // One column too few is enough to bring up the message.
    t->Resize(79, 25);
    std::optional<InputEvent> e = g.Wait(10);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->kind, InputEvent::Kind::kResize);
    EXPECT_EQ(e->x, 80);  // the program keeps its size
    EXPECT_EQ(e->y, 25);
    EXPECT_NE(t->Find("79x25").first, -1) << t->Screen();
    g.Flush(Program(80, 25));  // the program draws on, unseen
    EXPECT_EQ(t->Find("PROGRAM").first, -1);

    t->Resize(80, 25);
    e = g.Wait(10);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->kind, InputEvent::Kind::kResize);
    // No Flush() comes between the resize and this check, so the wrapper itself has to bring back
    // the frame it was given while hidden.
    EXPECT_NE(t->Find("PROGRAM").first, -1) << t->Screen();
    t->Key(kbEnter);
    e = g.Wait(10);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->key, kbEnter);
}

TEST_F(SizeGuard, ALargerTerminalIsPassedThrough) {
    auto inner = std::make_unique<HeadlessTerminal>(120, 40);
    HeadlessTerminal* t = inner.get();
    TerminalMinimum g(std::move(inner));
    EXPECT_EQ(g.Width(), 120);
    EXPECT_EQ(g.Height(), 40);
    g.Flush(Program(120, 40));
    EXPECT_NE(t->Find("PROGRAM").first, -1);
    t->Resize(100, 30);
    std::optional<InputEvent> e = g.Wait(10);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->x, 100);
    EXPECT_EQ(e->y, 30);
}

// 80 x 24 (xterm's, PuTTY's and GNOME Terminal's own size) is the least
// the programs take; one row or one column less is asked to grow.
TEST_F(SizeGuard, EightyByTwentyFourIsTheLeastThatRuns) {
    struct Case {
        int w, h;
        bool za_maly;
        const char* shown;
    } cases[] = {
        {80, 24, false, "PROGRAM"},
        {80, 23, true, "80x23"},
        {79, 24, true, "79x24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto inner = std::make_unique<HeadlessTerminal>(c.w, c.h);
        HeadlessTerminal* t = inner.get();
        TerminalMinimum g(std::move(inner));
        EXPECT_EQ(g.ZaMaly(), c.za_maly);
        EXPECT_EQ(g.Width(), 80);
        EXPECT_EQ(g.Height(), 24);
        g.Flush(Program(80, 24));
        EXPECT_NE(t->Find(c.shown).first, -1) << t->Screen();
        // The required size is named only in the message, so finding 80x24 must agree with
        // za_maly.
        EXPECT_EQ(t->Find("80x24").first != -1, c.za_maly) << t->Screen();
    }
}

TEST_F(SizeGuard, AVeryNarrowTerminalStillGetsTheWholeMessage) {
    auto inner = std::make_unique<HeadlessTerminal>(12, 24);
    HeadlessTerminal* t = inner.get();
    TerminalMinimum g(std::move(inner));
    g.Flush(Program(80, 25));
    std::string all;
    // At 12 columns the message is spread over many rows, so they are joined and single words are
    // looked for, not a phrase.
    for (int y = 0; y < 24; ++y) all += t->Text(y);
    for (const char* word : {"terminala", "80x24", "Powiększ"})
        EXPECT_NE(all.find(word), std::string::npos) << word << "\n" << t->Screen();
}

}  // namespace
}  // namespace mtw
