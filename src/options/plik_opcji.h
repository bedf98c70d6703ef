#pragma once
// The program options object of the running program and its file.

#include <memory>
#include <string>

#include "options/opcjeprg.h"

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
// (the defaults when there are none yet), is reported as an error and, once
// the start-up is past, logged.
void OdczytajOpcje(const std::string& Str);

// The options object of a stream positioned at an options file's start, or
// nothing when the stream holds no options object (another type, another
// mark, too few bytes).
std::unique_ptr<TOpcjePrg> CzytajOpcje(TStream& s);

// Writes OpcjePr to the options file `Str`. The file is replaced only by a
// complete new one: when anything fails the old file stays as it was and the
// result is false.
bool ZapiszOpcje(const std::string& Str);

}  // namespace mtw
