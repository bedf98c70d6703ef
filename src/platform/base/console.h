#pragma once
// The console the text programs write to: what it is, its character set, and
// the one control they send it. Their lines themselves go through the
// standard C++ streams, which SpeakConsoleCharset fits to the terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace mtw {

// True when standard output is a terminal (not a file or a pipe).
bool StdoutIsTerminal();
// The rows of the terminal on standard output; 0 when it is no terminal or
// does not tell.
int StdoutRows();
// Whether both standard input and output are a terminal, as a program that
// draws on one needs; it asks before it touches a file.
bool StdioIsTerminal();

// True when the locale's character set (as the program set it from the
// environment) is UTF-8; a terminal under another one gets ASCII stand-ins
// for frames and bars.
bool LocaleIsUtf8();

// Sets the locale from the environment. When the locale the environment
// names does not exist on the machine (not generated) and its name says
// UTF-8, the terminal still is UTF-8: C.UTF-8 takes its place, and one line
// on standard error, opened by `program`, says what to generate.
void SetUpLocale(const char* program);

// True when console text must be converted from UTF-8: the locale's
// character set is an 8-bit one such as ISO-8859-2 or CP1250. Under no
// locale at all (plain ASCII) text goes out as UTF-8.
bool ConsoleConverts();

// `utf8` in the character set of the locale when ConsoleConverts: the
// letters it has, the others transliterated (or "?"); else unchanged.
std::string ForConsole(std::string_view utf8);

// Makes std::cout and std::cerr convert what the program writes (UTF-8)
// with ForConsole; nothing to do unless ConsoleConverts.
void SpeakConsoleCharset();

// Both of the above, at the start of a program that writes to the console.
void SetUpConsole(const char* program);

// Writes all `n` bytes to standard output with nothing but write(2), so that
// a signal handler may call it to give the terminal back; stops at an error.
void WriteAllToStdout(const char* p, std::size_t n);

// The sequence that clears a terminal and puts the cursor home. Sent only to
// terminals, so that a listing redirected to a file stays plain text.
inline constexpr const char* kClearScreen = "\x1b[H\x1b[2J";

}  // namespace mtw
