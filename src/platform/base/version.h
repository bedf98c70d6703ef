#pragma once
// The version of the build, the same for every program of the system: the
// build sets it once, and --version, the manual pages and the package show it.

namespace mtw {

// "3.0.0" and the like.
const char* ProgramVersion();

}  // namespace mtw
