#include "platform/ui/msghook.h"

#include <cstdio>

#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"

namespace mtw {
namespace {

FrameworkMessageHook& Hook() {
    static FrameworkMessageHook hook;
    return hook;
}

}  // namespace

uint16_t FrameworkMessage(const std::string& text, uint16_t options) {
    if (Hook()) return Hook()(text, options);
    std::fprintf(stderr, "%s\n", MazoviaToUtf8(text).c_str());
    return cmCancel;
}

FrameworkMessageHook SetFrameworkMessageHook(FrameworkMessageHook hook) {
    FrameworkMessageHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

}  // namespace mtw
