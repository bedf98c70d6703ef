#pragma once
// The run log's lines at the start and the end of a program run. Whether the
// start and end lines are written is decided once, right after the options
// were read at start-up; the failure of that read is logged whatever the
// options say.

namespace mtw {

// The run-log option as it was at start-up; it alone decides the end line.
extern bool CzyLogFile;

// After the start-up read of the options file: fixes CzyLogFile, writes the
// start line when it is set, then the failure line if the read failed.
void LogujStart();

// At the very end: the end line and an empty line, when CzyLogFile is set.
void LogujKoniec();

}  // namespace mtw
