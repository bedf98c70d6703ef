/*
 * Drives a terminal without a screen: a script of input is queued first, and Wait plays it at one
 * event per call at most. Time is simulated and moves only through waits and Advance, so results
 * are exact. Waiting too long on an empty script throws instead of hanging.
 */
#include "platform/term/headless_terminal.h"

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/term/keys.h"

namespace mtw {
namespace {

TEST(HeadlessTerminal, PlaysTheScriptInOrder) {
    HeadlessTerminal t;
    bool checked = false;
    // Nothing runs yet. The two letters become two keys and the click a press and a release, so
    // five waits are needed.
    t.Key(kbF1).Then([&] { checked = true; }).Type("aŁ").Click(3, 4);
    auto e = t.Wait(50);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, InputEvent::Kind::kKey);
    EXPECT_EQ(e->key, kbF1);
    EXPECT_FALSE(checked);  // the check waits for the next wait
    e = t.Wait(50);
    // This one wait runs the check and then goes on to deliver the 'a'.
    ASSERT_TRUE(e);
    EXPECT_TRUE(checked);
    EXPECT_EQ(e->key, 0x1E61);
    e = t.Wait(50);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->key, 0x9C);  // Mazovia Ł
    e = t.Wait(50);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, InputEvent::Kind::kMouseDown);
    EXPECT_EQ(e->buttons, mbLeftButton);
    EXPECT_EQ(e->x, 3);
    EXPECT_EQ(e->y, 4);
    e = t.Wait(50);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, InputEvent::Kind::kMouseUp);
    EXPECT_EQ(e->buttons, 0);
    EXPECT_EQ(e->x, 3);
    EXPECT_EQ(e->y, 4);
    EXPECT_EQ(t.Pending(), 0u);
}

TEST(HeadlessTerminal, ClockMovesOnlyWhileWaiting) {
    HeadlessTerminal t;
    uint64_t start = MonotonicMs();
    WallTime w = Now();
    EXPECT_EQ(w.year, 1998);
    EXPECT_EQ(w.hour, 14);
    EXPECT_EQ(w.second, 8);
    t.Pause(1000);
    while (t.Pending()) EXPECT_FALSE(t.Wait(50));
    EXPECT_EQ(MonotonicMs() - start, 1000u);
    EXPECT_EQ(Now().second, 9);
    t.Advance(60000);
    EXPECT_EQ(Now().minute, 3);
}

TEST(HeadlessTerminal, ThrowsWhenTheScriptRanOutAndTheProgramKeepsWaiting) {
    HeadlessTerminal t;
    // The first wait uses 50 of the 200 ms; the ten in the loop would add 500, so the limit is
    // passed well before the loop ends.
    t.SetIdleLimit(200);
    EXPECT_FALSE(t.Wait(50));
    EXPECT_THROW(
        {
            for (int i = 0; i < 10; ++i) t.Wait(50);
        },
        HeadlessScriptExhausted);
}

// A wait with no end takes a whole pause at once; with nothing left to play
// it waits out the idle limit once, and the next such wait is a hang.
TEST(HeadlessTerminal, AWaitWithNoEndTakesTheWholePauseAndFailsOnAnEmptyScript) {
    HeadlessTerminal t;
    t.Pause(2500).Key(kbEsc);
    const uint64_t start = MonotonicMs();
    // A pause ends the wait with no event, so the key queued behind it needs a second wait.
    EXPECT_FALSE(t.Wait(-1));
    EXPECT_EQ(MonotonicMs() - start, 2500u);
    auto e = t.Wait(-1);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->key, kbEsc);
    EXPECT_EQ(t.Waits(), 2);
    t.SetIdleLimit(3000);
    EXPECT_FALSE(t.Wait(-1));
    // 2500 ms of pause and 3000 ms of idle limit; delivering the key took no time.
    EXPECT_EQ(MonotonicMs() - start, 5500u);
    EXPECT_THROW(t.Wait(-1), HeadlessScriptExhausted);
}

TEST(HeadlessTerminal, ReadsTheScreenBackAsUtf8) {
    HeadlessTerminal t(10, 2);
    CellGrid g(10, 2);
    g.Put(0, 0, {0xC9, 0x1F});
    g.Put(1, 0, {0xCD, 0x1F});
    g.Put(2, 0, {'A', 0x70});
    t.Flush(g);
    // The row comes back at its full width: three drawn cells and seven blanks.
    EXPECT_EQ(t.Text(0), "╔═A       ");
    EXPECT_EQ(t.Attr(2, 0), 0x70);
    // The position is a cell column, not a byte offset: ╔ takes three bytes in UTF-8 but one
    // column.
    EXPECT_EQ(t.Find("═A"), std::make_pair(1, 0));
    EXPECT_EQ(t.Find("B"), std::make_pair(-1, -1));
}

}  // namespace
}  // namespace mtw
