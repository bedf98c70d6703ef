#include "platform/term/key_decoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/term/headless_terminal.h"
#include "platform/term/keys.h"

namespace mtw {
namespace {

struct CharCase {
    char32_t c;
    uint16_t key;
};

TEST(KeyOfCharacter, GivesPcCodes) {
    const CharCase cases[] = {
        {U'a', 0x1E61},
        {U'A', 0x1E41},
        {U'z', 0x2C7A},
        {U'1', 0x0231},
        {U'0', 0x0B30},
        {U' ', kbSpace},
        {U'\r', kbEnter},
        {U'\t', kbTab},
        {0x7F, kbBack},
        {0x1B, kbEsc},
        {0x01, kbCtrlA},
        {0x19, kbCtrlY},
        // In raw mode the interrupt, suspend and quit characters are keys.
        {0x03, kbCtrlC},
        {0x1A, kbCtrlZ},
        {0x1C, kbCtrlBackslash},
        // Polish letters as their Mazovia codes with scan code 0.
        {U'ą', 0x0086},
        {U'Ł', 0x009C},
        {U'ż', 0x00A7},
        {U'Ź', 0x00A0},
        // Other characters of code page 437 as their code there.
        {U'╔', 0x00C9},
        {U'ü', 0x0081},
        // Nothing on the screen shows these: dropped.
        {U'€', 0},
        {U'漢', 0},
        // å sits at 86h in code page 437, where Mazovia has ą: dropped
        // rather than turned into a Polish letter.
        {U'å', 0},
    };
    for (const CharCase& c : cases)
        EXPECT_EQ(KeyOfCharacter(c.c), c.key) << std::hex << static_cast<uint32_t>(c.c);
}

struct ModCase {
    uint16_t key;
    uint16_t mods;
    uint16_t want;
};

TEST(ApplyModifiers, MapsTheModifiedKeysThePartsUse) {
    const ModCase cases[] = {
        {kbF3, kbAltShift, kbAltF3},       {kbF5, kbCtrlShift, kbCtrlF5},
        {kbF9, kbCtrlShift, kbCtrlF9},     {kbPgUp, kbCtrlShift, kbCtrlPgUp},
        {kbPgDn, kbCtrlShift, kbCtrlPgDn}, {kbTab, kbLeftShift, kbShiftTab},
        {kbF1, kbLeftShift, kbShiftF1},    {kbF10, 0, kbF10},
        {0x1E61, kbAltShift, kbAltA},      {0x1245, kbAltShift | kbLeftShift, kbAltE},
        {0x2D78, kbAltShift, kbAltX},      {0x1071, kbAltShift, kbAltQ},
        {0x0231, kbAltShift, kbAlt1},      {kbLeft, kbLeftShift, kbLeft},
        {kbLeft, kbCtrlShift, kbCtrlLeft}, {0x1E61, kbCtrlShift, kbCtrlA},
    };
    for (const ModCase& c : cases)
        EXPECT_EQ(ApplyModifiers(c.key, c.mods), c.want) << std::hex << c.key << " " << c.mods;
}

TEST(ModifiersOfXtermParam, DecodesTheBits) {
    EXPECT_EQ(ModifiersOfXtermParam(1), 0);
    EXPECT_EQ(ModifiersOfXtermParam(2), kbLeftShift);
    EXPECT_EQ(ModifiersOfXtermParam(3), kbAltShift | kbLeftAlt);
    EXPECT_EQ(ModifiersOfXtermParam(5), kbCtrlShift | kbLeftCtrl);
    EXPECT_EQ(ModifiersOfXtermParam(8),
              kbLeftShift | kbAltShift | kbLeftAlt | kbCtrlShift | kbLeftCtrl);
}

TEST(Keys, AltCodesRoundTrip) {
    for (char c = 'A'; c <= 'Z'; ++c) {
        uint16_t code = AltCodeOf(c);
        EXPECT_EQ(code & 0xFF, 0);
        EXPECT_EQ(CharOfAltCode(code), c);
        EXPECT_EQ(AltCodeOf(static_cast<char>(c + 32)), code);
    }
    EXPECT_EQ(AltCodeOf('x'), kbAltX);
    EXPECT_EQ(CharOfAltCode(kbF1), 0);
    EXPECT_EQ(CharOfAltCode(0x1E61), 0);  // a typed letter, not an Alt code
}

// One key, two ways in: as the terminal backend's decoder makes it from what
// the terminal sends, and as a test scripts it on the headless terminal. Both
// must give the same event, or tests pass with keys no terminal sends.
struct SameKeyCase {
    const char* what;
    std::optional<InputEvent> decoded;
    std::function<void(HeadlessTerminal&)> script;
};

TEST(MakeKeyEvent, TheDecoderAndTheHeadlessTerminalGiveTheSameEvent) {
    const uint16_t shift = ModifiersOfXtermParam(2), alt = ModifiersOfXtermParam(3),
                   ctrl = ModifiersOfXtermParam(5), ctrl_shift = ModifiersOfXtermParam(6);
    const SameKeyCase cases[] = {
        {"ESC [1;5D", MakeKeyEvent(kbLeft, ctrl), [](auto& t) { t.Key(kbCtrlLeft); }},
        {"ESC [1;5C", MakeKeyEvent(kbRight, ctrl), [](auto& t) { t.Key(kbCtrlRight); }},
        {"ESC [1;5D by parts", MakeKeyEvent(kbLeft, ctrl), [=](auto& t) { t.Key(kbLeft, ctrl); }},
        {"ESC [1;6C", MakeKeyEvent(kbRight, ctrl_shift),
         [](auto& t) { t.Key(kbCtrlRight, kbLeftShift); }},
        {"ESC [5;5~", MakeKeyEvent(kbPgUp, ctrl), [](auto& t) { t.Key(kbCtrlPgUp); }},
        {"ESC [1;3R", MakeKeyEvent(kbF3, alt), [](auto& t) { t.Key(kbAltF3); }},
        {"ESC [1;2P", MakeKeyEvent(kbF1, shift), [](auto& t) { t.Key(kbShiftF1); }},
        {"ESC [15;5~", MakeKeyEvent(kbF5, ctrl), [](auto& t) { t.Key(kbCtrlF5); }},
        {"back tab", MakeKeyEvent(kbTab, kbLeftShift), [](auto& t) { t.Key(kbShiftTab); }},
        {"ESC a", CharacterKeyEvent(U'a', true), [](auto& t) { t.Key(kbAltA); }},
        {"ESC A", CharacterKeyEvent(U'A', true), [](auto& t) { t.Key(kbAltA, kbLeftShift); }},
        {"ESC x", CharacterKeyEvent(U'x', true), [](auto& t) { t.Key(kbAltX); }},
        // Esc and a digit is a function key, as in mc.
        {"ESC 1", CharacterKeyEvent(U'1', true), [](auto& t) { t.Key(kbF1); }},
        {"ESC 0", CharacterKeyEvent(U'0', true), [](auto& t) { t.Key(kbF10); }},
        {"ESC DEL", CharacterKeyEvent(0x7F, true), [](auto& t) { t.Key(0x0E00); }},
        {"^A", CharacterKeyEvent(0x01, false), [](auto& t) { t.Key(kbCtrlA); }},
        {"^Y", CharacterKeyEvent(0x19, false), [](auto& t) { t.Key(kbCtrlY); }},
        {"A", CharacterKeyEvent(U'A', false), [](auto& t) { t.Type("A"); }},
        {"A by code", CharacterKeyEvent(U'A', false), [](auto& t) { t.Key(0x1E41); }},
        {"e", CharacterKeyEvent(U'e', false), [](auto& t) { t.Key(0x1265); }},
        {"ą", CharacterKeyEvent(U'ą', false), [](auto& t) { t.Type("ą"); }},
        {"Enter", CharacterKeyEvent(U'\r', false), [](auto& t) { t.Key(kbEnter); }},
        {"Tab", CharacterKeyEvent(U'\t', false), [](auto& t) { t.Key(kbTab); }},
        {"Backspace", CharacterKeyEvent(0x7F, false), [](auto& t) { t.Key(kbBack); }},
        {"F10", MakeKeyEvent(kbF10), [](auto& t) { t.Key(kbF10); }},
    };
    for (const SameKeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.decoded);
        HeadlessTerminal term;
        c.script(term);
        std::optional<InputEvent> scripted = term.Wait(0);
        ASSERT_TRUE(scripted);
        EXPECT_EQ(scripted->kind, InputEvent::Kind::kKey);
        EXPECT_EQ(scripted->key, c.decoded->key) << std::hex << scripted->key;
        EXPECT_EQ(scripted->modifiers, c.decoded->modifiers) << std::hex << scripted->modifiers;
        EXPECT_EQ(term.Pending(), 0u);
    }
}

TEST(CharacterKeyEvents, TypographicPunctuationTypesItsPlainForm) {
    const std::pair<char32_t, std::string> cases[] = {
        {U'„', "\""}, {U'”', "\""}, {U'“', "\""}, {U'‘', "'"}, {U'’', "'"},
        {U'–', "-"},  {U'—', "-"},  {U'…', "..."}, {U'a', "a"}, {U'€', ""},
    };
    for (const auto& [c, plain] : cases) {
        std::string typed;
        for (const InputEvent& e : CharacterKeyEvents(c)) {
            EXPECT_EQ(e.kind, InputEvent::Kind::kKey);
            EXPECT_EQ(e.key, KeyOfCharacter(static_cast<unsigned char>(e.key & 0xFF)));
            typed += static_cast<char>(e.key & 0xFF);
        }
        EXPECT_EQ(typed, plain) << int(c);
    }
}

TEST(MakeKeyEvent, ModifiedCodesCarryTheirModifiers) {
    const ModCase cases[] = {
        {kbCtrlLeft, 0, kbCtrlShift | kbLeftCtrl},
        {kbAltF3, 0, kbAltShift | kbLeftAlt},
        {kbShiftTab, 0, kbLeftShift},
        {kbAltA, 0, kbAltShift | kbLeftAlt},
        {kbCtrlA, 0, kbCtrlShift | kbLeftCtrl},
        {0x1E41, 0, kbLeftShift},  // a capital A
        // Keys of their own whose characters are control codes: no Ctrl.
        {kbEnter, 0, 0},
        {kbTab, 0, 0},
        {kbBack, 0, 0},
        {kbEsc, 0, 0},
        {kbLeft, 0, 0},
        {0x0086, 0, 0},  // ą from a Polish layout
        // Bits the caller gives stay: an Alt that is not the left one (a PC
        // keyboard's right Alt) is not turned into the left one.
        {kbAltA, kbAltShift, kbAltShift},
        {kbCtrlLeft, kbCtrlShift, kbCtrlShift},
    };
    for (const ModCase& c : cases) {
        InputEvent e = MakeKeyEvent(c.key, c.mods);
        EXPECT_EQ(e.kind, InputEvent::Kind::kKey);
        EXPECT_EQ(e.key, c.key) << std::hex << c.key;
        EXPECT_EQ(e.modifiers, c.want) << std::hex << c.key << " " << c.mods;
    }
}

TEST(CharacterKeyEvent, DropsCharactersWithoutAKey) {
    EXPECT_FALSE(CharacterKeyEvent(U'€'));
    EXPECT_FALSE(CharacterKeyEvent(U'å', true));
    HeadlessTerminal term;
    term.Type("€");
    EXPECT_EQ(term.Pending(), 0u);
}

}  // namespace
}  // namespace mtw
