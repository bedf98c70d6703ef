/*
 * Focus comes before the message and selection after it, so the selection is the last change.
 */
#include "views/odmowa.h"

#include "platform/ui/commands.h"
#include "platform/ui/msghook.h"

namespace mtw {

bool Odmow(TInputLine& line, const std::string& message) {
    line.Select();
    ShowMessage(message, mfError | mfOKButton);
    line.SelectAll(true);
    return false;
}

}  // namespace mtw
