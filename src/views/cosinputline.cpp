/*
 * Only closing commands meet the emptiness check; cmValid and cmCancel go straight to the base
 * class, even with an empty line.
 */
#include "views/cosinputline.h"

#include "platform/base/mazovia.h"
#include "platform/ui/commands.h"
#include "platform/ui/msghook.h"
#include "views/odmowa.h"

namespace mtw {

bool TCosInputLine::Valid(uint16_t command) {
    if (command != cmValid && command != cmCancel && data.empty()) {
        return Odmow(*this, MZ("Pole to nie może być puste!"));
    }
    return TPlInputLine::Valid(command);
}

}  // namespace mtw
