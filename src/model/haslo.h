#pragma once
// Asking for a password. The password dialog answers through this seam once
// the application exists; tests and the companion tool script it. With no
// handler installed nobody can type, and every question counts as cancelled.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/scoped_seam.h"

namespace mtw {

// Help contexts of the password prompts.
enum : uint16_t {
    hcHPDialogBox = 74,  // giving a password
    hcHZDialogBox = 75,  // changing a password
    hcHZDNameOld = 76,   // the old password
    hcHZDNameNew = 77,   // the new, or the asked, password
    hcHZDNameVer = 78,   // the new password again
};

// Shows `prompt` (Mazovia) and lets the user type a password of at most 20
// characters; false when cancelled, else the text (Mazovia) in `text`.
// `hcd` and `hcl` are the help contexts of the dialog and of its line.
using GetPassHandler =
    std::function<bool(const std::string& prompt, std::string& text, uint16_t hcd, uint16_t hcl)>;

// Installs a handler and returns the previous one.
GetPassHandler SetGetPassHandler(GetPassHandler handler);
using ScopedGetPassHandler = ScopedSeam<&SetGetPassHandler>;

// Asks through the installed handler.
bool PytajOHaslo(const std::string& prompt, std::string& text, uint16_t hcd, uint16_t hcl);

}  // namespace mtw
