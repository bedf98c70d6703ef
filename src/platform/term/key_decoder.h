#pragma once
// Turning what a terminal sends into PC key codes, apart from any terminal
// library, so that both backends and the tests share one set of rules.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/term/terminal.h"

namespace mtw {

// The key of a character typed as text (UTF-8 decoded): ASCII characters get
// their scan code, control characters become Enter, Tab, Backspace, Esc or
// Ctrl+letter, a Polish letter becomes its Mazovia code with scan code 0, any
// other character of the video code page its code there. Returns 0 for a
// character that has no key (it is dropped).
uint16_t KeyOfCharacter(char32_t c);

// The modifier bits (kbShift ...) of an xterm modifier parameter (2 = Shift,
// 3 = Alt, 5 = Ctrl ...).
uint16_t ModifiersOfXtermParam(int param);

// The PC key code of `key` (an unmodified PC key such as kbF3, kbLeft or a
// character key) pressed with `modifiers`: Alt-F3 is 6A00h, Ctrl-PgUp 8400h,
// Alt+letter the letter's Alt code. Keys without a modified form keep their
// code (the modifiers still travel in the event).
uint16_t ApplyModifiers(uint16_t key, uint16_t modifiers);

// The key event of `key` pressed with `modifiers`. Every backend builds its
// key events here, the headless one of the tests included, so that a test
// gets the event a terminal gives: the code of the combination
// (ApplyModifiers), and the modifier bits completed with those the code
// itself stands for. Ctrl+Left (7300h) carries Ctrl, Alt+A carries Alt as a
// terminal reports it (the left one), a capital letter carries Shift, so
// kbCtrlLeft and kbLeft with Ctrl give the same event. Modifier bits the
// caller gave are kept as they are.
InputEvent MakeKeyEvent(uint16_t key, uint16_t modifiers = 0);

// The key event of a character typed as text; `escPrefixed` when an Esc came
// just before it, which is how a terminal sends Alt (Esc and a digit is F1
// to F9, Esc 0 F10, as in mc). Nothing for a character without a key.
std::optional<InputEvent> CharacterKeyEvent(char32_t c, bool escPrefixed = false);

// What the backends queue for a typed character: its key event
// (CharacterKeyEvent), or for a typographic punctuation mark without a key
// (PlainPunctuation) the keys of its plain form, so "…" types three dots.
class CharacterKeys {
  public:
    const InputEvent* begin() const { return events_.data(); }
    const InputEvent* end() const { return events_.data() + count_; }
    void Add(const InputEvent& e) {
        if (count_ < events_.size()) events_[count_++] = e;
    }

  private:
    std::array<InputEvent, 3> events_{};
    std::size_t count_ = 0;
};
CharacterKeys CharacterKeyEvents(char32_t c, bool escPrefixed = false);

}  // namespace mtw
