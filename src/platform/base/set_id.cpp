#include "platform/base/set_id.h"

#include <sys/auxv.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace mtw {

bool RunningSetId() {
    return getauxval(AT_SECURE) != 0;
}

void ForbidCoreDumps() {
    const struct rlimit none {0, 0};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

}  // namespace mtw
