#pragma once
// The byte sequences terminals send for their keys, known whatever the
// terminfo entry of TERM says: xterm's and VT220's, PuTTY's and rxvt's
// (ESC [ 11~ .. ESC [ 14~ for F1-F4, ESC [ 21~ for F10 ...), the Linux
// console's (ESC [ [ A .. E), the cursor keys in both their modes, and every
// key of xterm's modified forms (ESC [ 1 ; 5 P is Ctrl-F1). A program run
// under a TERM that does not match the terminal still gets its keys.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/terminal.h"

namespace mtw {

struct KeySequence {
    std::string bytes;
    uint16_t key;        // the unmodified PC key (kbF1, kbHome ...)
    uint16_t modifiers;  // kbShift ... as the sequence says them
};

// Every sequence of the list, the modified forms included.
const std::vector<KeySequence>& KnownKeySequences();

// The key event of one key's whole sequence as a terminal sends it: a known
// sequence, Esc before a digit (F1..F9, Esc 0 F10, as in mc), Esc before a
// character (Alt), Esc alone, or one character (UTF-8). Nothing for bytes
// that are no key.
std::optional<InputEvent> DecodeKeySequence(std::string_view bytes);

}  // namespace mtw
