#pragma once
// The console the text programs write to: what it is, and the one control
// they send it. Their lines themselves go through the standard C++ streams.

#include <cstddef>

namespace mtw {

// True when standard output is a terminal (not a file or a pipe).
bool StdoutIsTerminal();

// True when the locale's character set (as the program set it from the
// environment) is UTF-8; a terminal under another one gets ASCII stand-ins.
bool LocaleIsUtf8();

// Writes all `n` bytes to standard output with nothing but write(2), so that
// a signal handler may call it to give the terminal back; stops at an error.
void WriteAllToStdout(const char* p, std::size_t n);

// The sequence that clears a terminal and puts the cursor home. Sent only to
// terminals, so that a listing redirected to a file stays plain text.
inline constexpr const char* kClearScreen = "\x1b[H\x1b[2J";

}  // namespace mtw
