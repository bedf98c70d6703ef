/*
 * Holds one password handler for the whole program and asks through it; with none installed
 * PytajOHaslo returns false.
 */
#include "model/haslo.h"

namespace mtw {
namespace {

GetPassHandler& Current() {
    static GetPassHandler h;
    return h;
}

}  // namespace

GetPassHandler SetGetPassHandler(GetPassHandler handler) {
    GetPassHandler old = std::move(Current());
    Current() = std::move(handler);
    return old;
}

bool PytajOHaslo(const std::string& prompt, std::string& text, uint16_t hcd, uint16_t hcl) {
    if (!Current()) return false;
    // A separate string keeps a cancelled answer out of `text`, which then stays unchanged.
    std::string typed;
    if (!Current()(prompt, typed, hcd, hcl)) return false;
    text = typed;
    return true;
}

}  // namespace mtw
