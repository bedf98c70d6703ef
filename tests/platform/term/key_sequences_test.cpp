/*
 * Feeds raw key bytes to a HeadlessTerminal through Sent and checks the event that Wait hands
 * back. Strings that are not exactly one key must be refused both by DecodeKeySequence and by
 * Sent, and the table behind KnownKeySequences must hold each byte string once.
 */
#include "platform/term/key_sequences.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "platform/term/headless_terminal.h"
#include "platform/term/keys.h"

namespace mtw {
namespace {

// What terminals send for their keys, whatever TERM says, as the program
// gets it: through the headless terminal, which decodes the bytes the way
// the real backend has ncurses match them.
TEST(KeySequences, EveryTerminalsFunctionAndCursorKeysArriveAsThePcKeys) {
    // An octal escape ends after three digits, so "\0331" is Esc followed by '1'. Rows may share
    // bytes, as the two F10 rows do, because a row stands for a terminal's key and not for an
    // entry of the decoder's list.
    const struct {
        const char* terminal;
        std::string bytes;
        // For the letter 'a' the low byte is the character, 0x61 in 0x1E61; the Polish letter
        // arrives as 0x86 with a zero high byte.
        uint16_t key;
    } cases[] = {
        {"xterm F1", "\033OP", kbF1},
        {"xterm F4", "\033OS", kbF4},
        {"xterm F5", "\033[15~", kbF5},
        {"xterm F10", "\033[21~", kbF10},
        {"xterm F12", "\033[24~", kbF12},
        {"PuTTY F1", "\033[11~", kbF1},
        {"PuTTY F2", "\033[12~", kbF2},
        {"PuTTY F3", "\033[13~", kbF3},
        {"PuTTY F4", "\033[14~", kbF4},
        {"PuTTY F6", "\033[17~", kbF6},
        {"PuTTY F7", "\033[18~", kbF7},
        {"PuTTY F8", "\033[19~", kbF8},
        {"PuTTY F9", "\033[20~", kbF9},
        {"PuTTY F10", "\033[21~", kbF10},
        {"PuTTY F11", "\033[23~", kbF11},
        {"Linux console F1", "\033[[A", kbF1},
        {"Linux console F5", "\033[[E", kbF5},
        {"Esc 1 (mc)", "\0331", kbF1},
        {"Esc 2 (mc)", "\0332", kbF2},
        {"Esc 9 (mc)", "\0339", kbF9},
        {"Esc 0 (mc)", "\0330", kbF10},
        {"cursor up", "\033[A", kbUp},
        {"cursor up, application mode", "\033OA", kbUp},
        {"cursor left", "\033[D", kbLeft},
        {"xterm Home", "\033[H", kbHome},
        {"xterm Home, application mode", "\033OH", kbHome},
        {"PuTTY Home", "\033[1~", kbHome},
        {"rxvt Home", "\033[7~", kbHome},
        {"xterm End", "\033[F", kbEnd},
        {"PuTTY End", "\033[4~", kbEnd},
        {"rxvt End", "\033[8~", kbEnd},
        {"Insert", "\033[2~", kbIns},
        {"Delete", "\033[3~", kbDel},
        {"PgUp", "\033[5~", kbPgUp},
        {"PgDn", "\033[6~", kbPgDn},
        {"Ctrl-F1", "\033[1;5P", kbCtrlF1},
        {"Shift-F10", "\033[21;2~", kbShiftF10},
        {"Ctrl-F10", "\033[21;5~", kbCtrlF10},
        {"Alt-F10", "\033[21;3~", kbAltF10},
        {"Ctrl-PgUp", "\033[5;5~", kbCtrlPgUp},
        {"Ctrl-Left", "\033[1;5D", kbCtrlLeft},
        {"Shift-Tab", "\033[Z", kbShiftTab},
        {"Esc", "\033", kbEsc},
        {"Alt-X", "\033x", kbAltX},
        {"a letter", "a", 0x1E61},
        {"a Polish letter", "ą", 0x0086},
    };
    for (const auto& c : cases) {
        // A new terminal for each row keeps an event left by one row from being read by the next.
        HeadlessTerminal t;
        // The whole string counts as one key: a lone Esc gives kbEsc, while Esc and x together
        // give kbAltX.
        t.Sent(c.bytes);
        const std::optional<InputEvent> e = t.Wait(0);
        // Stops the test here, since the lines below dereference the optional.
        ASSERT_TRUE(e) << c.terminal;
        EXPECT_EQ(e->kind, InputEvent::Kind::kKey) << c.terminal;
        EXPECT_EQ(e->key, c.key) << c.terminal << ": " << std::hex << e->key;
    }
}

TEST(KeySequences, BytesThatAreNoKeyAreRefused) {
    // In turn: nothing at all, a number no key has, two keys at once, a Ctrl sequence without its
    // final letter, and a doubled Esc.
    for (const std::string bytes : {"", "\033[99~", "ab", "\033[1;5", "\033\033x"}) {
        // The message gives the length, which keeps raw escape bytes out of the log; a 5 fits both
        // the second and the fourth string.
        EXPECT_EQ(DecodeKeySequence(bytes), std::nullopt) << bytes.size();
        HeadlessTerminal t;
        EXPECT_THROW(t.Sent(bytes), std::invalid_argument);
    }
}

// One sequence, one key: the list never says two things of the same bytes.
TEST(KeySequences, NoSequenceIsListedTwice) {
    std::set<std::string> seen;
    // insert returns false in second when the bytes are already in the set.
    for (const KeySequence& s : KnownKeySequences())
        EXPECT_TRUE(seen.insert(s.bytes).second) << s.bytes.substr(1);
}

}  // namespace
}  // namespace mtw
