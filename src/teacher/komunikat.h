#pragma once
// The program's message boxes go through the one message handler, so that
// every message of the commands reaches the Polish boxes, and tests can see
// and answer them.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/ui/commands.h"
#include "platform/ui/format_str.h"
#include "text/messages.h"

namespace mtw {

// Shows `text` (Mazovia) with the box options `flags`; the closing command.
inline uint16_t Pokaz(const std::string& text, uint16_t flags) {
    return ShowMessage(text, flags);
}
// The same with the format directives of `text` (%S ...) filled in.
inline uint16_t Pokaz(const std::string& text, std::initializer_list<FormatArg> args,
                      uint16_t flags) {
    return ShowMessage(FormatStr(text, args), flags);
}

}  // namespace mtw
