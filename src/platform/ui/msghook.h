#pragma once
// The framework's own messages (the file dialog's "Nieprawidłowa nazwa
// pliku." and the like) go through one hook, so that the program's message
// boxes show them in the same form as its own. Until a program installs one,
// the message goes to standard error and the answer is cmCancel, which no
// caller takes for consent.

#include <cstdint>
#include <functional>
#include <string>

namespace mtw {

// Shows `text` (Mazovia) with message box `options` (mfError | mfOKButton
// ...) and returns the command that closed it.
using FrameworkMessageHook = std::function<uint16_t(const std::string& text, uint16_t options)>;

uint16_t FrameworkMessage(const std::string& text, uint16_t options);

// Installs `hook` and returns the one it replaces; an empty hook restores the
// standard-error one.
FrameworkMessageHook SetFrameworkMessageHook(FrameworkMessageHook hook);

}  // namespace mtw
