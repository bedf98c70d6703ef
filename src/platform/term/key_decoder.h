#pragma once
// Turning what a terminal sends into PC key codes, apart from any terminal
// library, so that both backends and the tests share one set of rules.

#include <cstdint>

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

}  // namespace mtw
