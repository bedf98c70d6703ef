#pragma once
// The run log: plain text lines telling when the program started and ended
// and which options files could not be read. It only grows. Each line is on
// disk when AddLog returns, and no failure ever stops the program: a line
// that cannot be written is lost without a word.

#include <string>

namespace mtw {

// The log file's name, in the current directory ("TEST.LOG"; the student
// program sets "ZDAJACY.LOG" first thing).
extern std::string LogFile;

// Appends `S` and CR LF to LogFile.
void AddLog(const std::string& S);

// The date and time now: "YYYY-MM-DD  HH:MM:SS".
std::string DajDT();

}  // namespace mtw
