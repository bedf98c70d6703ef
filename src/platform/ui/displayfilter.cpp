/*
 * Holds the program's one conversion in a function-local static, built at first use, so it exists
 * whichever function is called first.
 */
#include "platform/ui/displayfilter.h"

namespace mtw {
namespace {

DisplayFilter& Filter() {
    static DisplayFilter filter;
    return filter;
}

}  // namespace

std::string ForDisplay(std::string_view text) {
    return Filter() ? Filter()(text) : std::string(text);
}

DisplayFilter SetDisplayFilter(DisplayFilter filter) {
    DisplayFilter old = std::move(Filter());
    Filter() = std::move(filter);
    return old;
}

}  // namespace mtw
