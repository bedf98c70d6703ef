#pragma once
// The program options object of the running program and its file.

#include <memory>
#include <string>

#include "options/opcjeprg.h"
#include "platform/base/file_result.h"
#include "platform/base/result.h"

namespace mtw {

// The program's options; empty until the first read.
extern std::unique_ptr<TOpcjePrg> OpcjePr;
// The options file ("TEST.OPC"; the student program uses "ZDAJACY.OPC").
extern std::string PlikOpcji;
// No options file has been read successfully yet (and the start-up failure
// has not been logged yet).
extern bool PierwszyRaz;

// Reads the options file `Str` into OpcjePr and puts the options into
// effect. A missing, foreign or damaged file leaves the options in force
// (the defaults when there are none yet), is logged once the start-up is
// past, and is returned as an error whose message the program shows
// ("Błąd odczytu pliku z opcjami [X.OPC]! (brak uprawnień) ").
Result<void> OdczytajOpcje(const std::string& Str);

// OdczytajOpcje at start-up: an installed program started in a folder
// without the options file `Str` takes the options shipped with it
// (PREFIX/share/mtw), without a word; a file that is there and damaged is
// told as ever, and the options are saved to `Str`, never to the shipped
// file.
Result<void> OdczytajOpcjeStartu(const std::string& Str);

// The options object of a stream positioned at an options file's start, or
// nothing when the stream holds no options object (another type, another
// mark, too few bytes).
std::unique_ptr<TOpcjePrg> CzytajOpcje(TStream& s);

// Whether the options may be written to `Str`: there is no such file yet, or
// it reads as an options file. Anything else (a test, a damaged or unreadable
// file) is refused with the message the program shows ("Plik [GEOGRAF.MTW]
// nie jest plikiem z opcjami! Opcji w nim nie zapiszę.").
Result<void> SprawdzPlikNaOpcje(const std::string& Str);

// Writes OpcjePr to the options file `Str`, replaced the one safe way
// (platform/base/replace.h): when anything fails the old file stays as it was
// and the failure (FileError) names the cause and `Str`. A file that is not
// an options file is never replaced (SprawdzPlikNaOpcje's refusal).
Result<void> ZapiszOpcje(const std::string& Str);

// The largest options file read: the 12 bytes of the object and room to
// spare; anything larger is no options file.
inline constexpr uint64_t kMaxOptionsFileSize = 4096;

}  // namespace mtw
