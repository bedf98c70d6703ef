#pragma once
// Every message box of the system passes through one handler, so that code
// below the windows (file readers, headers) can report, the Polish message
// boxes can take the handler over once the application exists, and tests can
// watch what would be shown. It is the framework's own message hook, so the
// framework's messages (the file dialog's) and the system's share one form.

#include <cstdint>
#include <string>

#include "platform/ui/commands.h"
#include "platform/ui/msghook.h"

namespace mtw {

// Shows `text` (Mazovia, already formatted) with message box `options`
// (mfError | mfOKButton ...) and returns the command that closed it.
using MessageHandler = FrameworkMessageHook;

inline uint16_t ShowMessage(const std::string& text, uint16_t options) {
    return FrameworkMessage(text, options);
}

// Installs a handler and returns the previous one. An empty handler restores
// the console one, which prints the message on standard error and answers
// cmCancel, which no caller takes for consent.
inline MessageHandler SetMessageHandler(MessageHandler handler) {
    return SetFrameworkMessageHook(std::move(handler));
}

}  // namespace mtw
