#include "platform/base/version.h"

// The build defines MTW_VERSION for this file only, so that a new version
// recompiles one file.
#ifndef MTW_VERSION
#error "MTW_VERSION must come from the build"
#endif

namespace mtw {

const char* ProgramVersion() {
    return MTW_VERSION;
}

}  // namespace mtw
