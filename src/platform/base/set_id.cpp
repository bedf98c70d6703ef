#include "platform/base/set_id.h"

#include <sys/auxv.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace mtw {

namespace {

std::optional<bool>& Override() {
    static std::optional<bool> set_id;
    return set_id;
}

struct SetGroup {
    bool dropped = false;  // the process has a set-id group to take
    gid_t group = 0;       // the set-id group
    bool held = false;
};

SetGroup& Group() {
    static SetGroup g;
    return g;
}

void Apply(bool hold) {
    SetGroup& g = Group();
    if (!g.dropped || g.held == hold) return;
    if (setegid(hold ? g.group : getgid()) != 0) {
        // Taking it again may fail (it then opens nothing of the group's);
        // giving it back must not.
        if (hold) return;
        std::fputs("mtw: nie można oddać praw grupy\n", stderr);
        std::abort();
    }
    g.held = hold;
}

}  // namespace

void DropGroupRights() {
    SetGroup& g = Group();
    if (g.dropped || getegid() == getgid()) return;
    g.group = getegid();
    g.dropped = true;
    g.held = true;
    Apply(false);
}

bool GroupRightsHeld() {
    return Group().held;
}

GroupRights::GroupRights(bool hold) : before_(Group().held) {
    Apply(hold);
}

GroupRights::~GroupRights() {
    Apply(before_);
}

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

#if defined(__SANITIZE_ADDRESS__)
// In a sanitizing build the leak check at exit stops the process as a
// debugger would, which the kernel refuses a set-id process (it is not
// dumpable, and its environment, ASAN_OPTIONS with it, cannot be read from
// /proc): such a run would end in the sanitizer's own fatal error instead of
// the program's exit. It goes without the leak check; every other run keeps it.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
    return getauxval(AT_SECURE) != 0 ? "detect_leaks=0" : "";
}
#endif
