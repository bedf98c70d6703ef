#pragma once
// The password dialog: a prompt, a line that shows one star per typed
// character and refuses passwords of one to three characters, OK and Help.
// GetPass runs it for the test file header.

#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/input_line.h"

namespace mtw {

class TPassLine : public TInputLine {
  public:
    using TInputLine::TInputLine;
    // Stars in place of the characters; the text itself stays.
    void Draw() override;
    // An empty password (none) or one of at least four characters.
    bool Valid(uint16_t command) override;
};

class TTVPass : public TDialog {
  public:
    // `Napis` is the prompt (Mazovia), `Dlugosc` the longest password, `hcd`
    // and `hcl` the help contexts of the dialog and of its line.
    TTVPass(const std::string& Napis, uint8_t Dlugosc, uint16_t hcd, uint16_t hcl);

    TPassLine* Linia = nullptr;
};

// Asks for a password of up to 20 characters with `prompt`; false when
// cancelled, else the typed text in `text`.
bool GetPass(const std::string& prompt, std::string& text, uint16_t H1, uint16_t H2);

}  // namespace mtw
