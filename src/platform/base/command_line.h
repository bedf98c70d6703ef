#pragma once
// The command line of the programs that take no arguments of their own:
// --help and --version answer without touching a file or the terminal,
// anything else is a usage error.

#include <optional>
#include <string>

namespace mtw {

// Exit code of a usage error, as for mtw.
inline constexpr int kUsageError = 2;

// What the --help of a program says of itself (UTF-8, whole lines each):
// what it does, and the rest (files, exit codes). The usage line, the
// options, the settings (all programs read the same) and the pointer to the
// manual page are the same for all.
struct ProgramHelp {
    const char* description;
    const char* rest;
};

// The settings part of every program's --help: every setting, and where
// they are read from.
std::string SettingsHelp();

// The whole --help text of `program`.
std::string HelpText(const char* program, const ProgramHelp& help);

// Looks at the arguments of `program`. Returns the exit code when the
// program is done (--help or --version printed: 0; a usage error reported in
// one Polish line and the hint: kUsageError), nullopt when it is to run.
std::optional<int> TakeCommandLine(int argc, char** argv, const char* program,
                                   const ProgramHelp& help);

// "TEST (MTW) 3.0.0": the --version line of `program`.
std::string VersionLine(const char* program);

// What a program that draws on a terminal says when it is started without
// one (standard input or output redirected); it then exits with kUsageError.
std::string NoTerminalLine(const char* program);

}  // namespace mtw
