#pragma once
// Reading an import file into written-answer questions (the format is
// described with CzytajDic). Errors are reported as the teacher program
// reports them, with the system's error code of the failure.

#include <string>

#include "platform/stream/collection.h"

namespace mtw {

// Appends one written-answer question per record of the import file `nazwa`
// to `kol` and returns true. When the file cannot be opened or read, or holds
// more questions than a test can, the error is reported (ShowBlad), nothing
// is appended and the result is false.
bool OdczytajImport(const std::string& nazwa, TCollection& kol);

// The error code the teacher sees for a system error number: the codes of
// the DOS world (2 file not found, 3 path not found, 4 too many open files,
// 5 access denied; 100 for a failed read).
int KodBleduImportu(int err, bool przy_odczycie);

}  // namespace mtw
