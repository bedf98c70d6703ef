#include "platform/base/set_id.h"

#include <sys/auxv.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace mtw {

namespace {

std::optional<bool>& Override() {
    static std::optional<bool> set_id;
    return set_id;
}

}  // namespace

bool RunningSetId() {
    if (Override()) return *Override();
    return getauxval(AT_SECURE) != 0;
}

std::optional<bool> SetRunningSetIdForTest(std::optional<bool> set_id) {
    std::optional<bool> old = Override();
    Override() = set_id;
    return old;
}

void ForbidCoreDumps() {
    const struct rlimit none {0, 0};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

}  // namespace mtw
