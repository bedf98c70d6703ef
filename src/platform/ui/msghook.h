#pragma once
// Every message box goes through one handler: the framework's own messages
// (the file dialog's "Nieprawidłowa nazwa pliku." and the like) and the
// system's, so that code below the windows (file readers, headers) can
// report, the program's message boxes show them all in one form once the
// application exists, and tests can watch what would be shown. Until a
// program installs one, the message goes to standard error and the answer is
// cmCancel, which no caller takes for consent.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/scoped_seam.h"

namespace mtw {

// Shows `text` (Mazovia, already formatted) with message box `options`
// (mfError | mfOKButton ...) and returns the command that closed it.
using MessageHandler = std::function<uint16_t(const std::string& text, uint16_t options)>;

uint16_t ShowMessage(const std::string& text, uint16_t options);

// Installs `handler` and returns the one it replaces; an empty handler
// restores the standard-error one.
MessageHandler SetMessageHandler(MessageHandler handler);
using ScopedMessageHandler = ScopedSeam<&SetMessageHandler>;

}  // namespace mtw
